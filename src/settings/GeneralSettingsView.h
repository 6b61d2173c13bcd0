#pragma once

#include "settings/SectionContainer.h"
#include "settings/SettingCheckBox.h"

class SettingsStore;

// Launch at login and the taskbar presence. Keeps nothing itself: every control reads the store and
// writes it at once.
class GeneralSettingsView : public SectionContainer {
    Q_OBJECT
public:
    explicit GeneralSettingsView(SettingsStore& settings, QWidget* parent = nullptr);

    QCheckBox* launchAtLoginToggle() const { return m_launchToggle; }
    QCheckBox* dockToggle() const { return m_dockToggle; }
    QWidget* errorLabel() const { return m_error; }
    QLabel* errorText() const { return m_errorText; }
    QLabel* note() const { return m_note; }

private:
    void refresh();

    SettingsStore& m_settings;
    SettingCheckBox* m_launchToggle = nullptr;
    SettingCheckBox* m_dockToggle = nullptr;
    QWidget* m_error = nullptr;
    QLabel* m_errorText = nullptr;
    QLabel* m_note = nullptr;
};
