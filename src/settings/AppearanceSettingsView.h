/*
 * Declares the theme page, which keeps a reference to the settings store and a pointer to its
 * picker.
 */
#pragma once

#include "settings/SectionContainer.h"
#include "toolkit/SegmentedPicker.h"

class SettingsStore;

// The theme picker.
class AppearanceSettingsView : public SectionContainer {
    Q_OBJECT
public:
    explicit AppearanceSettingsView(SettingsStore& settings, QWidget* parent = nullptr);
    SegmentedPicker* themePicker() const { return m_picker; }

private:
    SettingsStore& m_settings;
    SegmentedPicker* m_picker = nullptr;
};
