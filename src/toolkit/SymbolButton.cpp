/*
 * Draws a square button that shows only a symbol from the icon set. Its help text serves as both
 * the tooltip and the accessible name, and its focus ring gets a shape of 6. Painting uses the
 * label colour while the pointer hovers and the secondary colour otherwise.
 */
#include "toolkit/SymbolButton.h"

#include "theme/Style.h"
#include "platform/Icons.h"
#include "theme/FocusRing.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

SymbolButton::SymbolButton(const QString& symbol, int symbolSize, int boxSize, const QString& help, QWidget* parent)
    : PlainButton(parent), m_symbol(symbol), m_size(symbolSize), m_box(boxSize)
{
    setFixedSize(boxSize, boxSize);
    setToolTip(help);
    setAccessibleName(help);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    FocusRing::setShape(this, 6);
}

void SymbolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Palette& palette = Palette::of(this);
    const QColor color = isHovering() ? palette.label : palette.secondary;
    // Centring uses integer division: a 17-pixel symbol in a 28-pixel box is drawn at 5.
    painter.drawPixmap(QPoint((width() - m_size) / 2, (height() - m_size) / 2),
                       Icons::pixmap(m_symbol, m_size, color, Icons::Weight(m_weight), devicePixelRatioF()));
}
