/*
 * Provides global hot keys by grabbing key combinations on the root window of an X11 display, over
 * a connection it opens itself on first use, and reports each press of a held combination as
 * pressed(id). Connecting also reads which Mod bits carry NumLock, Alt and Super; those masks
 * translate requested modifiers and filter the state of incoming keys. registerHotKey grabs four
 * lock variants per combination and keeps the grab under a fresh Ref. The notifier set up by
 * installHandler drains events into handleKey, which drops auto-repeat presses and matches the
 * rest against the held grabs.
 */
#include "platform/X11HotKeyBackend.h"

#include "platform/KeyCodes.h"

#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr xcb_keysym_t kNumLock = 0xff7f;
constexpr xcb_keysym_t kAltL = 0xffe9;
constexpr xcb_keysym_t kAltR = 0xffea;
constexpr xcb_keysym_t kMetaL = 0xffe7;
constexpr xcb_keysym_t kSuperL = 0xffeb;
constexpr xcb_keysym_t kSuperR = 0xffec;

// xcb replies and events are allocated with malloc and must be released with free, which XcbReply
// does through this deleter.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

}  // namespace

X11HotKeyBackend::X11HotKeyBackend(const QByteArray& displayName, QObject* parent)
    : HotKeyBackend(parent), m_displayName(displayName)
{
}

bool X11HotKeyBackend::isAvailable() const
{
    // Connecting is a one-time side effect of a const query, so the cast lets isAvailable start
    // the lazy connection.
    const_cast<X11HotKeyBackend*>(this)->ensureConnected();
    return m_connection != nullptr;
}

void X11HotKeyBackend::ensureConnected()
{
    // The connection is made when first needed, after the program's window is up: opening it and
    // reading the keyboard's modifier map would otherwise delay the start.
    if (m_triedToConnect)
        return;
    // Set before the attempt so that a failed connection is not retried on every later call; the
    // backend then stays unavailable.
    m_triedToConnect = true;
    int screenNumber = 0;
    xcb_connection_t* connection =
        xcb_connect(m_displayName.isEmpty() ? nullptr : m_displayName.constData(), &screenNumber);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    // Steps the root iterator to the screen xcb_connect chose, e.g. screen 1 for ":0.1"; a number
    // past the last screen leaves rem at 0 and the connection is dropped.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = screens.data->root;
    m_minKeycode = setup->min_keycode;
    m_maxKeycode = setup->max_keycode;
    readModifierMapping();
}

X11HotKeyBackend::~X11HotKeyBackend()
{
    if (!m_connection)
        return;
    for (const Grab& grab : std::as_const(m_grabs))
        ungrab(grab);
    // The ungrab requests have to leave the buffer before the connection closes, and the notifier
    // watching the connection's descriptor is removed first.
    xcb_flush(m_connection);
    delete m_notifier;
    xcb_disconnect(m_connection);
}

void X11HotKeyBackend::readModifierMapping()
{
    // Which of Mod1…Mod5 carries NumLock, Alt and Super differs between keyboard setups.
    m_numLockMask = 0;
    m_altMask = 0;
    m_superMask = 0;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(m_connection);
    XcbReply<xcb_get_modifier_mapping_reply_t> reply(
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr));
    if (symbols && reply) {
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply.get());
        const int perModifier = reply->keycodes_per_modifier;
        // The modifier map holds eight rows of perModifier keycodes in the order Shift, Lock,
        // Control, Mod1 to Mod5, so rows 3 to 7 are Mod1 to Mod5; row 3 gives mask 1 << 3 = 8,
        // which is Mod1. Four keysym columns are checked for each keycode, and the first Mod found
        // for each key wins.
        for (int modifier = 3; modifier < 8; ++modifier) {  // Mod1 … Mod5
            const std::uint16_t mask = std::uint16_t(1u << modifier);
            for (int i = 0; i < perModifier; ++i) {
                const xcb_keycode_t code = codes[modifier * perModifier + i];
                if (code == 0)
                    continue;
                for (int column = 0; column < 4; ++column) {
                    const xcb_keysym_t sym = xcb_key_symbols_get_keysym(symbols, code, column);
                    if (sym == kNumLock && !m_numLockMask)
                        m_numLockMask = mask;
                    else if ((sym == kAltL || sym == kAltR || sym == kMetaL) && !m_altMask)
                        m_altMask = mask;
                    else if ((sym == kSuperL || sym == kSuperR) && !m_superMask)
                        m_superMask = mask;
                }
            }
        }
    }
    if (symbols)
        xcb_key_symbols_free(symbols);
    // When no row carries the key, the usual assignments are taken: NumLock on Mod2, Alt on Mod1
    // and Super on Mod4.
    if (!m_numLockMask)
        m_numLockMask = XCB_MOD_MASK_2;
    if (!m_altMask)
        m_altMask = XCB_MOD_MASK_1;
    if (!m_superMask)
        m_superMask = XCB_MOD_MASK_4;
}

bool X11HotKeyBackend::installHandler()
{
    ensureConnected();
    if (!m_connection)
        return false;
    if (!m_notifier) {
        m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &X11HotKeyBackend::readEvents);
    }
    return true;
}

std::uint16_t X11HotKeyBackend::xModifiers(std::uint32_t carbonMask) const
{
    std::uint16_t mask = 0;
    if (carbonMask & shiftKey)
        mask |= XCB_MOD_MASK_SHIFT;
    if (carbonMask & controlKey)
        mask |= XCB_MOD_MASK_CONTROL;
    if (carbonMask & optionKey)
        mask |= m_altMask;
    if (carbonMask & cmdKey)
        mask |= m_superMask;
    return mask;
}

QList<std::uint16_t> X11HotKeyBackend::lockVariants(std::uint16_t modifiers) const
{
    return {modifiers, std::uint16_t(modifiers | m_numLockMask), std::uint16_t(modifiers | XCB_MOD_MASK_LOCK),
            std::uint16_t(modifiers | m_numLockMask | XCB_MOD_MASK_LOCK)};
}

std::optional<HotKeyBackend::Ref> X11HotKeyBackend::registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers,
                                                                    std::uint32_t id)
{
    ensureConnected();
    // Larger codes would not survive the 16-bit conversion below, and a keycode outside the
    // server's range cannot be grabbed.
    if (!m_connection || keyCode > 0xFFFF)
        return std::nullopt;
    const auto xkb = KeyCodes::toXkbKeycode(std::uint16_t(keyCode));
    if (!xkb || *xkb < m_minKeycode || *xkb > m_maxKeycode)
        return std::nullopt;
    const Grab grab{std::uint8_t(*xkb), xModifiers(modifiers), id};
    // A second grab of a combination we hold would silently replace the first; refuse it instead.
    for (const Grab& held : std::as_const(m_grabs))
        if (held.keycode == grab.keycode && held.modifiers == grab.modifiers)
            return std::nullopt;

    QList<xcb_void_cookie_t> cookies;
    // All four variants are sent as checked requests before any answer is awaited; a single error,
    // such as a combination another client already holds, refuses the whole combination.
    for (std::uint16_t variant : lockVariants(grab.modifiers))
        cookies.append(xcb_grab_key_checked(m_connection, 1, m_root, variant, grab.keycode, XCB_GRAB_MODE_ASYNC,
                                            XCB_GRAB_MODE_ASYNC));
    bool refused = false;
    for (const xcb_void_cookie_t& cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookie)) {
            refused = true;
            std::free(error);
        }
    }
    // Checking the grabs may have pulled events off the socket; hand them on from the event loop.
    QTimer::singleShot(0, this, &X11HotKeyBackend::readEvents);
    if (refused) {
        // All four variants are released, including those that did succeed, so no partial grab is
        // left behind.
        ungrab(grab);
        xcb_flush(m_connection);
        return std::nullopt;
    }
    const Ref ref = ++m_nextRef;
    m_grabs.insert(ref, grab);
    return ref;
}

void X11HotKeyBackend::ungrab(const Grab& grab)
{
    // Ungrabbing a variant we never got touches only our own grabs, so it is safe after a refusal.
    for (std::uint16_t variant : lockVariants(grab.modifiers))
        xcb_ungrab_key(m_connection, grab.keycode, m_root, variant);
}

void X11HotKeyBackend::unregisterHotKey(Ref ref)
{
    auto it = m_grabs.find(ref);
    if (it == m_grabs.end())
        return;
    ungrab(*it);
    m_grabs.erase(it);
    xcb_flush(m_connection);
}

void X11HotKeyBackend::readEvents()
{
    if (!m_connection)
        return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // The top bit of response_type marks an event sent by another client; masking it off keeps
        // such events recognisable by their type.
        const std::uint8_t type = event->response_type & 0x7F;
        if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
            const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
            handleKey(type == XCB_KEY_PRESS, key->detail, key->state, key->time);
        } else if (type == XCB_MAPPING_NOTIFY) {
            const auto* mapping = reinterpret_cast<const xcb_mapping_notify_event_t*>(event);
            // A changed modifier map can move NumLock, Alt or Super to other Mod bits, so the
            // masks are read again.
            if (mapping->request == XCB_MAPPING_MODIFIER)
                readModifierMapping();
        }
        std::free(event);
    }
    // After a connection error no more events can arrive, so the notifier is switched off.
    if (xcb_connection_has_error(m_connection) && m_notifier)
        m_notifier->setEnabled(false);
}

void X11HotKeyBackend::handleKey(bool press, std::uint8_t keycode, std::uint16_t state, std::uint32_t time)
{
    if (!press) {
        m_lastReleasedKeycode = keycode;
        m_lastReleaseTime = time;
        return;
    }
    // A press with the same keycode and time stamp as the last release is the second half of an
    // auto-repeat pair and is dropped, e.g. a release at 5000 followed by a press at 5000.
    if (keycode == m_lastReleasedKeycode && time == m_lastReleaseTime)
        return;
    // Only Shift, Control, Alt and Super are compared, so lock bits in state are ignored: with
    // NumLock on Mod2, a state of Control plus Mod2 becomes Control and matches a Control grab.
    const std::uint16_t relevant = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | m_altMask | m_superMask;
    for (const Grab& grab : std::as_const(m_grabs)) {
        if (grab.keycode == keycode && grab.modifiers == (state & relevant)) {
            emit pressed(grab.id);
            return;
        }
    }
}
