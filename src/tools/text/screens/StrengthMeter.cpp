/*
 * Draws a password rating as a rounded bar next to a coloured label. setPassword rates the text,
 * stores the rating and either eases or jumps m_shownFraction to the new fraction. The nested Bar
 * reads the meter's metrics, rating and shown fraction each time it paints, so it keeps no state
 * of its own. A palette change recolours both parts.
 */
#include "tools/text/screens/StrengthMeter.h"

#include "theme/Style.h"
#include "toolkit/ValueLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>

// Bar is nested in StrengthMeter, so it can read the meter's private fields. Its only state is the
// back pointer.
class StrengthMeter::Bar : public QWidget {
public:
    Bar(StrengthMeter* meter) : QWidget(meter), m_meter(meter)
    {
        // The height is fixed from the metrics. The width grows, because the row gives the bar
        // stretch 1.
        setFixedHeight(meter->m_metrics.barHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const qreal radius = m_meter->m_metrics.cornerRadius;
        // The faded track is painted over the whole width first, and the fill is painted on top of
        // it.
        painter.setBrush(Palette::faded(Palette::of(this).separator, 0.3));
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        // The fraction is clamped to 0…1, so the fill never passes the bar's edges. For example, a
        // 200 px bar at 0.45 fills 90 px.
        const qreal fill = width() * std::clamp(m_meter->m_shownFraction, 0.0, 1.0);
        // At fraction 0 the coloured rectangle is skipped, so an empty rating shows only the
        // track.
        if (fill > 0) {
            painter.setBrush(StrengthMeter::colorOf(m_meter->m_rating.color, this));
            painter.drawRoundedRect(QRectF(0, 0, fill, height()), radius, radius);
        }
    }

private:
    StrengthMeter* m_meter;
};

StrengthMeter::Metrics StrengthMeter::Metrics::generator()
{
    // The values follow the field order: bar height, corner radius, animated, label font, label
    // width.
    return {6, 3, false, Style::font(11, QFont::DemiBold), 80};
}

StrengthMeter::Metrics StrengthMeter::Metrics::strengthChecker()
{
    return {8, 4, true, Style::font(13, QFont::Bold), 100};
}

StrengthMeter::StrengthMeter(const Metrics& metrics, QWidget* parent) : QWidget(parent), m_metrics(metrics)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_bar = new Bar(this);
    row->addWidget(m_bar, 1, Qt::AlignVCenter);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(metrics.labelFont);
    m_label->setFixedWidth(metrics.labelWidth);
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_label);
    // Without animation m_animation stays null, and setPassword sets the shown fraction directly.
    if (metrics.animated) {
        m_animation = new QVariantAnimation(this);
        m_animation->setDuration(300);
        m_animation->setEasingCurve(QEasingCurve::InOutQuad);
        // Each animation step stores the eased value and repaints the bar, which reads
        // m_shownFraction.
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_shownFraction = value.toReal();
            m_bar->update();
        });
    }
}

void StrengthMeter::setPassword(QStringView password)
{
    const StrengthRating rating = passwordStrength(password);
    // The fraction is compared before m_rating is overwritten. A new rating with the same fraction
    // only changes the label and leaves a running animation alone.
    const bool fractionChanged = rating.fraction != m_rating.fraction;
    m_rating = rating;
    if (fractionChanged) {
        // A hidden meter jumps straight to the new fraction, so animation runs only while the
        // meter can be seen.
        if (m_animation && isVisible()) {
            m_animation->stop();
            // Stopping first and starting from the shown value lets an interrupted animation go on
            // from where the bar is instead of snapping back.
            m_animation->setStartValue(m_shownFraction);
            m_animation->setEndValue(rating.fraction);
            m_animation->start();
        } else {
            m_shownFraction = rating.fraction;
        }
    }
    refreshLabel();
    m_bar->update();
}

QString StrengthMeter::labelText() const { return m_label->text(); }

QColor StrengthMeter::colorOf(StrengthColor color, const QWidget* widget)
{
    const Palette& palette = Palette::of(widget);
    switch (color) {
    case StrengthColor::red: return palette.red;
    case StrengthColor::orange: return palette.orange;
    // Yellow uses fixed light and dark colours rather than a palette entry.
    case StrengthColor::yellow: return palette.isDark ? QColor(0xFF, 0xD6, 0x0A) : QColor(0xFF, 0xCC, 0x00);
    case StrengthColor::green: return palette.green;
    // Gray leaves the switch and takes the fallback below, as does any value the switch does not
    // list.
    case StrengthColor::gray: break;
    }
    return palette.isDark ? QColor(0x98, 0x98, 0x9D) : QColor(0x8E, 0x8E, 0x93);
}

void StrengthMeter::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The label's colour is written into its own palette, so a theme change has to set it again.
    if (event->type() == QEvent::PaletteChange) {
        refreshLabel();
        m_bar->update();
    }
}

void StrengthMeter::refreshLabel()
{
    m_label->setText(m_rating.label);
    setAccessibleValue(m_label, QStringLiteral("Strength"), m_rating.label);
    // The label's palette is copied, its WindowText changed and the copy set back, so the label's
    // other roles are kept.
    QPalette p = m_label->palette();
    p.setColor(QPalette::WindowText, colorOf(m_rating.color, this));
    m_label->setPalette(p);
}
