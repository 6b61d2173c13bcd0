#include "shell/BringForward.h"

#include <QWidget>

void bringForward(QWidget* window)
{
    // Asking for it back is a map request on X11; a window that was maximised comes back maximised.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}
