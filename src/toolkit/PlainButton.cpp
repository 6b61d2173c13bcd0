/*
 * Tracks whether the pointer is over the button, repainting and signalling on each change, and
 * adds Return and Enter as ways to click it.
 */
#include "toolkit/PlainButton.h"

#include <QKeyEvent>

PlainButton::PlainButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void PlainButton::enterEvent(QEnterEvent* event)
{
    m_hovering = true;
    update();
    emit hoverChanged(true);
    QAbstractButton::enterEvent(event);
}

void PlainButton::leaveEvent(QEvent* event)
{
    m_hovering = false;
    update();
    emit hoverChanged(false);
    QAbstractButton::leaveEvent(event);
}

void PlainButton::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter click at once; other keys, Space among them, go on to the base button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
