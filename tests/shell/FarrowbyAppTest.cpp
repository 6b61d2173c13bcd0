/*
 * Drives the whole program through FarrowbyApp: the main window's first-run and browser modes, how
 * reopening treats open, minimised and closed windows, how tool requests posted through the
 * notification center reach a closed window, and how preference read and write failures reach the
 * user as message boxes. Each test builds the app over its own preferences, made the standard
 * store before the app exists and cleared only after the app is gone. Events are drained after
 * each step, so the state asserted on has settled.
 */
#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "browser/ContentView.h"
#include "onboarding/OnboardingView.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "shell/FarrowbyApp.h"
#include "shell/MainWindow.h"
#include "shell/SettingsWindow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QAbstractButton>

#include <functional>

#include <sys/stat.h>

namespace {

// The program over in-memory preferences, as the standard store while it lives.
struct Program {
    // The store is declared before the app, so it is built first and destroyed last, and the app
    // never outlives the preferences it was given.
    explicit Program(const QJsonObject& initial) : defaults(initial)
    {
        // The standard store is set before the app is built, so anything the app reads through
        // UserDefaults during construction sees these preferences.
        UserDefaults::setStandard(&defaults);
        // Animations are turned off before the app exists, so nothing it builds starts one.
        ContentView::setAnimationsEnabled(false);
        app = std::make_unique<FarrowbyApp>(defaults);
        testing_support::drainEvents();
    }
    ~Program()
    {
        // The app goes first, so the standard store is cleared only once nothing that used it is
        // left.
        app.reset();
        UserDefaults::setStandard(nullptr);
    }
    MemoryUserDefaults defaults;
    std::unique_ptr<FarrowbyApp> app;
};

// Takes the first visible box in top-level order and returns null if none is showing.
QMessageBox* visibleMessageBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// The button of the first-run flow's current screen that carries `text`.
QAbstractButton* flowButton(MainWindow& window, const QString& text)
{
    // Searches every descendant of the window's current content. The first button with that exact
    // text wins, and the result is null once the content holds no such button.
    for (auto* button : window.content()->findChildren<QAbstractButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

}  // namespace

TEST(FarrowbyApp, FirstRunShowsTheFixedDarkFirstRunWindow)
{
    // No hasCompletedOnboarding key, so this start counts as the first run.
    Program p({{"launchAtLogin", true}});
    MainWindow& window = p.app->mainWindow();
    EXPECT_EQ(window.windowTitle(), "Farrowby");
    EXPECT_EQ(window.objectName(), "main");
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.showsOnboarding());
    EXPECT_NE(qobject_cast<OnboardingView*>(window.content()), nullptr);
    EXPECT_EQ(window.size(), QSize(700, 500));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());  // not resizable
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Lightness runs from 0 to 255, so under 128 is the dark half.
    EXPECT_LT(window.palette().color(QPalette::Window).lightness(), 128);
    EXPECT_NE(flowButton(window, "Get Started"), nullptr);
}

TEST(FarrowbyApp, FinishingTheFirstRunStoresItReloadsFavouritesAndShowsTheBrowser)
{
    Program p({{"launchAtLogin", true}, {"theme", "Light"}});
    // The first-run flow writes the picks itself.
    p.defaults.setValue("favoriteNames", QJsonArray{"Timer", "Slugify"});
    // Each click is looked up on whatever screen the previous click led to. The ASSERT stops at
    // the first missing button and names the step.
    for (const char* step : {"Get Started", "Next", "Continue", "Start Using Farrowby"}) {
        QAbstractButton* button = flowButton(p.app->mainWindow(), QString::fromUtf8(step));
        ASSERT_NE(button, nullptr) << step;
        button->click();
        testing_support::drainEvents();
    }
    // One more drain lets the switch from the first-run flow to the browser settle after the last
    // click.
    testing_support::drainEvents();

    EXPECT_EQ(p.defaults.boolValue("hasCompletedOnboarding"), true);
    EXPECT_TRUE(p.app->hasCompletedOnboarding());
    EXPECT_EQ(p.app->appState().favoriteNames(), QStringList({"Timer", "Slugify"}));
    MainWindow& window = p.app->mainWindow();
    EXPECT_NE(qobject_cast<ContentView*>(window.content()), nullptr);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The browser's size differs from the first run's 700 by 500, so this shows the window was
    // resized on the switch.
    EXPECT_EQ(window.size(), QSize(780, 520));
    EXPECT_EQ(window.minimumSize(), QSize(560, 440));
    EXPECT_GT(window.palette().color(QPalette::Window).lightness(), 128);  // the stored light theme
}

TEST(FarrowbyApp, MisshapenFavouritesAtTheEndOfTheFirstRunLeaveTheListAlone)
{
    Program p({{"launchAtLogin", true}});
    const QStringList before = p.app->appState().favoriteNames();
    // An array of numbers is not a list of names, so finishing the first run must keep the list
    // read before it.
    p.defaults.setValue("favoriteNames", QJsonArray{1, 2});
    p.app->completeOnboarding();
    EXPECT_EQ(p.app->appState().favoriteNames(), before);
}

TEST(FarrowbyApp, LaterStartsShowTheBrowserAndFollowTheTheme)
{
    Program p({{"launchAtLogin", true}, {"hasCompletedOnboarding", true}});
    MainWindow& window = p.app->mainWindow();
    EXPECT_NE(qobject_cast<ContentView*>(window.content()), nullptr);
    EXPECT_EQ(window.size(), QSize(780, 520));
    EXPECT_LT(window.palette().color(QPalette::Window).lightness(), 128);
    p.app->settingsStore().setTheme(AppTheme::light);
    // The theme change reaches the already-open window without reopening it.
    EXPECT_GT(window.palette().color(QPalette::Window).lightness(), 128);

    // A window the user enlarged comes back at the browser's size about its centre.
    window.resize(1000, 700);
    const QPoint centre = window.geometry().center();
    window.hide();
    p.app->openMainWindow();
    testing_support::drainEvents();
    EXPECT_EQ(window.size(), QSize(780, 520));
    // Shrinking 1000 by 700 to 780 by 520 about the centre moves each edge by 110 and 90. Integer
    // rounding may shift the centre a pixel on each axis, hence the tolerance of 2.
    EXPECT_LE((window.geometry().center() - centre).manhattanLength(), 2);
}

TEST(FarrowbyApp, OpeningAnOpenWindowKeepsItsGeometryAndAClosedOneStartsFresh)
{
    Program p({{"launchAtLogin", true}, {"hasCompletedOnboarding", true}});
    MainWindow& window = p.app->mainWindow();
    testing_support::drainEvents(50);
    // An offset of 31,17 and a size of 901 by 613 match no default, so any reset on reopening
    // would show.
    window.setGeometry(QRect(window.geometry().topLeft() + QPoint(31, 17), QSize(901, 613)));
    testing_support::drainEvents(50);
    const QRect placed = window.geometry();
    // Three opens in a row on a window that is already visible must leave its geometry untouched.
    for (int i = 0; i < 3; ++i) {
        p.app->openMainWindow();
        testing_support::drainEvents(20);
    }
    EXPECT_EQ(window.geometry(), placed);

    auto* browser = qobject_cast<ContentView*>(window.content());
    ASSERT_NE(browser, nullptr);
    browser->setSearchText("json");
    browser->selectCategory(ToolCategory::all);
    window.close();
    testing_support::drainEvents(20);
    p.app->openMainWindow();
    testing_support::drainEvents(20);
    auto* fresh = qobject_cast<ContentView*>(window.content());
    ASSERT_NE(fresh, nullptr);
    // The old view is only compared by address, never used, since closing may have let it go.
    EXPECT_NE(fresh, browser);
    EXPECT_EQ(fresh->searchText(), "");
    EXPECT_TRUE(fresh->showingFavorites());
    EXPECT_FALSE(fresh->activeTool().has_value());
}

// A minimised window still counts as open: opening it again asks for it back, as it was (maximised
// stays maximised), for the main window and the settings window alike.
TEST(FarrowbyApp, OpeningAMinimisedWindowBringsItBackAsItWas)
{
    Program p({{"launchAtLogin", true}, {"hasCompletedOnboarding", true}});
    SettingsWindow settings([] { return new QWidget; });
    settings.open();
    // Pairs each window with the call that opens it, so one loop checks both.
    const struct {
        QWidget* window;
        std::function<void()> open;
    } windows[] = {{&p.app->mainWindow(), [&p] { p.app->openMainWindow(); }}, {&settings, [&settings] { settings.open(); }}};
    for (const auto& each : windows) {
        QWidget* window = each.window;
        SCOPED_TRACE(window->windowTitle().toStdString());
        // Minimised is added on top of the earlier state, so un-minimising must restore normal or
        // maximised as it was.
        for (const Qt::WindowStates before : {Qt::WindowStates(Qt::WindowNoState), Qt::WindowStates(Qt::WindowMaximized)}) {
            window->setWindowState(before | Qt::WindowMinimized);
            // Minimising may only take effect once events run, so the test waits for it. It stops
            // here if it never comes.
            ASSERT_TRUE(testing_support::waitUntil([&] { return window->isMinimized(); }));
            each.open();
            EXPECT_TRUE(testing_support::waitUntil([&] { return !window->isMinimized(); }));
            EXPECT_EQ(window->isMaximized(), before.testFlag(Qt::WindowMaximized));
            EXPECT_TRUE(window->isVisible());
        }
    }
}

// A tool asked for while the window is closed opens with the window, whether its hot key or the tray
// popup asked; so does the favourites page.
TEST(FarrowbyApp, ARequestMadeWhileTheWindowIsClosedOpensWithIt)
{
    Program p({{"launchAtLogin", true}, {"hasCompletedOnboarding", true}});
    MainWindow& window = p.app->mainWindow();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    const auto activeTool = [&window]() -> QString {
        auto* browser = qobject_cast<ContentView*>(window.content());
        return browser && browser->activeTool() ? browser->activeTool()->name : QString();
    };
    // Timer is asked for twice, once after a different tool, and each round starts from a closed
    // window.
    for (const char* name : {"Timer", "Slugify", "Timer"}) {
        SCOPED_TRACE(name);
        window.close();
        testing_support::drainEvents(20);
        ASSERT_FALSE(window.isVisible());
        center.post(Notifications::toolShortcut, {{"toolName", QString::fromUtf8(name)}});
        testing_support::drainEvents(20);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(activeTool(), QString::fromUtf8(name));
        // The request was consumed by the window that opened, so nothing is left pending.
        EXPECT_FALSE(p.app->appState().pendingTool().has_value());
    }

    window.close();
    testing_support::drainEvents(20);
    // A request with no tool name opens on the favourites page.
    center.post(Notifications::globalShortcut);
    testing_support::drainEvents(20);
    auto* browser = qobject_cast<ContentView*>(window.content());
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(browser->activeTool().has_value());
    EXPECT_TRUE(browser->showingFavorites());
    EXPECT_FALSE(p.app->appState().pendingShowFavorites());
}

TEST(FarrowbyApp, APreferencesWriteFailureIsToldToTheUser)
{
    Program p({{"launchAtLogin", true}, {"hasCompletedOnboarding", true}});
    // The store's failure signal is emitted directly; the path and reason only need to appear in
    // the message.
    emit p.defaults.writeFailed("/home/u/.config/farrowby/defaults.json", "Read-only file system");
    testing_support::drainEvents(20);
    QMessageBox* shown = visibleMessageBox();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "Your settings could not be saved.");
    EXPECT_TRUE(shown->informativeText().contains("/home/u/.config/farrowby/defaults.json"));
    EXPECT_TRUE(shown->informativeText().contains("Read-only file system"));
    shown->close();
}

// Settings that could not be read, or were set aside, are told about as the program starts. Settings
// that are there but unreadable do not send the user through the first run again.
TEST(FarrowbyApp, SettingsThatCouldNotBeReadAreToldAtStart)
{
    // Each case prepares the settings path, then names the message box title expected, a text its
    // details must contain, and whether the first run is shown.
    struct Case {
        const char* name;
        std::function<void(const QString& path)> prepare;
        const char* title;
        const char* mentions;
        bool showsOnboarding;
    };
    const Case cases[] = {
        {"I/O error", [](const QString& path) { ASSERT_TRUE(QFile::link("/proc/self/mem", path)); },
         "Settings Not Read", "Input/output error", false},
        {"named pipe", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         "Settings Reset", "defaults.json.not-a-file", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh directory per case, removed at the end of each iteration.
        QTemporaryDir dir;
        const QString path = dir.filePath("defaults.json");
        c.prepare(path);
        FileUserDefaults defaults(path);
        UserDefaults::setStandard(&defaults);
        auto app = std::make_unique<FarrowbyApp>(defaults);
        testing_support::drainEvents();
        // The box is found while the app lives but checked after teardown, so a failing ASSERT
        // cannot skip clearing the standard store.
        QMessageBox* shown = visibleMessageBox();
        EXPECT_EQ(app->mainWindow().showsOnboarding(), c.showsOnboarding);
        // The app is destroyed before the standard store is cleared and before the file-backed
        // preferences go out of scope.
        app.reset();
        UserDefaults::setStandard(nullptr);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_TRUE(shown->informativeText().contains(path));
        EXPECT_TRUE(shown->informativeText().contains(QString::fromUtf8(c.mentions))) << shown->informativeText().toStdString();
        shown->close();
    }
}
