#include "tools/developer-encoders/screens/EncoderScreenParts.h"

#include "theme/Style.h"
#include "toolkit/ToneLabel.h"

#include <QLineEdit>
#include <QPainter>
#include <QPointer>

RoundedCard::RoundedCard(qreal radius, QWidget* parent) : QFrame(parent), m_radius(radius) {}

void RoundedCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::of(this).control);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

QLabel* spacedCaption(const QString& text, QWidget* parent)
{
    QFont font = Style::font(10, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return new ToneLabel(text, font, TextTone::secondary, parent);
}

QString spokenValue(const QString& value)
{
    constexpr qsizetype limit = 4000;
    if (value.size() <= limit)
        return value;
    qsizetype cut = limit;
    if (value[cut - 1].isHighSurrogate())
        --cut;
    return value.left(cut) + QStringLiteral("… (%1 characters in all)").arg(value.size());
}

void makeBareField(QLineEdit* field)
{
    field->setFrame(false);
    // A widget with a style sheet no longer hears of palette changes, and takes its colours from the
    // sheet: the sheet names them, and its parent tells when to write it again.
    QWidget* watched = field->parentWidget() ? field->parentWidget() : field;
    Style::watchPalette(watched, [watched, field = QPointer<QLineEdit>(field)] {
        if (!field)
            return;
        const Palette& palette = Palette::of(watched);
        const QString sheet = QStringLiteral("QLineEdit { background: transparent; color: %1; }")
                                  .arg(palette.label.name(QColor::HexArgb));
        if (field->styleSheet() != sheet)
            field->setStyleSheet(sheet);
        QPalette colors = field->palette();
        if (colors.color(QPalette::PlaceholderText) != palette.tertiary) {
            colors.setColor(QPalette::PlaceholderText, palette.tertiary);
            field->setPalette(colors);
        }
    });
}
