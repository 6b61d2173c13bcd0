#pragma once

#include <QObject>

class QWindow;

// Whether the program's windows show in the taskbar: the stand-in for having a Dock icon.
class TaskbarPresence {
public:
    virtual ~TaskbarPresence() = default;
    virtual void setShownInTaskbar(bool shown) = 0;
    virtual bool isShownInTaskbar() const = 0;
};

// Marks every top-level window, now and when it is shown later, with the window manager's
// skip-taskbar state on X11. Elsewhere it only remembers the choice.
class WindowTaskbarPresence final : public QObject, public TaskbarPresence {
    Q_OBJECT
public:
    WindowTaskbarPresence();
    void setShownInTaskbar(bool shown) override;
    bool isShownInTaskbar() const override { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(QWindow* window) const;
    bool m_shown = true;
};

class RecordingTaskbarPresence final : public TaskbarPresence {
public:
    void setShownInTaskbar(bool shown) override { m_shown = shown; ++calls; }
    bool isShownInTaskbar() const override { return m_shown; }
    int calls = 0;

private:
    bool m_shown = true;
};
