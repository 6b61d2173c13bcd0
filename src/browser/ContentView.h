#pragma once

#include <QWidget>

class AppState;
class SettingsStore;

// The tool browser shown in the main window once the first run is over.
class ContentView : public QWidget {
    Q_OBJECT
public:
    ContentView(AppState& appState, SettingsStore& settings, QWidget* parent = nullptr);

signals:
    void settingsRequested();

private:
    AppState& m_appState;
    SettingsStore& m_settings;
};
