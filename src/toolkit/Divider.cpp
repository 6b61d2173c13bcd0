/*
 * Draws a one-pixel line in the palette's separator colour across the widget, inset by its
 * Spacing; the orientation constructor leaves Spacing at zero, so the line fills the whole
 * one-pixel-thin widget.
 */
#include "toolkit/Divider.h"

#include "theme/Style.h"

#include <QPainter>

Divider::Divider(Qt::Orientation orientation, QWidget* parent) : QWidget(parent)
{
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

Divider::Divider(Spacing spacing, QWidget* parent) : QWidget(parent), m_spacing(spacing)
{
    // With above 4 and below 4 the height is 9, and paintEvent fills only row 4.
    setFixedHeight(spacing.above + 1 + spacing.below);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Divider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect().adjusted(m_spacing.left, m_spacing.above, -m_spacing.right, -m_spacing.below),
                     Palette::of(this).separator);
}

QWidget* insetDivider(QWidget* parent, int inset) { return new Divider(Divider::Spacing{inset, inset, 0, 0}, parent); }
