#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class AppState;
class SettingsStore;
class UpdaterController;
class ToolServices;
class UserDefaults;
class LoginItemService;
class WindowTaskbarPresence;
class HotKeyBackend;
class MainWindow;
class SettingsWindow;
class QSystemTrayIcon;
class QWidget;
class QMenu;
class PopoverActions;
struct Palette;

// The program: its three shared objects, the tray icon with its popup, the main window and the
// settings window.
// Hides the window it watches as soon as another window takes the focus.
class HideOnDeactivate : public QObject {
public:
    explicit HideOnDeactivate(QWidget* window);
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class FarrowbyApp : public QObject {
    Q_OBJECT
public:
    static inline const QString hasCompletedOnboardingKey = QStringLiteral("hasCompletedOnboarding");

    explicit FarrowbyApp(UserDefaults& defaults, QObject* parent = nullptr);
    ~FarrowbyApp() override;

    AppState& appState() const { return *m_appState; }
    SettingsStore& settingsStore() const { return *m_settingsStore; }
    UpdaterController& updaterController() const { return *m_updaterController; }
    MainWindow& mainWindow() const { return *m_mainWindow; }
    bool hasCompletedOnboarding() const { return m_hasCompletedOnboarding; }

    // Brings the main window up (creating nothing new) and to the front.
    void openMainWindow();
    void openSettings();
    void completeOnboarding();
    void styleMainWindow();

private:
    void reportSettingsNotSaved(const QString& file, const QString& reason);
    void reportSettingsNotRead();
    void buildMainContent();
    void applyTheme();
    void buildTray();
    void toggleTrayPopup();
    void rebuildTrayMenu();
    const Palette& systemPalette() const;

    UserDefaults& m_defaults;
    std::unique_ptr<LoginItemService> m_loginItem;
    std::unique_ptr<WindowTaskbarPresence> m_taskbar;
    std::unique_ptr<HotKeyBackend> m_hotKeys;
    std::unique_ptr<AppState> m_appState;
    std::unique_ptr<SettingsStore> m_settingsStore;
    std::unique_ptr<UpdaterController> m_updaterController;
    std::unique_ptr<ToolServices> m_toolServices;  // outlives the windows whose screens use it
    bool m_hasCompletedOnboarding = false;
    bool m_systemIsDark = false;

    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<SettingsWindow> m_settingsWindow;
    std::unique_ptr<PopoverActions> m_popoverActions;
    QSystemTrayIcon* m_tray = nullptr;
    std::unique_ptr<QMenu> m_trayMenu;
    QPointer<QWidget> m_trayPopup;
};
