/*
 * Declares the Pomodoro screen, which owns its model, the scheduler handed to that model, the 100
 * ms QTimer and the child widgets. The public accessors return those widgets, the model and the
 * open settings sheet so outside code can reach them directly; isTicking reports whether the timer
 * is active.
 */
#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/clock/engine/PomodoroModel.h"
#include "tools/clock/engine/Scheduler.h"
#include "tools/clock/screens/PomodoroParts.h"

#include <QPointer>

class QLabel;
class QTimer;
class SymbolButton;

// Focus periods and breaks with a dial, the cycle's dots and a settings sheet.
class PomodoroTimerView : public ToolScreen {
    Q_OBJECT
public:
    explicit PomodoroTimerView(const ToolContext& context, QWidget* parent = nullptr);

    PomodoroModel& model() { return m_model; }
    void tick();

    QList<SessionBadge*> badges() const { return m_badges; }
    PomodoroDial* dial() const { return m_dial; }
    TintedButton* mainButton() const { return m_main; }
    TintedButton* skipButton() const { return m_skip; }
    TintedButton* resetButton() const { return m_reset; }
    CycleDots* dots() const { return m_dots; }
    QLabel* completedLabel() const { return m_completed; }
    SymbolButton* settingsButton() const { return m_gear; }
    PomodoroSettingsSheet* settingsSheet() const { return m_sheet; }
    bool isTicking() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void toggleSettings();
    void refresh();
    Tint periodTint() const;

    // Must stay declared before m_model: members are constructed in declaration order, and the
    // model's constructor is given this scheduler.
    ContextScheduler m_scheduler{this};
    PomodoroModel m_model;
    QTimer* m_timer = nullptr;
    SymbolButton* m_gear = nullptr;
    QList<SessionBadge*> m_badges;
    PomodoroDial* m_dial = nullptr;
    TintedButton* m_main = nullptr;
    TintedButton* m_skip = nullptr;
    TintedButton* m_reset = nullptr;
    CycleDots* m_dots = nullptr;
    QLabel* m_completed = nullptr;
    // Null whenever no settings sheet exists; toggleSettings uses it to choose between opening and
    // closing the sheet.
    QPointer<PomodoroSettingsSheet> m_sheet;
};
