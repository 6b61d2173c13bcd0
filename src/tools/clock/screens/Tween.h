#pragma once

#include <QEasingCurve>
#include <QObject>

#include <functional>

class QVariantAnimation;
class QWidget;

// A number that eases from where it stands to a new target, so a colour, an arc or a rolling digit
// moves instead of jumping. While its widget is hidden it jumps straight to the target, and hiding
// the widget mid-way finishes it at once: a screen that is left keeps nothing running.
class Tween final : public QObject {
public:
    // `changed` runs with every new value; by default the widget repaints.
    Tween(QWidget* owner, int durationMs, const QEasingCurve& curve, double value = 0);

    void setChanged(std::function<void()> changed) { m_changed = std::move(changed); }
    double value() const { return m_value; }
    double target() const { return m_target; }
    bool isRunning() const;
    // Eases from the current value to `target`.
    void animateTo(double target);
    // Eases from `from` to `target`, whatever the current value.
    void play(double from, double target);
    // Jumps to the target, stopping a run in progress.
    void finish();
    // For tests, which set its current time rather than wait for it.
    QVariantAnimation* animation() const { return m_animation; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setValue(double value);

    QWidget* m_owner;
    QVariantAnimation* m_animation;
    double m_value;
    double m_target;
    std::function<void()> m_changed;
};
