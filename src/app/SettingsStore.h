#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/HotKeyBackend.h"

class UserDefaults;
class LoginItemService;
class TaskbarPresence;

enum class AppTheme { light, dark };

namespace AppThemes {
const QList<AppTheme>& allCases();
QString rawValue(AppTheme theme);
std::optional<AppTheme> fromRawValue(const QString& text);
}  // namespace AppThemes

// Modifier bits as stored with a shortcut.
namespace ModifierFlags {
constexpr std::int64_t shift = 0x20000;
constexpr std::int64_t control = 0x40000;
constexpr std::int64_t option = 0x80000;
constexpr std::int64_t command = 0x100000;
constexpr std::int64_t mask = 0x1E0000;
}  // namespace ModifierFlags

struct StoredShortcut {
    std::int64_t modifierFlags = 0;
    std::uint16_t keyCode = 0;
    QString displayString;

    friend bool operator==(const StoredShortcut&, const StoredShortcut&) = default;

    QByteArray toJson() const;
    static std::optional<StoredShortcut> fromJson(const QByteArray& json);
};

// Control, Option, Shift, Command: "⌃⌥⇧⌘" for those that are set, in that order.
QString modifierSymbols(std::int64_t modifierFlags);

// The Carbon-style modifier mask of a shortcut's modifier bits.
std::uint32_t carbonModifiers(std::int64_t modifierFlags);

// Per-tool shortcuts keyed by tool name. Iteration follows the names' order.
using ToolShortcuts = QMap<QString, StoredShortcut>;
QByteArray encodeToolShortcuts(const ToolShortcuts& shortcuts);
std::optional<ToolShortcuts> decodeToolShortcuts(const QByteArray& json);

// The program's settings: loaded once, saved at every change, applied to the system (taskbar
// presence, login item, hot keys).
class SettingsStore : public QObject {
    Q_OBJECT
public:
    static inline const QString launchAtLoginKey = QStringLiteral("launchAtLogin");
    static inline const QString showInDockKey = QStringLiteral("showInDock");
    static inline const QString themeKey = QStringLiteral("theme");
    static inline const QString globalShortcutKey = QStringLiteral("globalShortcut");
    static inline const QString toolShortcutsKey = QStringLiteral("toolShortcuts");
    static inline const QString hideFavoriteDragTipKey = QStringLiteral("hideFavoriteDragTip");

    SettingsStore(UserDefaults& defaults, LoginItemService& loginItem, TaskbarPresence& taskbar,
                  HotKeyBackend& hotKeys, QObject* parent = nullptr);

    // Whether the user asked never to see the favourites' drag tip again.
    bool hidesFavoriteDragTip() const;
    void setHidesFavoriteDragTip();

    bool launchAtLogin() const { return m_launchAtLogin; }
    // Only changes what is shown; saving and registering belong to setLaunchAtLogin.
    void assignLaunchAtLogin(bool value);
    const std::optional<QString>& launchAtLoginError() const { return m_launchAtLoginError; }
    void setLaunchAtLogin(bool enabled);

    bool showInDock() const { return m_showInDock; }
    void setShowInDock(bool value);

    AppTheme theme() const { return m_theme; }
    void setTheme(AppTheme theme);

    const std::optional<StoredShortcut>& globalShortcut() const { return m_globalShortcut; }
    void setGlobalShortcut(const std::optional<StoredShortcut>& shortcut);

    const ToolShortcuts& toolShortcuts() const { return m_toolShortcuts; }
    void setToolShortcuts(const ToolShortcuts& shortcuts);
    std::optional<StoredShortcut> toolShortcut(const QString& toolName) const;
    void setToolShortcut(const QString& toolName, const std::optional<StoredShortcut>& shortcut);

    const QList<HotKeyBackend::Ref>& hotKeyRefs() const { return m_hotKeyRefs; }
    bool isInitializing() const { return m_isInitializing; }

    void applyActivationPolicy();
    void saveGlobalShortcut();
    void saveToolShortcuts();
    void registerHotKeys();
    // While a shortcut is being recorded the global grabs are let go, so a combination this program
    // already holds reaches the recorder instead of running its action. Calls nest.
    void suspendHotKeys();
    void resumeHotKeys();
    bool hotKeysSuspended() const { return m_hotKeySuspensions > 0; }
    void clearAllToolHistory();

    // The ids that currently have an action, for inspection.
    QList<std::uint32_t> hotKeyIds() const { return m_hotKeyHandlers.keys(); }
    // Runs the action registered under `id`; an id without one does nothing.
    void runHotKeyHandler(std::uint32_t id);
    HotKeyBackend& hotKeyBackend() const { return m_hotKeys; }

signals:
    void launchAtLoginChanged();
    void launchAtLoginErrorChanged();
    void showInDockChanged();
    void themeChanged();
    void globalShortcutChanged();
    void toolShortcutsChanged();
    void hotKeyRefsChanged();

private:
    void setLaunchAtLoginError(const std::optional<QString>& error);
    void setHotKeyRefs(const QList<HotKeyBackend::Ref>& refs);

    UserDefaults& m_defaults;
    LoginItemService& m_loginItem;
    TaskbarPresence& m_taskbar;
    HotKeyBackend& m_hotKeys;

    bool m_launchAtLogin = true;
    std::optional<QString> m_launchAtLoginError;
    bool m_showInDock = false;
    AppTheme m_theme = AppTheme::dark;
    std::optional<StoredShortcut> m_globalShortcut;
    ToolShortcuts m_toolShortcuts;
    QList<HotKeyBackend::Ref> m_hotKeyRefs;
    bool m_isInitializing = true;
    int m_hotKeySuspensions = 0;

    QHash<std::uint32_t, std::function<void()>> m_hotKeyHandlers;
    bool m_handlerInstalled = false;
};
