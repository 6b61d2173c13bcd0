/*
 * Builds the keyboard-shortcuts pane. It has one ShortcutControls for the application-wide
 * shortcut and one for each tool row, and each is bound to a SettingsStore entry through a read
 * callback and a write callback. An edit goes from a recorder or a clear button into its write
 * callback. The store's change signals then call refreshShortcuts, which reads every control's
 * value back. The per-tool card is torn down and rebuilt whenever the favourites change, and
 * m_toolControls is emptied and refilled with it, so it lists exactly the controls that are
 * currently in the card.
 */
#include "settings/KeyboardSettingsView.h"
#include "toolkit/Divider.h"

#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolScreen.h"

#include "app/AppState.h"
#include "platform/HotKeyBackend.h"
#include "theme/Style.h"
#include "platform/Icons.h"
#include "settings/KeyRecorderField.h"
#include "settings/SettingsRow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

// Each write goes straight out through m_write, and the clear button writes nullopt. The clear
// button's enabled state and the recorder's shown shortcut follow the setting only through
// refresh().
ShortcutControls::ShortcutControls(Read read, Write write, QWidget* parent)
    : QWidget(parent), m_read(std::move(read)), m_write(std::move(write))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_recorder = new KeyRecorderField(this);
    row->addWidget(m_recorder, 0, Qt::AlignVCenter);
    m_clear = new QToolButton(this);
    m_clear->setAutoRaise(true);
    m_clear->setToolTip(QStringLiteral("Clear Shortcut"));
    m_clear->setAccessibleName(QStringLiteral("Clear Shortcut"));
    m_clear->setIconSize(QSize(14, 14));
    m_clear->setFocusPolicy(Qt::StrongFocus);
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 2px; }"));
    row->addWidget(m_clear, 0, Qt::AlignVCenter);

    // Neither connection updates the controls itself. In this pane, the store's change signal is
    // what calls refresh() afterwards.
    connect(m_recorder, &KeyRecorderField::shortcutChanged, this,
            [this](const std::optional<StoredShortcut>& shortcut) { m_write(shortcut); });
    connect(m_clear, &QToolButton::clicked, this, [this] { m_write(std::nullopt); });
    // Syncs once at construction, so the recorder and the enabled state of the clear button match
    // the stored value before the first show.
    refresh();
}

// Reads the setting once and applies it to both children. The icon is rendered after setEnabled
// because its colour depends on the enabled state.
void ShortcutControls::refresh()
{
    const auto shortcut = m_read();
    m_recorder->setCurrentShortcut(shortcut);
    m_clear->setEnabled(shortcut.has_value());
    renderClearIcon();
}

void ShortcutControls::changeEvent(QEvent* event)
{
    // The palette's secondary colour is baked into the icon pixmap, so a theme change needs a
    // fresh render.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        renderClearIcon();
}

void ShortcutControls::renderClearIcon()
{
    const QColor secondary = Palette::of(this).secondary;
    const QColor color = m_clear->isEnabled() ? secondary : Palette::faded(secondary, 0.3);
    // Rendered at the widget's device pixel ratio, so the 14 px glyph stays sharp on high-density
    // screens.
    const QPixmap pixmap = Icons::pixmap("xmark.circle.fill", 14, color, Icons::Weight::regular, devicePixelRatioF());
    QIcon icon;
    // The disabled look is ours (dimmed secondary), not the style's.
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Disabled);
    m_clear->setIcon(icon);
}

// Uses 20 px spacing between the Global and Per-Tool sections. Order matters here:
// rebuildPerToolCard needs m_perToolCard, and showAvailability needs m_unavailable, so both are
// created before those calls.
KeyboardSettingsView::KeyboardSettingsView(SettingsStore& settings, AppState& appState, QWidget* parent)
    : SectionContainer(QStringLiteral("Keyboard Shortcuts"), 20, parent), m_settings(settings), m_appState(appState)
{
    // Global section.
    auto* global = new QWidget(content());
    auto* globalStack = new QVBoxLayout(global);
    globalStack->setContentsMargins(0, 0, 0, 0);
    globalStack->setSpacing(8);
    globalStack->addWidget(sectionCaption(QStringLiteral("Global")));
    // The row of the other panes: in a narrow window its second line wraps instead of running under
    // the recorder.
    auto* globalCard = new Card(16, 0, 0);
    m_globalControls = new ShortcutControls([this] { return m_settings.globalShortcut(); },
                                            [this](const auto& shortcut) { m_settings.setGlobalShortcut(shortcut); });
    m_globalControls->recorder()->setAccessibleDescription(QStringLiteral("Shortcut for Open / Close App"));
    // The global recorder suspends the store's hot keys while it records, the same way the tool
    // rows do.
    suspendHotKeysWhileRecording(m_globalControls);
    globalCard->stack()->addWidget(new SettingsRow(QStringLiteral("Open / Close App"),
                                                   QStringLiteral("Bring Farrowby to front from anywhere"), m_globalControls));
    globalStack->addWidget(globalCard);
    globalStack->addWidget(footnote(QStringLiteral("Global shortcuts work system-wide without any special permissions.")));
    // Kept as a member so that later availability changes can show or hide it.
    m_unavailable = footnote(QStringLiteral("Global shortcuts are not available in this session."));
    globalStack->addWidget(m_unavailable);
    contentLayout()->addWidget(global);

    // Per-tool section.
    auto* perTool = new QWidget(content());
    auto* perToolStack = new QVBoxLayout(perTool);
    perToolStack->setContentsMargins(0, 0, 0, 0);
    perToolStack->setSpacing(8);
    perToolStack->addWidget(sectionCaption(QStringLiteral("Per-Tool")));
    m_perToolCard = new Card(0, 0, 0);
    perToolStack->addWidget(m_perToolCard);
    perToolStack->addWidget(footnote(
        QStringLiteral("Click a field to record a new shortcut. Press Escape to cancel. Use the \u2715 button to clear.")));
    contentLayout()->addWidget(perTool);

    rebuildPerToolCard();

    HotKeyBackend& backend = settings.hotKeyBackend();
    // Runs once now and again on every availabilityChanged, so the note is visible exactly while
    // the backend reports that it is unavailable.
    auto showAvailability = [this, &backend] { m_unavailable->setVisible(!backend.isAvailable()); };
    connect(&backend, &HotKeyBackend::availabilityChanged, this, showAvailability);
    showAvailability();
    // Both store signals call the same refresh. It re-reads every control, including the global
    // one, and does not rebuild rows.
    connect(&settings, &SettingsStore::globalShortcutChanged, this, &KeyboardSettingsView::refreshShortcuts);
    connect(&settings, &SettingsStore::toolShortcutsChanged, this, &KeyboardSettingsView::refreshShortcuts);
    // A change to the favourites adds or removes rows, not just values, so the whole card is
    // rebuilt.
    connect(&appState, &AppState::favoriteNamesChanged, this, &KeyboardSettingsView::rebuildPerToolCard);
}

// Walks the fixed category order and scans the whole catalog for each category, keeping catalog
// order within a category. For example, if no tool has category clock, the result has seven
// groups. A tool whose category is not in the order appears in no group.
QList<KeyboardSettingsView::ToolGroup> KeyboardSettingsView::groupedTools()
{
    static const ToolCategory order[] = {ToolCategory::text,   ToolCategory::math,  ToolCategory::developer,
                                         ToolCategory::images, ToolCategory::colors, ToolCategory::clock,
                                         ToolCategory::random, ToolCategory::files};
    QList<ToolGroup> groups;
    for (ToolCategory category : order) {
        QList<Tool> tools;
        for (const Tool& tool : Tool::allTools())
            if (tool.category == category)
                tools.append(tool);
        if (!tools.isEmpty())
            groups.append({category, tools});
    }
    return groups;
}

// Linear scan. A favourite tool has two entries, its favourites row first and then its category
// row, following the insertion order in rebuildPerToolCard. Other tools have one entry, and an
// unknown name gives an empty list.
QList<ShortcutControls*> KeyboardSettingsView::toolControls(const QString& toolName) const
{
    QList<ShortcutControls*> controls;
    for (const auto& [name, control] : m_toolControls)
        if (name == toolName)
            controls.append(control);
    return controls;
}

// Every row except the first of its group gets an inset divider above it, so dividers appear only
// between rows.
QWidget* KeyboardSettingsView::toolRow(const Tool& tool, bool firstInGroup)
{
    auto* row = new QWidget;
    auto* stack = new QVBoxLayout(row);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    if (!firstInGroup)
        stack->addWidget(new Divider(Divider::Spacing{16, 16, 0, 0}));
    auto* line = new QHBoxLayout;
    line->setContentsMargins(16, 8, 16, 8);
    line->addWidget(new ToneLabel(tool.name, 13, QFont::Normal, TextTone::label));
    line->addStretch(1);
    const QString name = tool.name;
    // The callbacks capture the tool name by value, so they keep working after the Tool argument
    // is gone.
    auto* controls = new ShortcutControls([this, name] { return m_settings.toolShortcut(name); },
                                          [this, name](const auto& shortcut) { m_settings.setToolShortcut(name, shortcut); });
    controls->recorder()->setAccessibleDescription(QStringLiteral("Shortcut for %1").arg(name));
    suspendHotKeysWhileRecording(controls);
    // Registered here so that refreshShortcuts reaches this control. rebuildPerToolCard empties
    // this list before it makes new rows.
    m_toolControls.append({name, controls});
    line->addWidget(controls);
    stack->addLayout(line);
    return row;
}

void KeyboardSettingsView::suspendHotKeysWhileRecording(ShortcutControls* controls)
{
    // The store is the context: a recorder destroyed mid-recording still hands the grabs back.
    connect(controls->recorder(), &KeyRecorderField::recordingChanged, &m_settings, [settings = &m_settings](bool recording) {
        // Each true or false edge of recordingChanged maps to one suspend or one resume. The
        // lambda holds only the store pointer, not the view.
        if (recording)
            settings->suspendHotKeys();
        else
            settings->resumeHotKeys();
    });
}

// Empties the card, then lays out a favourites block if there is one, followed by every category
// group.
void KeyboardSettingsView::rebuildPerToolCard()
{
    auto* layout = m_perToolCard->stack();
    // Emptied first, so refreshShortcuts never reaches a control that is about to be deleted.
    m_toolControls.clear();
    // takeAt(0) until it returns null drains the layout from front to back. Each old widget is
    // hidden at once so it stops drawing, and deleteLater defers its destruction to the event
    // loop.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        // Deleting the layout item does not delete its widget; deleteLater above handles that.
        delete item;
    }

    const QList<Tool> favorites = m_appState.favoriteTools();
    if (!favorites.isEmpty()) {
        auto* header = new QWidget;
        header->setObjectName(QStringLiteral("favoritesHeader"));
        auto* headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(16, 10, 16, 4);
        headerRow->addWidget(new SymbolLabel(Icons::symbolName("star.fill"), 8, TextTone::orange));
        headerRow->addWidget(sectionCaption(QStringLiteral("Favorites")));
        headerRow->addStretch(1);
        layout->addWidget(header);
        for (int j = 0; j < favorites.size(); ++j)
            layout->addWidget(toolRow(favorites[j], j == 0));
        // Separates the favourites block from the category groups.
        layout->addWidget(new Divider(Divider::Spacing{0, 0, 4, 4}));
    }

    const QList<ToolGroup> groups = groupedTools();
    for (int i = 0; i < groups.size(); ++i) {
        auto* header = new QWidget;
        header->setObjectName(QStringLiteral("categoryHeader"));
        auto* headerRow = new QHBoxLayout(header);
        // Only the first header on the card gets 10 px of top padding. When favourites exist,
        // their header comes first and every category header gets 6. With no favourites, group 0
        // gets 10 and group 1 gets 6.
        headerRow->setContentsMargins(16, (i == 0 && favorites.isEmpty()) ? 10 : 6, 16, 4);
        headerRow->addWidget(sectionCaption(ToolCategories::rawValue(groups[i].first)));
        headerRow->addStretch(1);
        layout->addWidget(header);
        for (int j = 0; j < groups[i].second.size(); ++j)
            layout->addWidget(toolRow(groups[i].second[j], j == 0));
    }
}

void KeyboardSettingsView::refreshShortcuts()
{
    m_globalControls->refresh();
    // std::as_const stops the range-for from detaching the implicitly shared QList.
    for (const auto& entry : std::as_const(m_toolControls))
        entry.second->refresh();
}
