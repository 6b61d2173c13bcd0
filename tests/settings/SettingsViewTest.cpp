/*
 * Tests the settings window and its panes against a Fixture of in-memory preferences and fakes for
 * the login item, taskbar and global hot keys. Panes change settings through SettingsStore, which
 * writes to the MemoryUserDefaults that the tests read back, so each check can see both the widget
 * and what was stored. Further tests cover suspending hot keys while a recorder records, the
 * per-tool shortcut list with favourites, and the confirm-then-clear flow of the privacy pane. The
 * about and links panes are tested with the URL opener replaced, so nothing is launched.
 */
#include "app/AppState.h"

#include "settings/RowButton.h"
#include "settings/SectionContainer.h"
#include "app/BuildInfo.h"
#include "app/SettingsStore.h"
#include "theme/Style.h"
#include "app/UpdaterController.h"
#include "platform/LoginItem.h"
#include "platform/NotificationCenter.h"
#include "platform/TaskbarPresence.h"
#include "platform/UserDefaults.h"
#include "settings/AboutSettingsView.h"
#include "settings/AppearanceSettingsView.h"
#include "settings/GeneralSettingsView.h"
#include "settings/KeyRecorderField.h"
#include "settings/KeyboardSettingsView.h"
#include "settings/LumenhartLinks.h"
#include "settings/PrivacySettingsView.h"
#include "settings/SettingsView.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Always reports not registered. Registering returns failWith, so a test sets it to make turning
// the login item on fail, while unregistering always succeeds.
class FakeLoginItem final : public LoginItemService {
public:
    LoginItemStatus status() const override { return LoginItemStatus::notRegistered; }
    std::optional<QString> registerItem() override { return failWith; }
    std::optional<QString> unregisterItem() override { return std::nullopt; }
    std::optional<QString> failWith;
};

class FakeHotKeys final : public HotKeyBackend {
public:
    bool installHandler() override { return true; }
    // Pre-increment: each call returns a new reference starting at 1, and registrations counts the
    // calls.
    std::optional<Ref> registerHotKey(std::uint32_t, std::uint32_t, std::uint32_t) override { return ++registrations; }
    void unregisterHotKey(Ref) override {}
    bool isAvailable() const override { return available; }
    // Emits availabilityChanged so panes watching the backend update, as the unavailable note
    // does.
    void setAvailable(bool value)
    {
        available = value;
        emit availabilityChanged();
    }
    bool available = true;
    Ref registrations = 0;
};

struct Fixture {
    // Members are built in declaration order, so the defaults and fakes exist before the body
    // makes the objects that refer to them; destruction runs in reverse and removes those objects
    // first.
    explicit Fixture(const QJsonObject& initial = {{"launchAtLogin", true}}) : defaults(initial)
    {
        appState = std::make_unique<AppState>(defaults);
        settings = std::make_unique<SettingsStore>(defaults, loginItem, taskbar, hotKeys);
        updater = std::make_unique<UpdaterController>(
            defaults, UpdaterController::Options{{}, "Farrowby", BuildInfo::version(), false, false});
        // Lets work queued by the constructors run before a test starts checking.
        testing_support::drainEvents();
    }
    MemoryUserDefaults defaults;
    FakeLoginItem loginItem;
    RecordingTaskbarPresence taskbar;
    FakeHotKeys hotKeys;
    std::unique_ptr<AppState> appState;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<UpdaterController> updater;
};

// Every non-empty label text under root; the tests only ask whether a text is present.
QStringList texts(const QWidget* root)
{
    QStringList result;
    for (const QLabel* label : root->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            result << label->text();
    return result;
}

// The per-tool card's headers and tool names, top to bottom, with each header's top margin.
QStringList perToolOutline(KeyboardSettingsView& pane)
{
    QStringList outline;
    QVBoxLayout* stack = pane.perToolCard()->stack();
    for (int i = 0; i < stack->count(); ++i) {
        QWidget* item = stack->itemAt(i)->widget();
        // Layout items without a widget, such as spacing, are skipped.
        if (!item)
            continue;
        // Headers are found by object name; the last label is the caption, and the header layout's
        // top margin follows an @, as in TEXT@10.
        if (item->objectName().endsWith("Header")) {
            const QString caption = item->findChildren<QLabel*>().last()->text();
            outline << caption + "@" + QString::number(item->layout()->contentsMargins().top());
        } else if (auto labels = item->findChildren<QLabel*>(); !labels.isEmpty()) {
            outline << labels.first()->text();
        }
    }
    return outline;
}

}  // namespace

TEST(SettingsView, SectionsSidebarAndPanes)
{
    QStringList titles;
    // The order of allCases is the sidebar's order, as checked below.
    for (SettingsSection section : SettingsSections::allCases())
        titles << SettingsSections::rawValue(section);
    EXPECT_EQ(titles, (QStringList{"General", "Keyboard", "Appearance", "Privacy", "About", "More Lumenhart"}));
    EXPECT_EQ(SettingsSections::icon(SettingsSection::moreLumenhart), "square.grid.2x2");
    EXPECT_EQ(SettingsSections::fromRawValue("Privacy"), SettingsSection::privacy);
    // Raw values match only in the exact case.
    EXPECT_FALSE(SettingsSections::fromRawValue("privacy").has_value());

    Fixture f;
    SettingsView view(*f.appState, *f.settings, *f.updater);
    view.resize(600, 480);
    view.show();
    EXPECT_EQ(view.minimumSize(), QSize(560, 420));
    EXPECT_GE(view.sidebar()->width(), 150);
    EXPECT_LE(view.sidebar()->width(), 200);
    QStringList sidebar;
    for (int i = 0; i < view.sidebar()->count(); ++i)
        sidebar << view.sidebar()->item(i)->text();
    EXPECT_EQ(sidebar, titles);
    EXPECT_EQ(view.selectedSection(), SettingsSection::general);

    const QStringList headings{"General", "Keyboard Shortcuts", "Appearance", "Privacy", "About", "More Lumenhart"};
    // Each of the six rows shows a SectionContainer; the Keyboard row's heading is longer than its
    // sidebar title.
    for (int row = 0; row < 6; ++row) {
        view.sidebar()->setCurrentRow(row);
        auto* pane = qobject_cast<SectionContainer*>(view.currentPane());
        ASSERT_TRUE(pane);
        EXPECT_EQ(pane->heading()->text(), headings[row]);
    }
    // Coming back builds the pane afresh.
    view.sidebar()->setCurrentRow(0);
    QWidget* general = view.currentPane();
    view.sidebar()->setCurrentRow(3);
    view.sidebar()->setCurrentRow(0);
    // Leaving and returning builds a new pane, so the pointer differs.
    EXPECT_NE(view.currentPane(), general);
    EXPECT_TRUE(qobject_cast<GeneralSettingsView*>(view.currentPane()));
}

TEST(SettingsView, GeneralAndAppearanceEditTheStore)
{
    Fixture f;
    // Makes turning Launch at Login on fail with this text.
    f.loginItem.failWith = QStringLiteral("No autostart folder");
    GeneralSettingsView general(*f.settings);
    general.show();
    // Checked because the fixture stores launchAtLogin as true.
    EXPECT_TRUE(general.launchAtLoginToggle()->isChecked());
    EXPECT_TRUE(general.errorLabel()->isHidden());
    EXPECT_TRUE(general.note()->isHidden());
    EXPECT_EQ(general.launchAtLoginToggle()->accessibleName(), "Launch at Login");

    general.launchAtLoginToggle()->click();  // off succeeds (not registered: no request)
    EXPECT_FALSE(general.launchAtLoginToggle()->isChecked());
    general.launchAtLoginToggle()->click();  // on fails
    // After the failed request the toggle falls back to off and the error text is shown.
    EXPECT_FALSE(general.launchAtLoginToggle()->isChecked());
    EXPECT_FALSE(general.errorLabel()->isHidden());
    EXPECT_EQ(general.errorText()->text(), "No autostart folder");
    // What is true on this desktop: the autostart folder, named, could not be written.
    EXPECT_EQ(general.note()->text(), "Note: Launch at Login needs an autostart entry in " +
                                          QFileInfo(AutostartLoginItem::defaultPath()).absolutePath() +
                                          ". It could not be written there.");
    EXPECT_FALSE(general.note()->text().contains("Xcode"));
    EXPECT_FALSE(general.note()->isHidden());

    // The dock toggle goes through the store and is stored as showInDock.
    general.dockToggle()->click();
    EXPECT_TRUE(f.settings->showInDock());
    EXPECT_EQ(f.defaults.boolValue("showInDock"), true);
    EXPECT_TRUE(texts(&general).contains("When off, Farrowby only appears in the menu bar"));

    AppearanceSettingsView appearance(*f.settings);
    EXPECT_EQ(appearance.themePicker()->segment(0)->text(), "Light");
    EXPECT_EQ(appearance.themePicker()->segment(1)->text(), "Dark");
    // No theme is stored, so Dark is selected at first.
    EXPECT_EQ(appearance.themePicker()->selectedIndex(), 1);
    EXPECT_EQ(appearance.themePicker()->width(), 200);
    appearance.themePicker()->segment(0)->click();
    EXPECT_EQ(f.settings->theme(), AppTheme::light);
    // Stored as the segment's text.
    EXPECT_EQ(f.defaults.stringValue("theme"), "Light");
}

TEST(SettingsView, RecordingLetsGoOfTheGlobalShortcutsUntilItEnds)
{
    Fixture f({{"launchAtLogin", true}, {"favoriteNames", QJsonArray{}}});
    auto pane = std::make_unique<KeyboardSettingsView>(*f.settings, *f.appState);
    pane->show();
    KeyRecorderField* recorder = pane->globalControls()->recorder();

    QTest::mouseClick(recorder, Qt::LeftButton);
    // Starting a recording suspends the global hot keys. Ending it by Escape, by a recorded key,
    // by hiding the pane or by destroying it resumes them.
    EXPECT_TRUE(f.settings->hotKeysSuspended());
    QTest::keyClick(recorder, Qt::Key_Escape);
    EXPECT_FALSE(f.settings->hotKeysSuspended());

    QTest::mouseClick(recorder, Qt::LeftButton);
    QTest::keyClick(recorder, Qt::Key_W, Qt::ShiftModifier | Qt::MetaModifier);
    EXPECT_FALSE(f.settings->hotKeysSuspended());
    EXPECT_TRUE(f.settings->globalShortcut().has_value());

    // A pane hidden or destroyed mid-recording gives the grabs back.
    QTest::mouseClick(recorder, Qt::LeftButton);
    pane->hide();
    EXPECT_FALSE(f.settings->hotKeysSuspended());
    pane->show();
    // A per-tool recorder suspends them too.
    QTest::mouseClick(pane->toolControls("Timer").first()->recorder(), Qt::LeftButton);
    EXPECT_TRUE(f.settings->hotKeysSuspended());
    pane.reset();
    EXPECT_FALSE(f.settings->hotKeysSuspended());
}

TEST(SettingsView, KeyboardPaneGroupsAndBindings)
{
    Fixture f({{"launchAtLogin", true}, {"favoriteNames", QJsonArray{}}});
    KeyboardSettingsView pane(*f.settings, *f.appState);
    pane.show();
    EXPECT_EQ(pane.heading()->text(), "Keyboard Shortcuts");
    QStringList headers;
    for (const QString& line : perToolOutline(pane))
        if (line.contains('@'))
            headers << line;
    // The first header has a top margin of 10 and the ones after it 6.
    EXPECT_EQ(headers, (QStringList{"TEXT@10", "MATH@6", "DEVELOPER@6", "IMAGES@6", "COLORS@6", "CLOCK@6", "RANDOM@6",
                                    "FILES@6"}));
    // Eight headers and 78 tool rows while there are no favourites.
    EXPECT_EQ(perToolOutline(pane).size(), 8 + 78);
    EXPECT_TRUE(texts(&pane).contains("Global shortcuts work system-wide without any special permissions."));
    EXPECT_TRUE(pane.unavailableNote()->isHidden());
    // Emits availabilityChanged, which shows the note.
    f.hotKeys.setAvailable(false);
    EXPECT_FALSE(pane.unavailableNote()->isHidden());
    EXPECT_EQ(pane.unavailableNote()->text(), "Global shortcuts are not available in this session.");

    // Favourites come first, and each favourite is also listed in its category.
    f.appState->setFavoriteNames({"Word Counter", "JSON Formatter"});
    const QStringList outline = perToolOutline(pane);
    // Favourites take the first header, so TEXT moves to the smaller margin; favourites keep the
    // order given.
    EXPECT_EQ(outline.mid(0, 4), (QStringList{"FAVORITES@10", "Word Counter", "JSON Formatter", "TEXT@6"}));
    // One controls row for the favourite and one in its category, in that order; both edit the
    // same shortcut.
    ASSERT_EQ(pane.toolControls("Word Counter").size(), 2);

    ShortcutControls* favoriteRow = pane.toolControls("Word Counter")[0];
    ShortcutControls* categoryRow = pane.toolControls("Word Counter")[1];
    // Clear is disabled while the tool has no shortcut.
    EXPECT_FALSE(favoriteRow->clearButton()->isEnabled());
    QTest::mouseClick(favoriteRow->recorder(), Qt::LeftButton);
    QTest::keyClick(favoriteRow->recorder(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    const StoredShortcut ctrlShiftK{0x60000, 40, "⌃⇧K"};
    EXPECT_EQ(f.settings->toolShortcut("Word Counter"), ctrlShiftK);
    EXPECT_EQ(categoryRow->recorder()->displayedText(), "⌃⇧K");
    EXPECT_TRUE(categoryRow->clearButton()->isEnabled());
    // Tool shortcuts are stored as data under toolShortcuts and read back with
    // decodeToolShortcuts.
    EXPECT_EQ(decodeToolShortcuts(*f.defaults.dataValue("toolShortcuts")), (ToolShortcuts{{"Word Counter", ctrlShiftK}}));
    // One registration right after recording shows the hot key was registered without waiting for
    // anything else.
    EXPECT_EQ(f.hotKeys.registrations, 1);  // registered at once

    categoryRow->clearButton()->click();
    EXPECT_TRUE(f.settings->toolShortcuts().isEmpty());
    // Clearing the last tool shortcut stores an empty JSON object rather than removing the key.
    EXPECT_EQ(f.defaults.dataValue("toolShortcuts"), "{}");
    // The favourite row, which was not clicked, goes back to the prompt as well.
    EXPECT_EQ(favoriteRow->recorder()->displayedText(), "Click to record");

    // The application-wide shortcut.
    ShortcutControls* global = pane.globalControls();
    EXPECT_FALSE(global->clearButton()->isEnabled());
    QTest::mouseClick(global->recorder(), Qt::LeftButton);
    QTest::keyClick(global->recorder(), Qt::Key_W, Qt::ShiftModifier | Qt::MetaModifier);
    EXPECT_EQ(f.settings->globalShortcut(), (StoredShortcut{1179648, 13, "⇧⌘W"}));
    global->clearButton()->click();
    EXPECT_FALSE(f.settings->globalShortcut().has_value());
    // The global shortcut, unlike the tool list, is removed from the store when cleared.
    EXPECT_FALSE(f.defaults.contains("globalShortcut"));
    EXPECT_FALSE(global->clearButton()->isEnabled());
}

TEST(SettingsView, PrivacyConfirmsThenClears)
{
    // hideFavoriteDragTip is stored so the test can see clearing remove it.
    Fixture f({{"launchAtLogin", true}, {"hideFavoriteDragTip", true}});
    int posted = 0;
    QObject context;
    // Counts each posting of clearAllToolHistory.
    NotificationCenter::defaultCenter().addObserver(Notifications::clearAllToolHistory, &context,
                                                    [&](const QVariantMap&) { ++posted; });
    // Drawn in the dark theme, as the program sets it for the whole application: the red button's own
    // style must not set off restyling without end.
    const QPalette previousPalette = QApplication::palette();
    QApplication::setPalette(Palette::dark().toQPalette());
    PrivacySettingsView pane(*f.settings);
    pane.show();
    testing_support::drainEvents(50);
    EXPECT_EQ(pane.clearButton()->text(), "Clear All History");
    EXPECT_TRUE(texts(&pane).contains("Clears all saved inputs and state across all tools"));

    pane.clearButton()->click();
    ASSERT_TRUE(pane.confirmation());
    EXPECT_EQ(pane.confirmation()->text(), "Clear All Tool History?");
    EXPECT_EQ(pane.confirmation()->informativeText(),
              "This will permanently clear all saved tool inputs and state. This cannot be undone.");
    QStringList buttons;
    for (QAbstractButton* button : pane.confirmation()->buttons())
        buttons << button->text();
    buttons.sort();
    // QMessageBox orders its buttons by the platform's layout, so they are sorted before
    // comparing.
    EXPECT_EQ(buttons, (QStringList{"Cancel", "Clear History"}));

    auto press = [&](const QString& text) {
        for (QAbstractButton* button : pane.confirmation()->buttons())
            if (button->text() == text)
                button->click();
    };
    press("Cancel");
    testing_support::drainEvents();
    // Cancel posts nothing and keeps the stored key.
    EXPECT_EQ(posted, 0);
    EXPECT_TRUE(f.defaults.contains("hideFavoriteDragTip"));
    EXPECT_FALSE(pane.didClear());

    pane.clearButton()->click();
    ASSERT_TRUE(pane.confirmation());
    press("Clear History");
    // Confirming posts once and removes the key before the click returns.
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(f.defaults.contains("hideFavoriteDragTip"));
    EXPECT_TRUE(pane.didClear());
    // The button hides while the done state shows, then returns once didClear turns false by
    // itself.
    EXPECT_FALSE(pane.clearButton()->isVisible());
    EXPECT_TRUE(testing_support::waitUntil([&] { return !pane.didClear(); }));
    EXPECT_TRUE(pane.clearButton()->isVisible());
    QApplication::setPalette(previousPalette);
}

TEST(SettingsView, AboutAndProducts)
{
    Fixture f;
    QList<QUrl> opened;
    auto previous = LumenhartLinks::urlOpener();
    // Links go through this opener; replacing it records the URLs instead of opening them, and it
    // is put back at the end.
    LumenhartLinks::urlOpener() = [&](const QUrl& url) { opened.append(url); };

    UpdaterController updater(f.defaults, UpdaterController::Options{{}, "Farrowby", "1.0", false, false});
    AboutSettingsView about(updater);
    about.show();
    EXPECT_EQ(about.versionLabel()->text(), "Version " + BuildInfo::version());
    // Disabled at first and enabled once queued events run.
    EXPECT_FALSE(about.checkButton()->isEnabled());  // until the updater says a check may start
    testing_support::drainEvents();
    EXPECT_TRUE(about.checkButton()->isEnabled());
    EXPECT_EQ(about.checkButton()->text(), "Check for Updates…");
    EXPECT_TRUE(about.automaticDownloadsToggle()->isChecked());
    about.automaticDownloadsToggle()->click();
    EXPECT_FALSE(updater.automaticallyDownloadsUpdates());
    // Turning automatic downloads off is stored as false under automaticDownloadKey.
    EXPECT_EQ(f.defaults.boolValue(UpdaterController::automaticDownloadKey), false);
    for (const char* text : {"Farrowby", "UPDATES", "LINKS", "CONTACT", "Farrowby Website", "Explore More Lumenhart"})
        EXPECT_TRUE(texts(&about).contains(text)) << text;

    QList<RowButton*> links = about.findChildren<RowButton*>();
    ASSERT_EQ(links.size(), 2);
    // Clicked near the right edge: the whole row is the target.
    QTest::mouseClick(links[0], Qt::LeftButton, {}, QPoint(links[0]->width() - 5, 5));  // anywhere on the row
    EXPECT_EQ(opened, QList<QUrl>{LumenhartLinks::farrowbyWebsite()});

    MoreLumenhartSettingsView more;
    more.show();
    QStringList rows;
    for (RowButton* row : more.findChildren<RowButton*>())
        rows << row->accessibleName();
    // The first row opens the full list, and the rest follow otherProducts in order.
    QStringList expected{"View All Lumenhart"};
    for (const auto& product : LumenhartLinks::otherProducts())
        expected << product.name;
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(texts(&more).contains("Explore the full family of Mac menu bar utilities."));
    more.findChildren<RowButton*>().first()->setFocus();
    // Space on the focused row opens it too.
    QTest::keyClick(more.findChildren<RowButton*>().first(), Qt::Key_Space);
    EXPECT_EQ(opened.last(), LumenhartLinks::allProducts());
    for (const auto& product : LumenhartLinks::otherProducts())
        EXPECT_EQ(product.url.scheme(), "https");

    LumenhartLinks::urlOpener() = previous;
}
