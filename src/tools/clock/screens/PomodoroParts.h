#pragma once

#include "tools/clock/screens/ClockParts.h"

#include <QDialog>
#include <QWidget>

class TintedButton;
class Tween;
class QSpinBox;
struct PomodoroSettings;

// A period's name on a capsule: in its colour while it is the current period, grey otherwise.
class SessionBadge : public QWidget {
    Q_OBJECT
public:
    SessionBadge(const QString& label, Tint tint, QWidget* parent = nullptr);
    void setActive(bool active);
    bool isActive() const { return m_active; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    Tint m_tint;
    bool m_active = false;
};

// The ring that fills clockwise as the period runs, with the time and the period's name inside.
class PomodoroDial : public QWidget {
    Q_OBJECT
public:
    explicit PomodoroDial(QWidget* parent = nullptr);
    void setState(double progress, const QString& time, const QString& session, Tint tint, bool timeInTint);
    QString time() const { return m_time; }
    QString session() const { return m_session; }
    // The fraction of the period that has run, and the arc drawn now, which follows it over 0.1 s.
    double progress() const { return m_progress; }
    Tween* arc() const { return m_arc; }
    QString spokenText() const;
    QSize sizeHint() const override { return {220, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_progress = 0;
    Tween* m_arc;
    QString m_time;
    QString m_session;
    Tint m_tint = Tint::red;
    bool m_timeInTint = false;
};

// One dot per focus period of the cycle, the completed ones red.
class CycleDots : public QWidget {
    Q_OBJECT
public:
    explicit CycleDots(QWidget* parent = nullptr);
    void setCounts(qint64 done, qint64 total);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 m_done = 0;
    qint64 m_total = 0;
};

// A labelled whole number kept within its range, with an optional unit after it.
class SettingRow : public QWidget {
    Q_OBJECT
public:
    SettingRow(const QString& label, qint64 value, const QString& unit, int minimum, int maximum, QWidget* parent = nullptr);
    QSpinBox* field() const { return m_field; }
    qint64 value() const;

private:
    QSpinBox* m_field;
};

// Edits a copy of the four settings; "Apply" hands the copy back, "Cancel" and Escape drop it.
class PomodoroSettingsSheet : public QDialog {
    Q_OBJECT
public:
    PomodoroSettingsSheet(const PomodoroSettings& settings, QWidget* parent);
    SettingRow* focusRow() const { return m_focus; }
    SettingRow* shortBreakRow() const { return m_shortBreak; }
    SettingRow* longBreakRow() const { return m_longBreak; }
    SettingRow* sessionsRow() const { return m_sessions; }
    TintedButton* applyButton() const { return m_apply; }
    TintedButton* cancelButton() const { return m_cancel; }

signals:
    void applied(const PomodoroSettings& settings);

private:
    SettingRow* m_focus;
    SettingRow* m_shortBreak;
    SettingRow* m_longBreak;
    SettingRow* m_sessions;
    TintedButton* m_apply;
    TintedButton* m_cancel;
};
