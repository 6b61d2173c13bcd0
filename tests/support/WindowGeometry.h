#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

// Where things stand in a window, for tests that compare what is drawn there.
namespace testing_support {

// `rect` of `widget` (the whole widget unless given) in its window's coordinates.
inline QRect inWindow(const QWidget* widget, const QRect& rect)
{
    return QRect(widget->mapTo(widget->window(), rect.topLeft()), rect.size());
}
inline QRect inWindow(const QWidget* widget) { return inWindow(widget, widget->rect()); }

// The program's focus ring in `window` while it shows, else nothing.
inline const QWidget* shownFocusRing(const QWidget* window)
{
    for (const QWidget* ring : window->findChildren<QWidget*>(QStringLiteral("farrowbyFocusRing")))
        if (ring->isVisible())
            return ring;
    return nullptr;
}

}  // namespace testing_support
