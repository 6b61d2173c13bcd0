#pragma once

#include "tools/clock/engine/TimerModel.h"

#include <QDialog>

class TintedButton;
class QLineEdit;
class QVBoxLayout;

// Deletes and adds Timer presets. Every change goes to the caller's list at once (presetsChanged), so
// closing has nothing to apply.
class PresetEditorSheet : public QDialog {
    Q_OBJECT
public:
    PresetEditorSheet(QList<TimerPreset>& presets, QWidget* parent);

    QLineEdit* labelField() const { return m_label; }
    QLineEdit* minutesField() const { return m_minutes; }
    TintedButton* addButton() const { return m_add; }
    TintedButton* doneButton() const { return m_done; }
    // The rows of the list, top to bottom, each named "<label>, <duration>".
    QList<QWidget*> rows() const;
    bool isAddDisabled() const;
    void addPreset();
    void deletePreset(qsizetype position);

signals:
    void presetsChanged();

private:
    void rebuild();

    QList<TimerPreset>* m_presets;
    QVBoxLayout* m_list = nullptr;
    QWidget* m_listPanel = nullptr;
    QLineEdit* m_label = nullptr;
    QLineEdit* m_minutes = nullptr;
    TintedButton* m_add = nullptr;
    TintedButton* m_done = nullptr;
};
