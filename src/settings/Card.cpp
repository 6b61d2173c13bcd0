/*
 * The constructor sets up the vertical stack that rows go into. Painting fills the whole widget
 * with a faded palette colour.
 */
#include "settings/Card.h"

#include "theme/Style.h"
#include "platform/Icons.h"
#include "settings/SettingsAccessibility.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

Card::Card(int horizontalPadding, int verticalPadding, int spacing, QWidget* parent) : QWidget(parent)
{
    m_stack = new QVBoxLayout(this);
    m_stack->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    m_stack->setSpacing(spacing);
}

void Card::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Uses a radius of 10 on the full rect and draws no border. The colour is looked up at each
    // paint, so it follows palette changes.
    path.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(path, Palette::faded(Palette::of(this).quaternary, 0.35));
}
