/*
 * Makes a plain focusable widget act as a button. A left-button release inside it, or Space,
 * Return or Enter while it has focus, emits activated().
 */
#include "settings/RowButton.h"

#include "theme/Style.h"
#include "platform/Icons.h"
#include "settings/SettingsAccessibility.h"
#include "theme/FocusRing.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

RowButton::RowButton(const QString& accessibleTitle, QWidget* parent) : QWidget(parent)
{
    // Registers the settings accessibility factory, which gives this class its Link role and press
    // action.
    installSettingsAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    FocusRing::setShape(this, 8);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(accessibleTitle);
}

void RowButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the rect, after dragging off the row, does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit activated();
}

void RowButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit activated();
        return;
    }
    // Other keys go to QWidget so that they still reach the usual handling, such as passing them
    // on to the parent.
    QWidget::keyPressEvent(event);
}

