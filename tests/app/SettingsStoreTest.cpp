/*
 * Exercises SettingsStore against in-memory defaults and fake login-item, taskbar and hot-key
 * backends, checking what it loads, what it writes back and which platform calls it makes. Fixture
 * owns the backends and builds a fresh store on each make(), so several stores in a row can share
 * one defaults object and act as later launches of the app. The store does part of its start-up
 * work from the event loop rather than in its constructor, which is why most tests call
 * drainEvents before they check registrations or taskbar calls. Hot-key tests read FakeHotKeys'
 * live map to see what is grabbed at any moment.
 */
#include "app/SettingsStore.h"
#include "platform/LoginItem.h"
#include "platform/NotificationCenter.h"
#include "platform/TaskbarPresence.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Stands in for the login-item service. Registering sets the status to enabled unless failWith
// holds a message; in that case the message is returned as the error and the status stays as it
// was. Unregistering always succeeds. The call counters let tests prove whether the store asked at
// all, not just what state it ended in.
class FakeLoginItem final : public LoginItemService {
public:
    LoginItemStatus status() const override { return currentStatus; }
    std::optional<QString> registerItem() override
    {
        ++registerCalls;
        if (failWith)
            return failWith;
        currentStatus = LoginItemStatus::enabled;
        return std::nullopt;
    }
    std::optional<QString> unregisterItem() override
    {
        ++unregisterCalls;
        currentStatus = LoginItemStatus::notRegistered;
        return std::nullopt;
    }
    LoginItemStatus currentStatus = LoginItemStatus::notRegistered;
    std::optional<QString> failWith;
    int registerCalls = 0;
    int unregisterCalls = 0;
};

// Records every registration attempt in order, and keeps only the successful ones in live. A key
// code equal to refuseKeyCode is still recorded as an attempt but refused with nullopt, so tests
// can see the store carry on past a failed grab.
class FakeHotKeys final : public HotKeyBackend {
public:
    struct Registration {
        std::uint32_t keyCode, modifiers, id;
    };
    bool installHandler() override { ++installs; return true; }
    std::optional<Ref> registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers, std::uint32_t id) override
    {
        attempts.append({keyCode, modifiers, id});
        if (refuseKeyCode && *refuseKeyCode == keyCode)
            return std::nullopt;
        // Pre-increment makes the first ref 1, and each later grab gets the next number. QMap
        // keeps live ordered by ref, which is the order of registration; the id checks below rely
        // on this.
        live.insert(++nextRef, {keyCode, modifiers, id});
        return nextRef;
    }
    void unregisterHotKey(Ref ref) override { live.remove(ref); }

    QList<Registration> attempts;
    QMap<Ref, Registration> live;
    std::optional<std::uint32_t> refuseKeyCode;
    int installs = 0;
    Ref nextRef = 0;
};

// Each make() replaces the previous store with a new one over the same defaults and fakes, the way
// a relaunch reads what the last run saved. The fakes' counters keep running across stores, so a
// test can count calls over several launches.
struct Fixture {
    explicit Fixture(const QJsonObject& initial = {}) : defaults(initial) {}
    SettingsStore& make()
    {
        store = std::make_unique<SettingsStore>(defaults, loginItem, taskbar, hotKeys);
        return *store;
    }
    MemoryUserDefaults defaults;
    FakeLoginItem loginItem;
    RecordingTaskbarPresence taskbar;
    FakeHotKeys hotKeys;
    std::unique_ptr<SettingsStore> store;
};

// Each shortcut pairs a modifier mask, a key code and its display string. For example, 0x120000 is
// 1179648, the modifierFlags value that the raw JSON in the first test uses for kShiftCmdW.
const StoredShortcut kShiftCmdW{0x120000, 13, QStringLiteral("⇧⌘W")};
const StoredShortcut kCtrlShiftK{0x60000, 40, QStringLiteral("⌃⇧K")};
const StoredShortcut kOptF5{0x80000, 96, QStringLiteral("⌥F5")};

// Stored shortcuts live in defaults as encoded data values, so tests build their initial settings
// through the same encoder the store reads with.
QJsonValue data(const QByteArray& bytes) { return UserDefaults::encodeData(bytes); }

}  // namespace

TEST(StoredShortcut, JsonRoundTripAndBadData)
{
    EXPECT_EQ(StoredShortcut::fromJson(kShiftCmdW.toJson()), kShiftCmdW);
    // Field order does not matter, and the unknown key x is ignored rather than rejected.
    EXPECT_EQ(StoredShortcut::fromJson(R"({"keyCode":13,"displayString":"⇧⌘W","modifierFlags":1179648,"x":1})"),
              kShiftCmdW);
    // Each entry lacks displayString, has a key code of the wrong type or of 65536, -1 or 1.5, or
    // is not an object at all. fromJson must return nothing for every one.
    const char* bad[] = {
        "not json",
        R"({"keyCode":13,"modifierFlags":1179648})",
        R"({"keyCode":"13","modifierFlags":1179648,"displayString":"W"})",
        R"({"keyCode":65536,"modifierFlags":1179648,"displayString":"W"})",
        R"({"keyCode":-1,"modifierFlags":1179648,"displayString":"W"})",
        R"({"keyCode":1.5,"modifierFlags":1179648,"displayString":"W"})",
        R"([13])",
    };
    for (const char* json : bad)
        EXPECT_FALSE(StoredShortcut::fromJson(json).has_value()) << json;

    const ToolShortcuts map{{"Timer", kCtrlShiftK}, {"Comma ↔ Column", kShiftCmdW}};
    // The map survives a round trip even with a non-ASCII tool name. An empty map encodes as {},
    // and one bad entry makes the whole decode fail instead of dropping just that entry.
    EXPECT_EQ(decodeToolShortcuts(encodeToolShortcuts(map)), map);
    EXPECT_EQ(encodeToolShortcuts({}), "{}");
    EXPECT_FALSE(decodeToolShortcuts(R"({"Timer":{"keyCode":1}})").has_value());
}

TEST(StoredShortcut, ModifierSymbolsAndCarbonMask)
{
    // modifierSymbols lists its symbols in one fixed order. carbonModifiers maps each mask onto a
    // different bit layout, and the unrelated low bit 0x1 in the second case does not show up in
    // the 0x1B00 it returns.
    EXPECT_EQ(modifierSymbols(0x1E0000), QStringLiteral("⌃⌥⇧⌘"));
    EXPECT_EQ(modifierSymbols(0x120000), QStringLiteral("⇧⌘"));
    EXPECT_EQ(modifierSymbols(0), QString());
    EXPECT_EQ(carbonModifiers(0x120000), 0x300u);
    EXPECT_EQ(carbonModifiers(0x1E0000 | 0x1), 0x1B00u);
    EXPECT_EQ(carbonModifiers(0x40000), 0x1000u);
}

TEST(SettingsStore, EmptyDefaultsLoadInitialValuesAndRegisterLoginItemOnce)
{
    Fixture f;
    SettingsStore& store = f.make();
    EXPECT_TRUE(store.launchAtLogin());
    EXPECT_FALSE(store.showInDock());
    EXPECT_EQ(store.theme(), AppTheme::dark);
    EXPECT_FALSE(store.globalShortcut().has_value());
    EXPECT_TRUE(store.toolShortcuts().isEmpty());
    EXPECT_FALSE(store.isInitializing());
    EXPECT_TRUE(f.defaults.snapshot().isEmpty());  // the constructor writes nothing

    // After one turn of the event loop, start-up has made one taskbar policy call and one handler
    // install. It has also made one login-item registration, and launchAtLogin is the only key
    // written.
    testing_support::drainEvents();
    EXPECT_EQ(f.taskbar.calls, 1);
    EXPECT_FALSE(f.taskbar.isShownInTaskbar());
    EXPECT_EQ(f.hotKeys.installs, 1);
    EXPECT_TRUE(store.hotKeyRefs().isEmpty());
    EXPECT_EQ(f.loginItem.registerCalls, 1);
    EXPECT_EQ(f.defaults.snapshot(), QJsonObject({{"launchAtLogin", true}}));
}

TEST(SettingsStore, FailedFirstRegistrationIsRetriedNextLaunch)
{
    Fixture f;
    f.loginItem.failWith = QStringLiteral("No autostart folder");
    SettingsStore& store = f.make();
    testing_support::drainEvents();
    // A failed first registration reads as off, keeps the error text and stores nothing. Because
    // nothing is stored, the next launch tries to register again.
    EXPECT_FALSE(store.launchAtLogin());
    EXPECT_EQ(store.launchAtLoginError(), QStringLiteral("No autostart folder"));
    EXPECT_FALSE(f.defaults.contains("launchAtLogin"));

    f.loginItem.failWith.reset();
    // make() here acts as a relaunch over the same defaults. With the failure cleared, the second
    // registration succeeds and launchAtLogin is stored as true.
    f.make();
    testing_support::drainEvents();
    EXPECT_EQ(f.loginItem.registerCalls, 2);
    EXPECT_TRUE(f.store->launchAtLogin());
    EXPECT_FALSE(f.store->launchAtLoginError().has_value());
    EXPECT_EQ(f.defaults.boolValue("launchAtLogin"), true);

    // Once stored, later launches leave the login item alone.
    f.make();
    testing_support::drainEvents();
    EXPECT_EQ(f.loginItem.registerCalls, 2);
}

TEST(SettingsStore, TurningOffWhileNotEnabledMakesNoRequest)
{
    Fixture f({{"launchAtLogin", true}});
    SettingsStore& store = f.make();
    // Unregister is called only when the login item reports enabled. The preference is still
    // written as false either way.
    store.setLaunchAtLogin(false);
    EXPECT_EQ(f.loginItem.unregisterCalls, 0);
    EXPECT_FALSE(store.launchAtLogin());
    EXPECT_EQ(f.defaults.boolValue("launchAtLogin"), false);

    f.loginItem.currentStatus = LoginItemStatus::enabled;
    store.setLaunchAtLogin(false);
    EXPECT_EQ(f.loginItem.unregisterCalls, 1);
}

TEST(SettingsStore, LoadsStoredValuesAndIgnoresBadOnes)
{
    Fixture good({{"launchAtLogin", false},
                  {"showInDock", true},
                  {"theme", "Light"},
                  {"globalShortcut", data(kShiftCmdW.toJson())},
                  {"toolShortcuts", data(encodeToolShortcuts({{"Timer", kCtrlShiftK}}))}});
    SettingsStore& store = good.make();
    EXPECT_FALSE(store.launchAtLogin());
    EXPECT_TRUE(store.showInDock());
    EXPECT_EQ(store.theme(), AppTheme::light);
    EXPECT_EQ(store.globalShortcut(), kShiftCmdW);
    EXPECT_EQ(store.toolShortcut("Timer"), kCtrlShiftK);
    const QJsonObject before = good.defaults.snapshot();
    testing_support::drainEvents();
    EXPECT_EQ(good.defaults.snapshot(), before);  // loading writes nothing back

    const QByteArray noDisplay = R"({"keyCode":13,"modifierFlags":1179648})";
    // The theme name is case-sensitive, so "light" falls back to dark. A shortcut with no display
    // string is dropped, and unparsable tool data gives an empty map.
    Fixture bad({{"theme", "light"}, {"globalShortcut", data(noDisplay)}, {"toolShortcuts", data("[")}});
    SettingsStore& badStore = bad.make();
    EXPECT_EQ(badStore.theme(), AppTheme::dark);
    EXPECT_FALSE(badStore.globalShortcut().has_value());
    EXPECT_TRUE(badStore.toolShortcuts().isEmpty());
    EXPECT_EQ(bad.defaults.dataValue("globalShortcut"), noDisplay);  // kept until next save
}

TEST(SettingsStore, HooksSaveAndApplyEvenForEqualValuesButNotifyOnlyOnChange)
{
    Fixture f({{"launchAtLogin", true}});
    SettingsStore& store = f.make();
    testing_support::drainEvents();
    const int policyCalls = f.taskbar.calls;
    const int registrations = f.hotKeys.attempts.size();
    QSignalSpy dock(&store, &SettingsStore::showInDockChanged);
    QSignalSpy tools(&store, &SettingsStore::toolShortcutsChanged);

    // Setting showInDock to the value it already has emits no signal, but it still saves the value
    // and reapplies the taskbar policy.
    store.setShowInDock(false);
    testing_support::drainEvents();
    EXPECT_EQ(dock.count(), 0);
    EXPECT_EQ(f.defaults.boolValue("showInDock"), false);
    EXPECT_EQ(f.taskbar.calls, policyCalls + 1);

    // The two calls are identical, so only the first emits toolShortcutsChanged.
    store.setToolShortcuts({{"Timer", kCtrlShiftK}});
    store.setToolShortcuts({{"Timer", kCtrlShiftK}});
    EXPECT_EQ(tools.count(), 1);
    EXPECT_EQ(f.hotKeys.attempts.size(), registrations + 2);  // registered again each time

    store.setTheme(AppTheme::light);
    EXPECT_EQ(f.defaults.stringValue("theme"), "Light");

    store.setGlobalShortcut(kShiftCmdW);
    EXPECT_EQ(StoredShortcut::fromJson(*f.defaults.dataValue("globalShortcut")), kShiftCmdW);
    // Clearing the global shortcut removes its key altogether. Clearing the last tool shortcut
    // instead stores the empty map {}.
    store.setGlobalShortcut(std::nullopt);
    EXPECT_FALSE(f.defaults.contains("globalShortcut"));
    store.setToolShortcut("Timer", std::nullopt);
    EXPECT_EQ(f.defaults.dataValue("toolShortcuts"), "{}");
}

TEST(SettingsStore, HotKeyIdsHandlersAndNotifications)
{
    Fixture f({{"launchAtLogin", true}});
    SettingsStore& store = f.make();
    testing_support::drainEvents();
    QList<QPair<QString, QVariantMap>> posted;
    QObject context;
    for (const QString& name : {Notifications::globalShortcut, Notifications::toolShortcut})
        NotificationCenter::defaultCenter().addObserver(name, &context, [&posted, name](const QVariantMap& info) {
            posted.append({name, info});
        });

    // The global shortcut is set second here but still gets id 1, with the tools after it. The
    // lowest ref in live is therefore the global grab: key code 13 with 0x300, which is what
    // carbonModifiers gives for kShiftCmdW's 0x120000.
    store.setToolShortcuts({{"Timer", kCtrlShiftK}, {"Zzz Unknown", kOptF5}});
    store.setGlobalShortcut(kShiftCmdW);
    ASSERT_EQ(f.hotKeys.live.size(), 3);
    QList<std::uint32_t> ids;
    for (const auto& r : f.hotKeys.live)
        ids.append(r.id);
    EXPECT_EQ(ids, QList<std::uint32_t>({1, 2, 3}));
    EXPECT_EQ(f.hotKeys.live.first().modifiers, 0x300u);
    EXPECT_EQ(f.hotKeys.live.first().keyCode, 13u);

    // Id 4 has no registration, so four presses post only three notifications. The global one
    // carries an empty info map, and each tool notification names its tool under toolName.
    for (std::uint32_t id : {1u, 2u, 3u, 4u})
        emit f.hotKeys.pressed(id);
    testing_support::drainEvents();
    ASSERT_EQ(posted.size(), 3);
    EXPECT_EQ(posted[0].first, Notifications::globalShortcut);
    EXPECT_TRUE(posted[0].second.isEmpty());
    EXPECT_EQ(posted[1].second.value("toolName").toString(), "Timer");
    EXPECT_EQ(posted[2].second.value("toolName").toString(), "Zzz Unknown");

    // A refused application-wide shortcut still takes id 1; tools start at 2.
    f.hotKeys.refuseKeyCode = 13;
    // registerHotKeys grabs everything again from scratch. The refused global shortcut is left out
    // of both hotKeyIds and live.
    store.registerHotKeys();
    EXPECT_EQ(store.hotKeyIds().size(), 2);
    EXPECT_FALSE(store.hotKeyIds().contains(1));
    EXPECT_EQ(f.hotKeys.live.size(), 2);

    // Without it, the first tool has id 1.
    store.setGlobalShortcut(std::nullopt);
    EXPECT_TRUE(store.hotKeyIds().contains(1));

    // An empty tool map with no global shortcut releases every grab. The handler installed at
    // start-up is never installed a second time.
    store.setToolShortcuts({});
    EXPECT_TRUE(store.hotKeyRefs().isEmpty());
    EXPECT_TRUE(store.hotKeyIds().isEmpty());
    EXPECT_TRUE(f.hotKeys.live.isEmpty());
    EXPECT_EQ(f.hotKeys.installs, 1);
}

TEST(SettingsStore, SuspendedHotKeysAreLetGoUntilTheLastResume)
{
    Fixture f({{"launchAtLogin", true}});
    SettingsStore& store = f.make();
    testing_support::drainEvents();
    store.setGlobalShortcut(kShiftCmdW);
    ASSERT_EQ(f.hotKeys.live.size(), 1);

    // Suspends nest like a counter. Two suspends need two resumes, and only the last resume grabs
    // again, including the shortcut stored while suspended.
    store.suspendHotKeys();
    store.suspendHotKeys();
    EXPECT_TRUE(f.hotKeys.live.isEmpty());
    // A shortcut recorded meanwhile is stored, but grabbed only once recording is over.
    store.setToolShortcut(QStringLiteral("Timer"), kCtrlShiftK);
    EXPECT_TRUE(f.hotKeys.live.isEmpty());
    EXPECT_TRUE(store.hotKeyIds().isEmpty());
    store.resumeHotKeys();
    EXPECT_TRUE(f.hotKeys.live.isEmpty());
    store.resumeHotKeys();
    EXPECT_EQ(f.hotKeys.live.size(), 2);
    EXPECT_EQ(store.hotKeyIds().size(), 2);
    // An unmatched resume changes nothing.
    store.resumeHotKeys();
    EXPECT_EQ(f.hotKeys.live.size(), 2);
    // One suspend is enough to release again, which shows that the unmatched resume did not push
    // the count below zero.
    store.suspendHotKeys();
    EXPECT_TRUE(f.hotKeys.live.isEmpty());
}

TEST(SettingsStore, ClearAllToolHistoryRemovesDragTipAndPosts)
{
    Fixture f({{"launchAtLogin", true}, {"hideFavoriteDragTip", true}});
    SettingsStore& store = f.make();
    int cleared = 0;
    QObject context;
    NotificationCenter::defaultCenter().addObserver(Notifications::clearAllToolHistory, &context,
                                                    [&](const QVariantMap&) { ++cleared; });
    // The drag-tip key is removed rather than set to false. Each call posts the notification
    // again, even when there is nothing left to remove.
    store.clearAllToolHistory();
    EXPECT_FALSE(f.defaults.contains("hideFavoriteDragTip"));
    store.clearAllToolHistory();
    EXPECT_EQ(cleared, 2);
}

TEST(SettingsStore, UnreadableSettingsLeaveTheLoginItemAsItIs)
{
    // Settings that are there but cannot be read (an I/O error on this link) may well say "off".
    QTemporaryDir dir;
    const QString path = dir.filePath("defaults.json");
    // The link makes the settings file present but unreadable, so FileUserDefaults will not save
    // changes.
    ASSERT_TRUE(QFile::link("/proc/self/mem", path));
    FileUserDefaults defaults(path);
    ASSERT_FALSE(defaults.savesChanges());
    // For both statuses, the store makes no registration, leaves the status as it was, and reports
    // what it finds rather than the first-launch default of on.
    for (const LoginItemStatus status : {LoginItemStatus::notRegistered, LoginItemStatus::enabled}) {
        FakeLoginItem loginItem;
        loginItem.currentStatus = status;
        RecordingTaskbarPresence taskbar;
        FakeHotKeys hotKeys;
        SettingsStore store(defaults, loginItem, taskbar, hotKeys);
        testing_support::drainEvents();
        EXPECT_EQ(loginItem.registerCalls, 0);
        EXPECT_EQ(loginItem.currentStatus, status);
        EXPECT_EQ(store.launchAtLogin(), status == LoginItemStatus::enabled);
    }
}
