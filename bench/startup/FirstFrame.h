#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// Ends the program once `window` has been exposed and painted for the first time.
inline void exitAfterFirstFrame(QWidget* window)
{
    struct Watcher : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
                // Widgets paint while handling the expose; quit on the turn after it.
                QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            return false;
        }
    };
    window->winId();
    window->windowHandle()->installEventFilter(new Watcher);
}
