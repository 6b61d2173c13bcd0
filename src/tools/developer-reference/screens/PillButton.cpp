/*
 * Measures and paints the pill buttons: PillButtonStyle keeps the sizing and drawing as free
 * functions that take any widget and label, and PillButton routes its sizeHint and paintEvent to
 * them with its own text and pressed state.
 */
#include "tools/developer-reference/screens/PillButton.h"

#include "theme/FocusRing.h"
#include "theme/Style.h"

#include <QPainter>

namespace PillButtonStyle {

QSize sizeFor(const QWidget* button, const QString& label)
{
    const QFontMetrics metrics(button->font());
    // Ten pixels of padding on each side and five above and below, so a label 40 px wide in a font
    // 16 px high gives 60 by 26.
    return {metrics.horizontalAdvance(label) + 20, metrics.height() + 10};
}

void paint(QWidget* button, const QString& label, bool pressed)
{
    QPainter painter(button);
    painter.setRenderHint(QPainter::Antialiasing);
    // The opacity is set before anything is drawn, so the capsule and its label dim together while
    // the button is held down.
    painter.setOpacity(pressed ? 0.7 : 1.0);
    const Palette& palette = Palette::of(button);
    const QRectF box = QRectF(button->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height gives a full capsule; once a pill is taller than 40 px the corners stop
    // growing at 20.
    const qreal radius = std::min<qreal>(20, box.height() / 2);
    painter.setPen(QPen(palette.separator, 1));
    painter.setBrush(palette.control);
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(palette.label);
    painter.drawText(button->rect(), Qt::AlignCenter, label);
}

}  // namespace PillButtonStyle

PillButton::PillButton(const QString& label, QWidget* parent) : PlainButton(parent)
{
    setText(label);
    setAccessibleName(label);
    setFont(Style::monospaceFont(12, QFont::Medium));
    FocusRing::setShape(this, FocusRing::capsule);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PillButton::paintEvent(QPaintEvent*) { PillButtonStyle::paint(this, text(), isDown()); }
