#include "shell/FarrowbyApp.h"

#include "app/AppState.h"
#include "app/HotKeyBackends.h"
#include "app/InstallerImageEject.h"
#include "app/SettingsStore.h"
#include "app/Style.h"
#include "app/UpdaterController.h"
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

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

FarrowbyApp::FarrowbyApp(UserDefaults& defaults, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_loginItem(std::make_unique<AutostartLoginItem>()),
      m_taskbar(std::make_unique<WindowTaskbarPresence>()),
      m_hotKeys(makeHotKeyBackend(hotKeySession(currentSessionFacts())))
{
    m_appState = std::make_unique<AppState>(defaults);
    m_settingsStore = std::make_unique<SettingsStore>(defaults, *m_loginItem, *m_taskbar, *m_hotKeys);
    m_updaterController = std::make_unique<UpdaterController>(defaults);
    m_hasCompletedOnboarding = defaults.boolValue(hasCompletedOnboardingKey).value_or(false);

    buildTray();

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

    buildMainContent();
    applyTheme();
    m_mainWindow->resize(m_hasCompletedOnboarding ? QSize(MainWindow::browserWidth, MainWindow::browserHeight)
                                                  : QSize(OnboardingView::width, OnboardingView::height));
    styleMainWindow();
    m_mainWindow->show();
}

FarrowbyApp::~FarrowbyApp()
{
    if (m_trayPopup)
        delete m_trayPopup.data();
}

void FarrowbyApp::buildMainContent()
{
    if (m_hasCompletedOnboarding) {
        auto* content = new ContentView(*m_appState, *m_settingsStore);
        connect(content, &ContentView::settingsRequested, this, &FarrowbyApp::openSettings);
        m_mainWindow->setContent(content, false);
    } else {
        m_mainWindow->setContent(new OnboardingView([this] { completeOnboarding(); }), true);
    }
}

void FarrowbyApp::applyTheme()
{
    // The first run is always dark; the browser and the settings follow the stored theme.
    const Palette& themed = Palette::forTheme(m_settingsStore->theme());
    m_mainWindow->setPalette((m_hasCompletedOnboarding ? themed : Palette::dark()).toQPalette());
    m_settingsWindow->setPalette(themed.toQPalette());
}

void FarrowbyApp::styleMainWindow() { m_mainWindow->restyle(); }

void FarrowbyApp::completeOnboarding()
{
    m_defaults.setBool(hasCompletedOnboardingKey, true);
    if (auto names = AppState::storedFavoriteNames(m_defaults))
        m_appState->setFavoriteNames(*names);
    m_hasCompletedOnboarding = true;
    buildMainContent();
    applyTheme();
    QTimer::singleShot(0, this, [this] { styleMainWindow(); });
}

void FarrowbyApp::openMainWindow()
{
    if (!m_mainWindow->isVisible())
        m_mainWindow->show();
    else
        styleMainWindow();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

void FarrowbyApp::openSettings() { m_settingsWindow->open(); }

void FarrowbyApp::buildTray()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    m_tray = new QSystemTrayIcon(this);
    m_tray->setIcon(Icons::icon(QStringLiteral("wrench.and.screwdriver"), QColor(0xE6, 0xE6, 0xE6), Icons::Weight::medium));
    m_tray->setToolTip(QStringLiteral("Farrowby"));

    // Tray hosts that only show menus get the same way in.
    m_trayMenu = std::make_unique<QMenu>();
    m_trayMenu->addAction(QStringLiteral("Open App"), this, [this] {
        m_appState->setPendingShowFavorites(true);
        openMainWindow();
    });
    m_trayMenu->addAction(QStringLiteral("Settings…"), this, &FarrowbyApp::openSettings);
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(QStringLiteral("Quit Farrowby"), qApp, &QCoreApplication::quit);
    m_tray->setContextMenu(m_trayMenu.get());

    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            toggleTrayPopup();
    });
    m_tray->show();
}

void FarrowbyApp::toggleTrayPopup()
{
    if (m_trayPopup && m_trayPopup->isVisible()) {
        m_trayPopup->hide();
        return;
    }
    if (!m_trayPopup) {
        // A popup closes by itself when the user clicks elsewhere.
        auto* popup = new QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint);
        popup->setObjectName(QStringLiteral("popover"));
        auto* layout = new QVBoxLayout(popup);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new MenuBarPopoverView(*m_appState, *m_settingsStore, popup);
        connect(view, &MenuBarPopoverView::openMainWindowRequested, this, [this, popup] {
            popup->hide();
            openMainWindow();
        });
        connect(view, &MenuBarPopoverView::quitRequested, qApp, &QCoreApplication::quit);
        layout->addWidget(view);
        m_trayPopup = popup;
    }
    QWidget* popup = m_trayPopup;
    popup->adjustSize();
    const QRect icon = m_tray ? m_tray->geometry() : QRect();
    QScreen* screen = icon.isValid() ? QGuiApplication::screenAt(icon.center()) : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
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
}
