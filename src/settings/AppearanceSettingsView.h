#pragma once

#include "settings/SettingsComponents.h"

class QToolButton;
class SettingsStore;

// Two segments, one per theme, side by side in a 200-px control.
class SegmentedPicker : public QWidget {
    Q_OBJECT
public:
    SegmentedPicker(const QStringList& titles, int width, QWidget* parent = nullptr);
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    QToolButton* segment(int index) const { return m_segments.value(index); }

signals:
    void picked(int index);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void restyle();
    QList<QToolButton*> m_segments;
    int m_selected = -1;
};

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
