#pragma once

#include <QWidget>

class AppState;
class SettingsStore;
class UpdaterController;

// The settings window's content: a sidebar of sections and the selected section's pane.
class SettingsView : public QWidget {
    Q_OBJECT
public:
    SettingsView(AppState& appState, SettingsStore& settings, UpdaterController& updater, QWidget* parent = nullptr);
};
