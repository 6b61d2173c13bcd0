/*
 * Holds the small widgets that the clock screens share. Each one registers a callback with
 * Style::watchPalette that repaints or restyles it. Each takes its colours from Palette only at
 * paint or restyle time, which is also when tintColor turns a Tint into a colour. blended lets
 * TimeDisplay's text and Panel's background move gradually from their plain colour to a tint.
 * TimeDisplay also installs, once, an accessibility factory that gives screen readers its caption
 * and text; systemBeep passes the call to beeper::beep.
 */
#include "tools/clock/screens/ClockParts.h"

#include "platform/Icons.h"
#include "tools/clock/screens/Beeper.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

QColor tintColor(Tint tint, const Palette& palette)
{
    // The switch has no return for accent; accent, and any value outside the enum, reach the
    // return below.
    switch (tint) {
    case Tint::red: return palette.red;
    case Tint::green: return palette.green;
    case Tint::blue: return palette.blue;
    case Tint::orange: return palette.orange;
    case Tint::secondary: return palette.secondary;
    case Tint::accent: break;
    }
    return palette.accent;
}

QColor blended(const QColor& from, const QColor& to, qreal amount)
{
    // Example: black to white at 0.25 gives each colour channel 0 + (1 − 0) × 0.25 = 0.25, a dark
    // grey. An amount of 1.5 is clamped to 1 and gives `to`.
    const qreal t = std::clamp<qreal>(amount, 0, 1);
    const auto mix = [t](qreal a, qreal b) { return a + (b - a) * t; };
    return QColor::fromRgbF(static_cast<float>(mix(from.redF(), to.redF())), static_cast<float>(mix(from.greenF(), to.greenF())),
                            static_cast<float>(mix(from.blueF(), to.blueF())), static_cast<float>(mix(from.alphaF(), to.alphaF())));
}

namespace {

class TimeDisplayAccessible final : public QAccessibleWidget {
public:
    explicit TimeDisplayAccessible(TimeDisplay* display) : QAccessibleWidget(display, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override
    {
        // The factory below creates this only for TimeDisplay widgets, so the cast holds.
        const auto* display = static_cast<const TimeDisplay*>(widget());
        if (t == QAccessible::Name)
            return display->spokenText();
        if (t == QAccessible::Value)
            return display->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* clockAccessibleFactory(const QString& className, QObject* object)
{
    // Matched by class name; returning nullptr for any other object leaves that object to Qt's
    // other factories.
    if (className == QLatin1String("TimeDisplay") && object && object->isWidgetType())
        return new TimeDisplayAccessible(static_cast<TimeDisplay*>(object));
    return nullptr;
}

}  // namespace

TimeDisplay::TimeDisplay(const QString& caption, int pixelSize, QWidget* parent)
    : QWidget(parent), m_caption(caption)
{
    // The factory is installed once, when the first TimeDisplay is built.
    static const bool installed = [] {
        QAccessible::installFactory(clockAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setFont(Style::monospaceFont(pixelSize, QFont::Bold));
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Style::watchPalette(this, [this] { update(); });
}

void TimeDisplay::setText(const QString& text)
{
    if (text == m_text)
        return;
    // Only a change in length asks the layout to recompute; a new value of the same length, such
    // as each new second, only repaints.
    const bool wider = text.size() != m_text.size();
    m_text = text;
    if (wider)
        updateGeometry();
    update();
}

void TimeDisplay::setDim(bool dim)
{
    if (dim == m_dim)
        return;
    m_dim = dim;
    update();
}

void TimeDisplay::setTint(std::optional<Tint> tint, qreal amount)
{
    if (tint == m_tint && amount == m_tintAmount)
        return;
    m_tint = tint;
    m_tintAmount = amount;
    update();
}

QSize TimeDisplay::sizeHint() const
{
    const QFontMetrics metrics(font());
    // An empty display reserves the width of "00:00:00", so it does not collapse before its first
    // value.
    return {metrics.horizontalAdvance(m_text.isEmpty() ? QStringLiteral("00:00:00") : m_text), metrics.height()};
}

void TimeDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Palette& palette = Palette::of(this);
    const QColor plain = m_dim ? palette.tertiary : palette.label;
    // The tint is blended from the dim or strong colour, so moving the amount from 0 to 1 fades
    // the text from its plain colour to the tint.
    painter.setPen(m_tint ? blended(plain, tintColor(*m_tint, palette), m_tintAmount) : plain);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

TintedButton::TintedButton(const QString& text, const QString& symbol, Tint tint, bool prominent, QWidget* parent)
    : QPushButton(text, parent), m_symbol(symbol), m_tint(tint), m_prominent(prominent)
{
    setCursor(Qt::PointingHandCursor);
    setFont(Style::font(13, QFont::Medium));
    setIconSize(QSize(14, 14));
    setMinimumHeight(32);
    Style::watchPalette(this, [this] { refresh(); });
}

void TintedButton::setLook(const QString& text, const QString& symbol, Tint tint)
{
    setText(text);
    setAccessibleName(text);
    m_symbol = symbol;
    m_tint = tint;
    refresh();
}

void TintedButton::refresh()
{
    const Palette& palette = Palette::of(parentWidget() ? parentWidget() : this);
    const QColor tint = tintColor(m_tint, palette);
    // A prominent button has white text and icon on its tint fill; an outlined one uses the label
    // colour on the control background.
    const QColor foreground = m_prominent ? QColor(Qt::white) : palette.label;
    // Without a symbol, the current icon is left as it is.
    if (!m_symbol.isEmpty())
        setIcon(Icons::icon(m_symbol, foreground, Icons::Weight::medium));
    const QString sheet =
        m_prominent
            ? QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 7px; padding: 6px 16px; }"
                             "QPushButton:pressed { background: %2; }"
                             "QPushButton:disabled { background: %3; color: %4; }"
                             "QPushButton:focus { border: 2px solid %5; }")
                  .arg(tint.name(), tint.darker(120).name(), Palette::faded(tint, 0.45).name(QColor::HexArgb),
                       QColor(255, 255, 255, 150).name(QColor::HexArgb), Palette::faded(palette.label, 0.6).name(QColor::HexArgb))
            : QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 7px; padding: 6px 16px; }"
                             "QPushButton:pressed { background: %3; }"
                             "QPushButton:disabled { color: %4; }"
                             "QPushButton:focus { border: 2px solid %5; }")
                  .arg(palette.control.name(QColor::HexArgb), palette.label.name(), palette.separator.name(QColor::HexArgb),
                       palette.tertiary.name(QColor::HexArgb), palette.accent.name());
    // Setting an equal style sheet again would still restyle the button, so the sheet is set only
    // when it changes.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
}

Panel::Panel(int radius, QWidget* parent) : QWidget(parent), m_radius(radius)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    Style::watchPalette(this, [this] { update(); });
}

void Panel::setWash(std::optional<Tint> tint, qreal opacity, qreal amount)
{
    if (tint == m_wash && opacity == m_opacity && amount == m_amount)
        return;
    m_wash = tint;
    m_opacity = opacity;
    m_amount = amount;
    update();
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    painter.setPen(Qt::NoPen);
    // The wash is the tint faded to `m_opacity`, blended over the control colour by `m_amount`;
    // with an amount of 0 the panel looks plain.
    painter.setBrush(m_wash ? blended(palette.control, Palette::faded(tintColor(*m_wash, palette), m_opacity), m_amount)
                            : palette.control);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

void systemBeep()
{
    beeper::beep();
}

void setSpokenValue(QWidget* widget, const QString& caption, const QString& value)
{
    // The name is set only when it changes, so repeated calls with the same value leave the
    // accessible name alone.
    const QString name = caption + QStringLiteral(": ") + value;
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}
