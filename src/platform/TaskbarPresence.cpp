/*
 * Hides or shows the program's top-level windows in the taskbar by setting or clearing the window
 * manager's skip-taskbar and skip-pager states under X11. setShownInTaskbar records the choice and
 * reapplies it to every current top-level window. An application-wide event filter applies it
 * again to each widget window as it is shown. apply talks to the window manager over Qt's own X
 * connection and returns at once on any other platform.
 */
#include "platform/TaskbarPresence.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace {

// Looks up the atom for a name, creating it if it does not exist yet (only_if_exists is 0); the
// call waits for the server's reply, and XCB_ATOM_NONE stands for a failed request.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    free(reply);
    return atom;
}

}  // namespace

WindowTaskbarPresence::WindowTaskbarPresence()
{
    if (qApp)
        qApp->installEventFilter(this);
}

void WindowTaskbarPresence::setShownInTaskbar(bool shown)
{
    m_shown = shown;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        apply(window);
}

bool WindowTaskbarPresence::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->windowHandle())
            apply(widget->windowHandle());
    }
    // Returning false lets every event go on to its target, since the filter only watches for
    // windows being shown.
    return false;
}

void WindowTaskbarPresence::apply(QWindow* window) const
{
    // Only the X11 platform has a window manager to ask (others may still answer the X11 interface).
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !window || !window->handle())
        return;
    if (window->flags().testFlag(Qt::Popup) || window->flags().testFlag(Qt::ToolTip))
        return;
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = internAtom(connection, "_NET_WM_STATE_SKIP_PAGER");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    const auto xid = static_cast<xcb_window_t>(window->winId());

    // A mapped window asks the window manager; an unmapped one carries the state into its mapping.
    if (window->isVisible()) {
        // An EWMH _NET_WM_STATE request to the root window: data32[0] is the action, the next two
        // are the states to change, and data32[3] = 1 marks the request as coming from an ordinary
        // application.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = xid;
        message.type = state;
        message.data.data32[0] = m_shown ? 0 : 1;  // remove : add
        message.data.data32[1] = skipTaskbar;
        message.data.data32[2] = skipPager;
        message.data.data32[3] = 1;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_send_event(connection, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    } else if (!m_shown) {
        // Written before mapping, the states are read from the property by the window manager when
        // it takes the window.
        const xcb_atom_t atoms[] = {skipTaskbar, skipPager};
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, xid, state, XCB_ATOM_ATOM, 32, 2, atoms);
    }
    xcb_flush(connection);
}
