#pragma once

#include "app/SettingsStore.h"
#include "catalog/Tool.h"
#include "settings/Card.h"
#include "settings/SectionContainer.h"

#include <functional>

class AppState;
class KeyRecorderField;
class QToolButton;

// A recorder and its clear button, bound to one shortcut setting.
class ShortcutControls : public QWidget {
    Q_OBJECT
public:
    using Read = std::function<std::optional<StoredShortcut>()>;
    using Write = std::function<void(const std::optional<StoredShortcut>&)>;

    ShortcutControls(Read read, Write write, QWidget* parent = nullptr);
    // Shows the setting as it is now.
    void refresh();

    KeyRecorderField* recorder() const { return m_recorder; }
    QToolButton* clearButton() const { return m_clear; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void renderClearIcon();
    Read m_read;
    Write m_write;
    KeyRecorderField* m_recorder = nullptr;
    QToolButton* m_clear = nullptr;
};

// The global shortcuts: the application-wide one and one per tool, favourites first, then every tool
// of the catalog by category.
class KeyboardSettingsView : public SectionContainer {
    Q_OBJECT
public:
    using ToolGroup = QPair<ToolCategory, QList<Tool>>;

    KeyboardSettingsView(SettingsStore& settings, AppState& appState, QWidget* parent = nullptr);

    // The categories in the pane's order (text, math, developer, images, colors, clock, random,
    // files), each with its catalog tools; categories without tools are left out.
    static QList<ToolGroup> groupedTools();

    ShortcutControls* globalControls() const { return m_globalControls; }
    // Every row's controls for the tool (its favourites row, then its category row).
    QList<ShortcutControls*> toolControls(const QString& toolName) const;
    // The per-tool card, its group headers and rows in order, for inspection.
    Card* perToolCard() const { return m_perToolCard; }
    QLabel* unavailableNote() const { return m_unavailable; }

private:
    void rebuildPerToolCard();
    void suspendHotKeysWhileRecording(ShortcutControls* controls);
    void refreshShortcuts();
    QWidget* toolRow(const Tool& tool, bool firstInGroup);

    SettingsStore& m_settings;
    AppState& m_appState;
    ShortcutControls* m_globalControls = nullptr;
    Card* m_perToolCard = nullptr;
    QLabel* m_unavailable = nullptr;
    QList<QPair<QString, ShortcutControls*>> m_toolControls;
};
