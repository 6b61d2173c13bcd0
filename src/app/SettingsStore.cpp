/*
 * Holds the user's settings: launch at login, taskbar presence, theme, a global shortcut and
 * per-tool shortcuts. It loads them from the preferences on construction and writes each later
 * change back, storing shortcuts as compact JSON. While loading is under way, the setters only
 * assign and signal. Hot-key registration and the taskbar policy run afterwards from the event
 * loop. Every shortcut change, and the start or end of a suspension, rebuilds the hot keys from
 * scratch. Each registered id maps to a handler that posts a notification when the backend reports
 * a press.
 */
#include "app/SettingsStore.h"

#include "platform/LoginItem.h"
#include "platform/NotificationCenter.h"
#include "platform/TaskbarPresence.h"
#include "platform/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cmath>

namespace AppThemes {

const QList<AppTheme>& allCases()
{
    static const QList<AppTheme> cases = {AppTheme::light, AppTheme::dark};
    return cases;
}

QString rawValue(AppTheme theme) { return theme == AppTheme::light ? QStringLiteral("Light") : QStringLiteral("Dark"); }

// Matches "Light" or "Dark" exactly, case included; any other text gives nothing, and the
// constructor then keeps its current theme.
std::optional<AppTheme> fromRawValue(const QString& text)
{
    for (AppTheme theme : allCases())
        if (rawValue(theme) == text)
            return theme;
    return std::nullopt;
}

}  // namespace AppThemes

namespace {

// JSON numbers arrive as doubles, so a member counts as an integer only when it is finite, whole
// and within ±9.2e18, just inside the int64 range. A value such as 3.5, or a string, gives
// nothing.
std::optional<std::int64_t> integerMember(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::floor(number) != number || number < -9.2e18 || number > 9.2e18)
        return std::nullopt;
    return value.toInteger();
}

// The flags are written as a 64-bit integer and the key code is widened to int; integerMember
// reads both back.
QJsonObject shortcutObject(const StoredShortcut& shortcut)
{
    return QJsonObject{{QStringLiteral("modifierFlags"), qint64(shortcut.modifierFlags)},
                       {QStringLiteral("keyCode"), int(shortcut.keyCode)},
                       {QStringLiteral("displayString"), shortcut.displayString}};
}

std::optional<StoredShortcut> shortcutFromObject(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto flags = integerMember(object, QStringLiteral("modifierFlags"));
    const auto keyCode = integerMember(object, QStringLiteral("keyCode"));
    const QJsonValue display = object.value(QStringLiteral("displayString"));
    // The entry is refused unless both numbers are whole, the key code fits in 16 bits (0 to
    // 65535) and the display text is a string. Extra members are ignored.
    if (!flags || !keyCode || *keyCode < 0 || *keyCode > 0xFFFF || !display.isString())
        return std::nullopt;
    return StoredShortcut{*flags, static_cast<std::uint16_t>(*keyCode), display.toString()};
}

std::optional<QJsonValue> parseJson(const QByteArray& json)
{
    QJsonParseError error{};
    // Wrapping lets a document whose top level is not an object or array still parse.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + json + "]", &error);
    // The size check refuses text such as 1,2, which the brackets would turn into two elements.
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        return std::nullopt;
    return doc.array().first();
}

}  // namespace

QByteArray StoredShortcut::toJson() const { return QJsonDocument(shortcutObject(*this)).toJson(QJsonDocument::Compact); }

std::optional<StoredShortcut> StoredShortcut::fromJson(const QByteArray& json)
{
    auto value = parseJson(json);
    if (!value)
        return std::nullopt;
    return shortcutFromObject(*value);
}

QByteArray encodeToolShortcuts(const ToolShortcuts& shortcuts)
{
    QJsonObject object;
    for (auto it = shortcuts.begin(); it != shortcuts.end(); ++it)
        object.insert(it.key(), shortcutObject(it.value()));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// One malformed entry rejects the whole map, so the constructor keeps no tool shortcuts at all
// rather than a partial set.
std::optional<ToolShortcuts> decodeToolShortcuts(const QByteArray& json)
{
    auto value = parseJson(json);
    if (!value || !value->isObject())
        return std::nullopt;
    const QJsonObject object = value->toObject();
    ToolShortcuts shortcuts;
    for (auto it = object.begin(); it != object.end(); ++it) {
        auto shortcut = shortcutFromObject(it.value());
        if (!shortcut)
            return std::nullopt;
        shortcuts.insert(it.key(), *shortcut);
    }
    return shortcuts;
}

// Appends the symbols in the fixed order control, option, shift, command, whatever the bit order;
// flags with none of the four give an empty text.
QString modifierSymbols(std::int64_t flags)
{
    QString text;
    if (flags & ModifierFlags::control)
        text += QChar(0x2303);
    if (flags & ModifierFlags::option)
        text += QChar(0x2325);
    if (flags & ModifierFlags::shift)
        text += QChar(0x21E7);
    if (flags & ModifierFlags::command)
        text += QChar(0x2318);
    return text;
}

// Each flag present adds its backend constant once, so the mask is the sum of the constants for
// the flags that are set.
std::uint32_t carbonModifiers(std::int64_t flags)
{
    std::uint32_t mask = 0;
    if (flags & ModifierFlags::command)
        mask += HotKeyBackend::cmdKey;
    if (flags & ModifierFlags::option)
        mask += HotKeyBackend::optionKey;
    if (flags & ModifierFlags::control)
        mask += HotKeyBackend::controlKey;
    if (flags & ModifierFlags::shift)
        mask += HotKeyBackend::shiftKey;
    return mask;
}

SettingsStore::SettingsStore(UserDefaults& defaults, LoginItemService& loginItem, TaskbarPresence& taskbar,
                             HotKeyBackend& hotKeys, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_loginItem(loginItem), m_taskbar(taskbar), m_hotKeys(hotKeys)
{
    // A value is taken only when the key is present. A missing key is handled further down as a
    // launch that has never registered.
    if (auto value = defaults.boolValue(launchAtLoginKey); value && defaults.contains(launchAtLoginKey))
        assignLaunchAtLogin(*value);
    if (auto value = defaults.boolValue(showInDockKey))
        setShowInDock(*value);
    if (auto text = defaults.stringValue(themeKey))
        if (auto theme = AppThemes::fromRawValue(*text))
            setTheme(*theme);
    if (auto data = defaults.dataValue(globalShortcutKey))
        if (auto shortcut = StoredShortcut::fromJson(*data))
            setGlobalShortcut(*shortcut);
    if (auto data = defaults.dataValue(toolShortcutsKey))
        if (auto shortcuts = decodeToolShortcuts(*data))
            setToolShortcuts(*shortcuts);
    // The setters called above only assigned and signalled; from here on they also store the value
    // and re-register the hot keys.
    m_isInitializing = false;

    // Queued, so a press runs its handler later from the event loop rather than during the
    // backend's emit.
    connect(&m_hotKeys, &HotKeyBackend::pressed, this,
            [this](std::uint32_t id) { runHotKeyHandler(id); }, Qt::QueuedConnection);

    // Both calls wait for the first turn of the event loop, after construction has returned.
    // registerHotKeys then installs the handler and registers the loaded shortcuts.
    QTimer::singleShot(0, this, [this] { applyActivationPolicy(); });
    QTimer::singleShot(0, this, [this] { registerHotKeys(); });
    // While the stored settings cannot be read, the user's own choice is unknown, not absent: the login
    // item is shown as it is and left alone.
    if (!defaults.savesChanges()) {
        assignLaunchAtLogin(m_loginItem.status() == LoginItemStatus::enabled);
    } else if (!defaults.contains(launchAtLoginKey)) {
        // Until a registration has succeeded once, every launch asks for it again; it writes the whole
        // entry.
        QTimer::singleShot(0, this, [this] { setLaunchAtLogin(true); });
        return;
    }
    // An entry an older copy of the program wrote (a build that has since moved, another install) would
    // start that one at login: it starts this one from now on.
    if (m_launchAtLogin)
        m_loginItem.refreshItem();
}

// Changes only the state shown in the interface, without touching the login item or the
// preferences.
void SettingsStore::assignLaunchAtLogin(bool value)
{
    if (m_launchAtLogin == value)
        return;
    m_launchAtLogin = value;
    emit launchAtLoginChanged();
}

void SettingsStore::setLaunchAtLoginError(const std::optional<QString>& error)
{
    if (m_launchAtLoginError == error)
        return;
    m_launchAtLoginError = error;
    emit launchAtLoginErrorChanged();
}

// On failure, the shown state goes back to the opposite of the request, the error is kept and
// nothing is stored. On success, the choice is stored. Disabling calls unregister only when the
// item is currently enabled, so turning off an item that is not there simply succeeds.
void SettingsStore::setLaunchAtLogin(bool enabled)
{
    // Clears an earlier failure first, so a new attempt does not show the old message.
    setLaunchAtLoginError(std::nullopt);
    std::optional<QString> error;
    if (enabled)
        error = m_loginItem.registerItem();
    else if (m_loginItem.status() == LoginItemStatus::enabled)
        error = m_loginItem.unregisterItem();
    if (error) {
        assignLaunchAtLogin(!enabled);
        setLaunchAtLoginError(*error);
        return;
    }
    assignLaunchAtLogin(enabled);
    m_defaults.setBool(launchAtLoginKey, enabled);
}

// The signal fires only when the value changes. Once loading is over, though, every call stores
// the value and schedules the taskbar policy again.
void SettingsStore::setShowInDock(bool value)
{
    if (m_showInDock != value) {
        m_showInDock = value;
        emit showInDockChanged();
    }
    if (m_isInitializing)
        return;
    m_defaults.setBool(showInDockKey, value);
    QTimer::singleShot(0, this, [this] { applyActivationPolicy(); });
}

void SettingsStore::setTheme(AppTheme theme)
{
    if (m_theme != theme) {
        m_theme = theme;
        emit themeChanged();
    }
    if (m_isInitializing)
        return;
    m_defaults.setString(themeKey, AppThemes::rawValue(theme));
}

// After loading, every call saves and re-registers, even when the shortcut is unchanged.
void SettingsStore::setGlobalShortcut(const std::optional<StoredShortcut>& shortcut)
{
    if (m_globalShortcut != shortcut) {
        m_globalShortcut = shortcut;
        emit globalShortcutChanged();
    }
    if (m_isInitializing)
        return;
    saveGlobalShortcut();
    registerHotKeys();
}

void SettingsStore::setToolShortcuts(const ToolShortcuts& shortcuts)
{
    if (m_toolShortcuts != shortcuts) {
        m_toolShortcuts = shortcuts;
        emit toolShortcutsChanged();
    }
    if (m_isInitializing)
        return;
    saveToolShortcuts();
    registerHotKeys();
}

std::optional<StoredShortcut> SettingsStore::toolShortcut(const QString& toolName) const
{
    auto it = m_toolShortcuts.constFind(toolName);
    if (it == m_toolShortcuts.constEnd())
        return std::nullopt;
    return *it;
}

// Works on a copy so that setToolShortcuts can compare the old map with the new one and signal
// only on a real change; nullopt removes the tool's entry.
void SettingsStore::setToolShortcut(const QString& toolName, const std::optional<StoredShortcut>& shortcut)
{
    ToolShortcuts map = m_toolShortcuts;
    if (shortcut)
        map.insert(toolName, *shortcut);
    else
        map.remove(toolName);
    setToolShortcuts(map);
}

void SettingsStore::applyActivationPolicy() { m_taskbar.setShownInTaskbar(m_showInDock); }

void SettingsStore::saveGlobalShortcut()
{
    // With no shortcut the key is removed rather than stored empty, so the next load finds nothing
    // and keeps none.
    if (m_globalShortcut)
        m_defaults.setData(globalShortcutKey, m_globalShortcut->toJson());
    else
        m_defaults.remove(globalShortcutKey);
}

void SettingsStore::saveToolShortcuts() { m_defaults.setData(toolShortcutsKey, encodeToolShortcuts(m_toolShortcuts)); }

void SettingsStore::setHotKeyRefs(const QList<HotKeyBackend::Ref>& refs)
{
    if (m_hotKeyRefs == refs)
        return;
    m_hotKeyRefs = refs;
    emit hotKeyRefsChanged();
}

// Unregisters every current ref and drops all handlers first, so each call rebuilds the whole set;
// while suspended, it stops there with an empty ref list. Id 1 belongs to the global shortcut when
// one is set, and tool shortcuts follow in map order. A failed registration leaves its id unused
// and without a handler, but the counter still moves on. Example: a global shortcut plus tools a
// and b give ids 1, 2 and 3.
void SettingsStore::registerHotKeys()
{
    for (HotKeyBackend::Ref ref : std::as_const(m_hotKeyRefs))
        m_hotKeys.unregisterHotKey(ref);
    QList<HotKeyBackend::Ref> refs;
    m_hotKeyHandlers.clear();
    // Installing is retried on each call until it succeeds once, then never repeated.
    if (!m_handlerInstalled)
        m_handlerInstalled = m_hotKeys.installHandler();
    if (m_hotKeySuspensions > 0) {
        setHotKeyRefs(refs);
        return;
    }

    std::uint32_t nextId = 1;
    if (m_globalShortcut) {
        if (auto ref = m_hotKeys.registerHotKey(m_globalShortcut->keyCode,
                                                carbonModifiers(m_globalShortcut->modifierFlags), 1)) {
            refs.append(*ref);
            m_hotKeyHandlers.insert(1, [] { NotificationCenter::defaultCenter().post(Notifications::globalShortcut); });
        }
        nextId = 2;
    }
    for (auto it = m_toolShortcuts.cbegin(); it != m_toolShortcuts.cend(); ++it, ++nextId) {
        auto ref = m_hotKeys.registerHotKey(it.value().keyCode, carbonModifiers(it.value().modifierFlags), nextId);
        if (!ref)
            continue;
        refs.append(*ref);
        // The name is copied into the handler, so it stays valid after this iteration.
        const QString toolName = it.key();
        m_hotKeyHandlers.insert(nextId, [toolName] {
            NotificationCenter::defaultCenter().post(Notifications::toolShortcut,
                                                     {{Notifications::toolNameKey, toolName}});
        });
    }
    setHotKeyRefs(refs);
}

// Suspensions nest: only the first suspend clears the hot keys, and only the matching last resume
// brings them back. For example, suspend, suspend, resume leaves them off, and an extra resume is
// ignored.
void SettingsStore::suspendHotKeys()
{
    if (m_hotKeySuspensions++ == 0)
        registerHotKeys();
}

void SettingsStore::resumeHotKeys()
{
    if (m_hotKeySuspensions == 0)
        return;
    if (--m_hotKeySuspensions == 0)
        registerHotKeys();
}

// An id with no handler, such as a queued press that arrives after a rebuild dropped it, does
// nothing.
void SettingsStore::runHotKeyHandler(std::uint32_t id)
{
    auto it = m_hotKeyHandlers.constFind(id);
    if (it != m_hotKeyHandlers.constEnd())
        (*it)();
}

// Besides posting the notification, this forgets that the drag tip was hidden, so the tip shows
// again.
void SettingsStore::clearAllToolHistory()
{
    m_defaults.remove(hideFavoriteDragTipKey);
    NotificationCenter::defaultCenter().post(Notifications::clearAllToolHistory);
}

// A missing entry reads as not hidden.
bool SettingsStore::hidesFavoriteDragTip() const { return m_defaults.boolValue(hideFavoriteDragTipKey).value_or(false); }

void SettingsStore::setHidesFavoriteDragTip() { m_defaults.setBool(hideFavoriteDragTipKey, true); }
