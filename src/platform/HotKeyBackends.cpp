#include "platform/HotKeyBackends.h"

#include "platform/PortalHotKeyBackend.h"
#include "platform/X11HotKeyBackend.h"

#include <QGuiApplication>

HotKeySession hotKeySession(const SessionFacts& facts)
{
    // A program drawing to no screen at all listens to no keyboard either.
    if (facts.qtPlatform == QLatin1String("offscreen") || facts.qtPlatform == QLatin1String("minimal"))
        return HotKeySession::none;
    const QString type = facts.xdgSessionType.trimmed().toLower();
    if (type == QLatin1String("wayland"))
        return HotKeySession::wayland;
    if (type == QLatin1String("x11"))
        return HotKeySession::x11;
    if (facts.qtPlatform.startsWith(QLatin1String("wayland")) || facts.hasWaylandDisplay)
        return HotKeySession::wayland;
    if (facts.qtPlatform == QLatin1String("xcb") || facts.hasX11Display)
        return HotKeySession::x11;
    return HotKeySession::none;
}

SessionFacts currentSessionFacts()
{
    return {qEnvironmentVariable("XDG_SESSION_TYPE"), !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"),
            !qEnvironmentVariableIsEmpty("DISPLAY"), QGuiApplication::platformName()};
}

std::unique_ptr<HotKeyBackend> makeHotKeyBackend(HotKeySession session)
{
    switch (session) {
    case HotKeySession::x11:
        // Whether the display answers is found out on first use; an unreachable one refuses every key.
        return std::make_unique<X11HotKeyBackend>();
    case HotKeySession::wayland:
        return std::make_unique<PortalHotKeyBackend>();
    case HotKeySession::none:
        break;
    }
    return std::make_unique<NullHotKeyBackend>();
}
