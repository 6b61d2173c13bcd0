/*
 * Declares the timer screen. It owns a `TimerModel` built from the tool clock, a
 * `ContextScheduler` and `systemBeep`, along with the preset list and the child widgets. Its
 * accessors expose those widgets, the model and `isTicking` to callers.
 */
#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/clock/engine/Scheduler.h"
#include "tools/clock/engine/TimerModel.h"
#include "tools/clock/screens/PresetEditorSheet.h"

#include <QPointer>

class TintedButton;
class Panel;
class PlainTextButton;

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class SymbolButton;
class TimeDisplay;
class TimeInputField;
class Tween;

// Counts down a typed or preset duration against a stored end moment.
class TimerToolView : public ToolScreen {
    Q_OBJECT
public:
    explicit TimerToolView(const ToolContext& context, QWidget* parent = nullptr);

    TimerModel& model() { return m_model; }
    // Public so the model can be advanced without waiting for the 50 ms timer.
    void tick();

    TimeInputField* hoursField() const { return m_hours; }
    TimeInputField* minutesField() const { return m_minutes; }
    TimeInputField* secondsField() const { return m_seconds; }
    TimeDisplay* display() const { return m_display; }
    QLabel* timesUpLabel() const { return m_timesUp; }
    Panel* displayPanel() const { return m_panel; }
    // How far the display has faded into its finished look, 0 to 1.
    Tween* finishedFade() const { return m_fade; }
    TintedButton* actionButton() const { return m_action; }
    PlainTextButton* resetButton() const { return m_reset; }
    SymbolButton* editPresetsButton() const { return m_edit; }
    QList<QPushButton*> presetChips() const;
    QWidget* inputRow() const { return m_inputRow; }
    PresetEditorSheet* presetEditor() const { return m_editor; }
    const QList<TimerPreset>& presets() const { return m_presets; }
    // Reports whether the tick timer is active, not the model's mode.
    bool isTicking() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    qint64 enteredSeconds() const;
    void fieldEdited(TimeInputField* field);
    void runAction();
    void applyPreset(const TimerPreset& preset);
    void rebuildChips();
    void openEditor();
    void refresh();
    void applyFade();

    // Must stay declared before `m_model`, which is built from it; members are initialised in
    // declaration order.
    ContextScheduler m_scheduler{this};
    TimerModel m_model;
    // Starts from the default presets, and `rebuildChips` turns this list into chips.
    QList<TimerPreset> m_presets = defaultTimerPresets();
    QTimer* m_timer = nullptr;
    PlainTextButton* m_reset = nullptr;
    SymbolButton* m_edit = nullptr;
    QHBoxLayout* m_chips = nullptr;
    QWidget* m_inputRow = nullptr;
    TimeInputField* m_hours = nullptr;
    TimeInputField* m_minutes = nullptr;
    TimeInputField* m_seconds = nullptr;
    Panel* m_panel = nullptr;
    QLabel* m_timesUp = nullptr;
    TimeDisplay* m_display = nullptr;
    TintedButton* m_action = nullptr;
    Tween* m_fade = nullptr;
    // Null whenever no editor is open, since a `QPointer` clears when its sheet is deleted.
    QPointer<PresetEditorSheet> m_editor;
};
