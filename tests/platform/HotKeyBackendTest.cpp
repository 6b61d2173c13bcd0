/*
 * Checks the hot-key platform layer: the table mapping stored positional key codes to Linux evdev
 * and XKB codes and to Qt keys, the choice of X11, Wayland or no backend from session facts, the
 * trigger strings written for the desktop portal, and real X11 grabs. The grab test starts a
 * private Xvfb server through VirtualDisplay, types on it with xdotool and counts presses through
 * the backend's pressed signal. It is skipped when either program is missing.
 */
#include "platform/HotKeyBackends.h"
#include "platform/KeyCodes.h"
#include "platform/PortalHotKeyBackend.h"
#include "platform/X11HotKeyBackend.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The grab test types this combination as shift+super, so cmdKey stands for the Super key on X11
// and for LOGO in portal triggers.
constexpr std::uint32_t kShiftCmd = HotKeyBackend::shiftKey | HotKeyBackend::cmdKey;

// An X server of the test's own, and xdotool to type on it.
class VirtualDisplay {
public:
    // On any failure (a missing program, the pipe, or the server dying before it reports) name()
    // stays empty, which the grab test reads as no display.
    VirtualDisplay()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            return;
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            // The server's output goes to /dev/null so it does not mix with the test's output.
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            const std::string fd = std::to_string(fds[1]);
            // -displayfd lets Xvfb choose a free display number and write it to the given
            // descriptor, so runs side by side never clash on a fixed number; with TCP off only
            // local clients connect.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            // If exec fails the child leaves at once through _exit, so it never runs the test
            // process's code or exit handlers.
            _exit(127);
        }
        // The parent closes its write end so that read sees end of file if the server dies before
        // writing a number.
        close(fds[1]);
        // Xvfb writes the number and its newline separately and dies if the pipe is closed in between,
        // so read up to the newline.
        QByteArray number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        // A number without its newline means the server stopped mid-report, so no name is set.
        if (c == '\n' && !number.isEmpty())
            m_name = ":" + number;
    }
    ~VirtualDisplay()
    {
        // Only a child that was really started is signalled; waitpid then reaps it so it does not
        // linger as a zombie.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    const QByteArray& name() const { return m_name; }

    // Each call runs one xdotool with DISPLAY set to this server and blocks until it exits or the
    // hang limit passes; the events it sends still reach the backend later, through its own
    // connection.
    void xdotool(const QStringList& arguments) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_name));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("xdotool"), arguments);
        EXPECT_TRUE(process.waitForFinished(testing_support::hangMs)) << "xdotool did not finish";
    }

private:
    pid_t m_pid = -1;
    QByteArray m_name;
};

}  // namespace

TEST(KeyCodes, PositionalCodesMapToLinuxKeys)
{
    struct Case {
        std::uint16_t code;
        int evdev;
        const char* keysym;
    };
    // Each entry gives a stored code, its evdev number and its keysym name; the XKB keycode is
    // expected as evdev + 8, e.g. KeyCodes::a → 30 → 38.
    const Case cases[] = {{KeyCodes::a, 30, "a"},           {KeyCodes::w, 17, "w"},
                          {KeyCodes::k, 37, "k"},       {KeyCodes::escape, 1, "Escape"},
                          {KeyCodes::deleteKey, 14, "BackSpace"}, {KeyCodes::forwardDelete, 111, "Delete"},
                          {KeyCodes::f5, 63, "F5"},         {KeyCodes::returnKey, 28, "Return"},
                          {KeyCodes::space, 57, "space"},   {0x7B, 105, "Left"}};
    for (const Case& c : cases) {
        EXPECT_EQ(KeyCodes::toEvdev(c.code), c.evdev) << c.keysym;
        EXPECT_EQ(KeyCodes::fromEvdev(c.evdev), c.code) << c.keysym;
        EXPECT_EQ(KeyCodes::toXkbKeycode(c.code), std::uint32_t(c.evdev + 8)) << c.keysym;
        EXPECT_EQ(KeyCodes::fromXkbKeycode(std::uint32_t(c.evdev + 8)), c.code) << c.keysym;
        EXPECT_EQ(KeyCodes::keysymName(c.code), QString::fromLatin1(c.keysym));
    }
    // Keycode 3 is below the XKB offset of 8, so no evdev key lies behind it; 0x34 is a stored
    // code with no key at all.
    EXPECT_FALSE(KeyCodes::fromXkbKeycode(3).has_value());
    EXPECT_FALSE(KeyCodes::toEvdev(0x34).has_value());  // no such key
    // Every stored code maps to one Linux key and back.
    for (int code = 0; code < 128; ++code) {
        // Only codes from 0 to 127 that map are checked, and each must map back to itself, so no
        // two codes share one Linux key.
        if (auto evdev = KeyCodes::toEvdev(std::uint16_t(code))) {
            EXPECT_EQ(KeyCodes::fromEvdev(*evdev), code) << code;
        }
    }

    EXPECT_EQ(KeyCodes::fromQtKey(Qt::Key_K), KeyCodes::k);
    // Qt reports Shift+1 as Key_Exclam, and it still maps to the 1 key's positional code 0x12.
    EXPECT_EQ(KeyCodes::fromQtKey(Qt::Key_Exclam), 0x12);  // Shift+1 is still the 1 key
    EXPECT_EQ(KeyCodes::fromQtKey(Qt::Key_F5), KeyCodes::f5);
    EXPECT_EQ(KeyCodes::fromQtKey(Qt::Key_F12), 0x6F);
    EXPECT_EQ(KeyCodes::fromQtKey(Qt::Key_Left), 0x7B);
}

TEST(HotKeySession, ChosenBySessionType)
{
    struct Case {
        SessionFacts facts;
        HotKeySession expected;
    };
    // A session type of x11 or wayland decides on its own, whatever the Qt platform says; an empty
    // type falls back to the Qt platform (wayland-egl or xcb), and a tty session or the offscreen
    // platform gives none.
    const Case cases[] = {
        {{"x11", false, true, "xcb"}, HotKeySession::x11},
        {{"wayland", true, true, "wayland"}, HotKeySession::wayland},
        {{"wayland", true, true, "xcb"}, HotKeySession::wayland},  // X11 grabs under Wayland see too little
        {{"x11", true, true, "xcb"}, HotKeySession::x11},
        {{"", true, false, "wayland-egl"}, HotKeySession::wayland},
        {{"", false, true, "xcb"}, HotKeySession::x11},
        {{"tty", false, false, "eglfs"}, HotKeySession::none},
        {{"x11", false, true, "offscreen"}, HotKeySession::none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hotKeySession(c.facts), c.expected) << c.facts.xdgSessionType.toStdString() << " "
                                                      << c.facts.qtPlatform.toStdString();
    // The backend made for none is still a real object, one that reports itself unavailable.
    EXPECT_FALSE(makeHotKeyBackend(HotKeySession::none)->isAvailable());
}

TEST(PortalHotKeyBackend, TriggersSpelledAsThePortalReadsThem)
{
    // Modifier names come first, CTRL before SHIFT and SHIFT before LOGO, joined by "+" with the
    // keysym name last.
    EXPECT_EQ(PortalHotKeyBackend::trigger(KeyCodes::k, HotKeyBackend::controlKey | HotKeyBackend::shiftKey),
              QStringLiteral("CTRL+SHIFT+k"));
    EXPECT_EQ(PortalHotKeyBackend::trigger(KeyCodes::w, kShiftCmd), QStringLiteral("SHIFT+LOGO+w"));
    EXPECT_EQ(PortalHotKeyBackend::trigger(KeyCodes::f5, HotKeyBackend::optionKey), QStringLiteral("ALT+F5"));
    // A code with no key (0x34) or beyond the table (70000) yields an empty trigger, not one with
    // just the modifiers.
    EXPECT_EQ(PortalHotKeyBackend::trigger(0x34, HotKeyBackend::optionKey), QString());
    EXPECT_EQ(PortalHotKeyBackend::trigger(70000, HotKeyBackend::optionKey), QString());
}

TEST(X11HotKeyBackend, GrabsFireOnceRefuseTakenKeysAndIgnoreLocks)
{
    VirtualDisplay display;
    if (display.name().isEmpty())
        GTEST_SKIP() << "needs Xvfb and xdotool";

    X11HotKeyBackend backend(display.name());
    ASSERT_TRUE(backend.isAvailable());
    // The handler is installed before any registration; presses then arrive as the pressed signal
    // carrying the id given at registration.
    ASSERT_TRUE(backend.installHandler());
    QSignalSpy pressed(&backend, &HotKeyBackend::pressed);

    const auto ref = backend.registerHotKey(KeyCodes::w, kShiftCmd, 1);
    ASSERT_TRUE(ref.has_value());
    ASSERT_TRUE(backend.registerHotKey(KeyCodes::k, HotKeyBackend::controlKey | HotKeyBackend::shiftKey, 2));
    // The same combination twice from us, or one another program holds, is refused.
    EXPECT_FALSE(backend.registerHotKey(KeyCodes::w, kShiftCmd, 3).has_value());
    X11HotKeyBackend other(display.name());
    EXPECT_FALSE(other.registerHotKey(KeyCodes::w, kShiftCmd, 1).has_value());
    EXPECT_TRUE(other.registerHotKey(KeyCodes::a, kShiftCmd, 1).has_value());

    display.xdotool({QStringLiteral("key"), QStringLiteral("shift+super+w")});
    ASSERT_TRUE(testing_support::waitUntil([&] { return pressed.count() == 1; }));
    // The signal's first argument is the registration id, 1 here and 2 for the next press.
    EXPECT_EQ(pressed.at(0).at(0).value<std::uint32_t>(), 1u);

    display.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+k")});
    ASSERT_TRUE(testing_support::waitUntil([&] { return pressed.count() == 2; }));
    EXPECT_EQ(pressed.at(1).at(0).value<std::uint32_t>(), 2u);

    // Held long enough to repeat, it still fires once.
    display.xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl+shift+k")});
    // 900 ms is long enough for the X server's autorepeat to send more presses; the backend must
    // report only the first.
    QThread::msleep(900);
    display.xdotool({QStringLiteral("keyup"), QStringLiteral("k")});
    display.xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl+shift")});
    // Wait for the press on a busy machine, then make sure no repeat follows it.
    EXPECT_TRUE(testing_support::waitUntil([&] { return pressed.count() >= 3; }));
    // Draining events for 300 ms lets any queued repeat arrive before the count is checked.
    testing_support::drainEvents(300);
    EXPECT_EQ(pressed.count(), 3);

    // With NumLock and CapsLock on, the grab still works.
    display.xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock"), QStringLiteral("Caps_Lock")});
    // Both lock keys are now on, which adds their bits to the modifier state; the grab must still
    // match.
    display.xdotool({QStringLiteral("key"), QStringLiteral("shift+super+w")});
    ASSERT_TRUE(testing_support::waitUntil([&] { return pressed.count() == 4; }));
    // Toggling the lock keys again turns both off for the steps that follow.
    display.xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock"), QStringLiteral("Caps_Lock")});

    // Unregistered, it is gone, and another program may have it.
    backend.unregisterHotKey(*ref);
    // After unregistering, the same keys give no signal within 300 ms, and the other connection
    // can now take the combination.
    display.xdotool({QStringLiteral("key"), QStringLiteral("shift+super+w")});
    testing_support::drainEvents(300);
    EXPECT_EQ(pressed.count(), 4);
    EXPECT_TRUE(other.registerHotKey(KeyCodes::w, kShiftCmd, 1).has_value());
}
