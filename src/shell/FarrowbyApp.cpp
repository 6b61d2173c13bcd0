#include "shell/FarrowbyApp.h"

#include "shell/BringForward.h"

#include "app/AppState.h"
#include "platform/HotKeyBackends.h"
#include "platform/InstallerImageEject.h"
#include "app/SettingsStore.h"
#include "theme/Style.h"
#include "app/BuildInfo.h"
#include "app/UpdaterController.h"
#include "shell/UpdateWindow.h"
#include "browser/ContentView.h"
#include "browser/MenuBarPopoverView.h"
#include "onboarding/OnboardingView.h"
#include "platform/Icons.h"
#include "platform/LoginItem.h"
#include "platform/TaskbarPresence.h"
#include "platform/UserDefaults.h"
#include "settings/SettingsView.h"
#include "shell/MainWindow.h"
#include "shell/SettingsWindow.h"
#include "toolkit/ToolServices.h"
#include "tools/ToolRouter.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

FarrowbyApp::FarrowbyApp(UserDefaults& defaults, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_loginItem(std::make_unique<AutostartLoginItem>()),
      m_taskbar(std::make_unique<WindowTaskbarPresence>()),
      m_hotKeys(makeHotKeyBackend(hotKeySession(currentSessionFacts())))
{
    connect(&defaults, &UserDefaults::writeFailed, this, &FarrowbyApp::reportSettingsNotSaved);
    // Qt's painter hands every larger fill (the window icon's gradient, the cards' shadows) to the
    // shared pool, in as many pieces as there are cores. Each worker that runs keeps a malloc arena of
    // its own for the rest of the process, although these fills take well under a millisecond. The
    // browser draws nothing larger, so until a tool opens one worker does it all.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    m_appState = std::make_unique<AppState>(defaults);
    m_settingsStore = std::make_unique<SettingsStore>(defaults, *m_loginItem, *m_taskbar, *m_hotKeys);
    m_updaterController = std::make_unique<UpdaterController>(defaults);
    m_toolServices = std::make_unique<ToolServices>(ToolServices::Parts{.preferences = &defaults});
    connect(m_updaterController.get(), &UpdaterController::alertRequested, this, [](const UpdaterController::Alert& alert) {
        QMessageBox box(alert.isWarning ? QMessageBox::Warning : QMessageBox::Information, alert.title, alert.title,
                        QMessageBox::NoButton);
        box.setInformativeText(alert.informativeText);
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
    });
    connect(m_updaterController.get(), &UpdaterController::releaseFound, this, [](const UpdateRelease& release) {
        UpdateWindow::present(release, BuildInfo::name(), BuildInfo::version());
    });
    // Settings that are there but cannot be read belong to someone who has been through the first run;
    // picks made in it again could not be kept anyway.
    m_hasCompletedOnboarding = defaults.boolValue(hasCompletedOnboardingKey).value_or(false) || !defaults.savesChanges();
    m_systemIsDark = QApplication::palette().color(QPalette::Window).lightness() < 128;

    m_popoverActions = std::make_unique<PopoverActions>(*m_appState);
    connect(m_popoverActions.get(), &PopoverActions::mainWindowRequested, this, &FarrowbyApp::openMainWindow);
    connect(m_popoverActions.get(), &PopoverActions::settingsRequested, this, &FarrowbyApp::openSettings);
    connect(m_popoverActions.get(), &PopoverActions::quitRequested, qApp, &QCoreApplication::quit,
            Qt::QueuedConnection);

    m_mainWindow = std::make_unique<MainWindow>();
    auto* settingsAction = new QAction(QStringLiteral("Settings…"), m_mainWindow.get());
    settingsAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+,")));
    settingsAction->setShortcutContext(Qt::WindowShortcut);
    connect(settingsAction, &QAction::triggered, this, &FarrowbyApp::openSettings);
    m_mainWindow->addAction(settingsAction);
    connect(m_mainWindow.get(), &MainWindow::contentShown, this, [this] {
        InstallerImageEject::ejectInstallerImageIfNeeded();
        styleMainWindow();
        if (!m_hasCompletedOnboarding) {
            m_mainWindow->raise();
            m_mainWindow->activateWindow();
        }
    });

    m_settingsWindow = std::make_unique<SettingsWindow>([this]() -> QWidget* {
        return new SettingsView(*m_appState, *m_settingsStore, *m_updaterController);
    });
    auto* settingsAgain = new QAction(m_settingsWindow.get());
    settingsAgain->setShortcut(QKeySequence(QStringLiteral("Ctrl+,")));
    connect(settingsAgain, &QAction::triggered, this, &FarrowbyApp::openSettings);
    m_settingsWindow->addAction(settingsAgain);

    connect(m_settingsStore.get(), &SettingsStore::themeChanged, this, &FarrowbyApp::applyTheme);

    applyTheme();
    buildMainContent();
    m_mainWindow->resize(m_hasCompletedOnboarding ? QSize(MainWindow::browserWidth, MainWindow::browserHeight)
                                                  : QSize(OnboardingView::width, OnboardingView::height));
    styleMainWindow();
    m_mainWindow->show();
    // The tray icon can wait until the window is on screen: it costs as much as the window itself. So
    // can the window icon, painted at four sizes, which the window manager picks up when it is set.
    QTimer::singleShot(0, this, [this] {
        QApplication::setWindowIcon(Style::applicationIcon());
        buildTray();
    });
    if (defaults.loadProblem())
        QTimer::singleShot(0, this, [this] { reportSettingsNotRead(); });
}

FarrowbyApp::~FarrowbyApp()
{
    if (m_trayPopup)
        delete m_trayPopup.data();
}

void FarrowbyApp::buildMainContent()
{
    if (m_hasCompletedOnboarding) {
        auto* content = new ContentView(*m_appState, *m_settingsStore,
                                        [this](const Tool& tool, std::function<void()> onBack) {
                                            // Tools show and scale large pictures, which Qt draws in pieces there.
                                            QThreadPool::globalInstance()->setMaxThreadCount(
                                                QThread::idealThreadCount());
                                            return ToolRouter::toolView(tool, std::move(onBack), m_toolServices.get());
                                        });
        connect(content, &ContentView::settingsRequested, this, &FarrowbyApp::openSettings);
        m_mainWindow->setContent(content, false);
    } else {
        // The picks are written straight to the store the program runs on.
        m_mainWindow->setContent(new OnboardingView([this] { completeOnboarding(); },
                                                    OnboardingServices{.defaults = &m_defaults}),
                                 true);
    }
}

namespace {

// A warning that waits for OK without holding up the program, and goes when it is closed.
void openWarning(const QString& title, const QString& text, const QString& details)
{
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok);
    box->setInformativeText(details);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace

void FarrowbyApp::reportSettingsNotSaved(const QString& file, const QString& reason)
{
    openWarning(QStringLiteral("Settings Not Saved"), QStringLiteral("Your settings could not be saved."),
                QStringLiteral("Farrowby could not write %1: %2\n\nYour changes stay in effect until you quit.")
                    .arg(file, reason));
}

void FarrowbyApp::reportSettingsNotRead()
{
    const UserDefaults::LoadProblem& problem = *m_defaults.loadProblem();
    if (problem.kind == UserDefaults::LoadProblem::Kind::unreadable) {
        openWarning(QStringLiteral("Settings Not Read"), QStringLiteral("Your settings could not be read."),
                    QStringLiteral("Farrowby could not read %1: %2\n\nFarrowby uses its default settings for now "
                                   "and leaves the file as it is. Changes you make stay in effect until you quit, "
                                   "and are not saved.")
                        .arg(problem.file, problem.reason));
    } else {
        openWarning(QStringLiteral("Settings Reset"), QStringLiteral("Your settings could not be used."),
                    QStringLiteral("Farrowby could not use %1: %2\n\nIt has been moved to %3, and Farrowby starts "
                                   "again with its default settings.")
                        .arg(problem.file, problem.reason, problem.setAsidePath));
    }
}

void FarrowbyApp::applyTheme()
{
    // The browser and the settings follow the stored theme, through the application palette so every
    // widget made later is born in it; the first run is always dark, the tray popup follows the desktop.
    QApplication::setPalette(Palette::forTheme(m_settingsStore->theme() == AppTheme::dark).toQPalette());
    if (m_hasCompletedOnboarding)
        m_mainWindow->setPalette(QPalette());
    else
        m_mainWindow->setPalette(Palette::dark().toQPalette());
    if (m_trayPopup)
        m_trayPopup->setPalette(systemPalette().toQPalette());
}

const Palette& FarrowbyApp::systemPalette() const { return m_systemIsDark ? Palette::dark() : Palette::light(); }

void FarrowbyApp::styleMainWindow() { m_mainWindow->restyle(); }

void FarrowbyApp::completeOnboarding()
{
    m_defaults.setBool(hasCompletedOnboardingKey, true);
    if (auto names = AppState::storedFavoriteNames(m_defaults))
        m_appState->setFavoriteNames(*names);
    m_hasCompletedOnboarding = true;
    applyTheme();
    buildMainContent();
    QTimer::singleShot(0, this, [this] { styleMainWindow(); });
}

void FarrowbyApp::openMainWindow()
{
    // A window the user closed opens anew, with a fresh browser; an open one is only brought forward,
    // keeping the size and place the user gave it.
    if (!m_mainWindow->isVisible()) {
        buildMainContent();
        m_mainWindow->show();
    }
    bringForward(m_mainWindow.get());
}

void FarrowbyApp::openSettings() { m_settingsWindow->open(); }

void FarrowbyApp::buildTray()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    m_tray = new QSystemTrayIcon(this);
    // Like a template image: drawn in the desktop's text colour so it reads on the panel.
    m_tray->setIcon(Icons::icon(QStringLiteral("wrench.and.screwdriver"), systemPalette().toQPalette().color(QPalette::WindowText),
                                Icons::Weight::medium));
    m_tray->setToolTip(QStringLiteral("Farrowby"));

    // Tray hosts that only show menus get the same way in.
    m_trayMenu = std::make_unique<QMenu>();
    connect(m_trayMenu.get(), &QMenu::aboutToShow, this, &FarrowbyApp::rebuildTrayMenu);
    rebuildTrayMenu();
    m_tray->setContextMenu(m_trayMenu.get());

    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            toggleTrayPopup();
    });
    m_tray->show();
}

void FarrowbyApp::rebuildTrayMenu()
{
    m_trayMenu->clear();
    const Palette& palette = systemPalette();
    for (const Tool& tool : m_appState->favoriteTools()) {
        QString title = tool.name;
        if (auto shortcut = m_settingsStore->toolShortcut(tool.name))
            title += QLatin1Char('\t') + shortcut->displayString;
        m_trayMenu->addAction(Icons::icon(tool.icon, palette.label), title, this,
                              [this, tool] { m_popoverActions->openTool(tool); });
    }
    if (m_appState->favoriteTools().isEmpty())
        m_trayMenu->addAction(QStringLiteral("No favorites yet"))->setEnabled(false);
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(Icons::icon(QStringLiteral("macwindow"), palette.label), QStringLiteral("Open App"), this,
                          [this] { m_popoverActions->openFavorites(); });
    m_trayMenu->addAction(Icons::icon(QStringLiteral("gear"), palette.label), QStringLiteral("Settings"), this,
                          [this] { m_popoverActions->openSettings(); });
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(Icons::icon(QStringLiteral("power"), palette.label), QStringLiteral("Quit Farrowby"), this,
                          [this] { m_popoverActions->quit(); });
}

HideOnDeactivate::HideOnDeactivate(QWidget* window) : QObject(window) {}

bool HideOnDeactivate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate)
        static_cast<QWidget*>(watched)->hide();
    return false;
}

void FarrowbyApp::toggleTrayPopup()
{
    if (m_trayPopup && m_trayPopup->isVisible()) {
        m_trayPopup->hide();
        return;
    }
    if (!m_trayPopup) {
        // A frameless tool window rather than a Qt popup, which screen readers never see; like a
        // popup it closes when the user turns to something else.
        auto* popup = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        popup->installEventFilter(new HideOnDeactivate(popup));
        popup->setObjectName(QStringLiteral("popover"));
        popup->setWindowTitle(QStringLiteral("Farrowby"));
        auto* layout = new QVBoxLayout(popup);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new MenuBarPopoverView(*m_appState, *m_settingsStore, *m_popoverActions, popup);
        connect(view, &MenuBarPopoverView::finished, popup, &QWidget::hide);
        layout->addWidget(view);
        m_trayPopup = popup;
        popup->setPalette(systemPalette().toQPalette());
    }
    QWidget* popup = m_trayPopup;
    const QRect icon = m_tray ? m_tray->geometry() : QRect();
    QScreen* screen = icon.isValid() ? QGuiApplication::screenAt(icon.center()) : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    if (auto* view = popup->findChild<MenuBarPopoverView*>())
        view->fitWithin(area.height() - 8);
    popup->adjustSize();
    QPoint at = icon.isValid() ? QPoint(icon.center().x() - popup->width() / 2, icon.bottom() + 4)
                               : QPoint(area.right() - popup->width() - 8, area.top() + 8);
    // Below the icon for a panel at the top, above it for one at the bottom.
    if (at.y() + popup->height() > area.bottom())
        at.setY(icon.top() - popup->height() - 4);
    at.setX(qBound(area.left() + 4, at.x(), area.right() - popup->width() - 4));
    at.setY(qBound(area.top() + 4, at.y(), area.bottom() - popup->height() - 4));
    popup->move(at);
    popup->show();
    popup->activateWindow();
    if (auto* view = popup->findChild<MenuBarPopoverView*>())
        view->focusFirstRow();
}
