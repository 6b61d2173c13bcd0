/*
 * Declares the stopwatch screen, which owns its StopwatchModel, the 10 ms QTimer and its widgets.
 * Public accessors expose the model, tick and each widget, and isTicking reports whether the timer
 * is active.
 */
#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/clock/engine/Stopwatch.h"

class TintedButton;
class CopyFeedback;
class PlainTextButton;
class QTimer;
class QVBoxLayout;
class TimeDisplay;

// Measures elapsed time to the hundredth and keeps laps, newest first.
class StopwatchView : public ToolScreen {
    Q_OBJECT
public:
    explicit StopwatchView(const ToolContext& context, QWidget* parent = nullptr);

    StopwatchModel& model() { return m_model; }
    void tick();

    TimeDisplay* display() const { return m_display; }
    TintedButton* mainButton() const { return m_main; }
    TintedButton* lapButton() const { return m_lap; }
    TintedButton* resetButton() const { return m_reset; }
    PlainTextButton* copyAllButton() const { return m_copyAll; }
    QWidget* lapsSection() const { return m_lapsSection; }
    // The rows of the lap list, top to bottom.
    QList<QWidget*> lapRows() const;
    bool isTicking() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void toggleRunning();
    void refresh();
    void rebuildLaps();
    void refreshCopyButton();

    StopwatchModel m_model;
    QTimer* m_timer = nullptr;
    TimeDisplay* m_display = nullptr;
    TintedButton* m_main = nullptr;
    TintedButton* m_lap = nullptr;
    TintedButton* m_reset = nullptr;
    QWidget* m_lapsSection = nullptr;
    // Shown and hidden together with m_lapsSection in rebuildLaps.
    QWidget* m_lapsDivider = nullptr;
    // The column inside the lap card; its parent widget is that card, which rebuildLaps uses as
    // the parent for new rows and dividers.
    QVBoxLayout* m_lapList = nullptr;
    PlainTextButton* m_copyAll = nullptr;
    CopyFeedback* m_feedback = nullptr;
};
