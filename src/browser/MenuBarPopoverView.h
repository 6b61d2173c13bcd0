#pragma once

#include <QWidget>

class AppState;
class SettingsStore;

// The content of the tray icon's popup.
class MenuBarPopoverView : public QWidget {
    Q_OBJECT
public:
    MenuBarPopoverView(AppState& appState, SettingsStore& settings, QWidget* parent = nullptr);

signals:
    void openMainWindowRequested();
    void quitRequested();
};
