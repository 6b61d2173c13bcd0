#pragma once

#include "platform/HotKeyBackend.h"

#include <QByteArray>
#include <QHash>

struct xcb_connection_t;
class QSocketNotifier;

// Hot keys on an X11 display: passive key grabs on the root window, over a connection of our own so
// that they work whatever platform Qt itself runs on. Each combination is grabbed four times, with
// and without NumLock and CapsLock, so those locks do not disable it. A combination another client
// has grabbed already is refused; held keys fire once, not once per auto-repeat.
class X11HotKeyBackend final : public HotKeyBackend {
    Q_OBJECT
public:
    // `displayName` empty: the display of $DISPLAY.
    explicit X11HotKeyBackend(const QByteArray& displayName = {}, QObject* parent = nullptr);
    ~X11HotKeyBackend() override;

    bool installHandler() override;
    std::optional<Ref> registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers, std::uint32_t id) override;
    void unregisterHotKey(Ref ref) override;
    bool isAvailable() const override;

private:
    struct Grab {
        std::uint8_t keycode = 0;
        std::uint16_t modifiers = 0;
        std::uint32_t id = 0;
    };

    void readModifierMapping();
    std::uint16_t xModifiers(std::uint32_t carbonMask) const;
    QList<std::uint16_t> lockVariants(std::uint16_t modifiers) const;
    void ungrab(const Grab& grab);
    void readEvents();
    void handleKey(bool press, std::uint8_t keycode, std::uint16_t state, std::uint32_t time);

    void ensureConnected();
    QByteArray m_displayName;
    bool m_triedToConnect = false;
    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    std::uint8_t m_minKeycode = 8;
    std::uint8_t m_maxKeycode = 255;
    QSocketNotifier* m_notifier = nullptr;

    std::uint16_t m_numLockMask = 0;
    std::uint16_t m_altMask = 0;
    std::uint16_t m_superMask = 0;

    QHash<Ref, Grab> m_grabs;
    Ref m_nextRef = 0;

    // Auto-repeat arrives as a release and a press with the same time stamp.
    std::uint8_t m_lastReleasedKeycode = 0;
    std::uint32_t m_lastReleaseTime = 0;
};
