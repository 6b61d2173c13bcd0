#pragma once

#include "platform/HotKeyBackend.h"

#include <QString>

#include <memory>

// Which way of listening for keys outside the program a desktop session offers.
enum class HotKeySession { x11, wayland, none };

struct SessionFacts {
    QString xdgSessionType;    // $XDG_SESSION_TYPE
    bool hasWaylandDisplay = false;  // $WAYLAND_DISPLAY is set
    bool hasX11Display = false;      // $DISPLAY is set
    QString qtPlatform;        // QGuiApplication::platformName()
};

// The session's own word counts first; a Wayland session is never given X11 grabs, which would only
// see keys while one of the X11 windows has the focus.
HotKeySession hotKeySession(const SessionFacts& facts);
SessionFacts currentSessionFacts();

// The backend for the running session: X11 grabs, the desktop portal, or one that refuses everything.
std::unique_ptr<HotKeyBackend> makeHotKeyBackend(HotKeySession session);
