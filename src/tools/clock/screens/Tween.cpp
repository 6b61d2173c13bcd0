/*
 * Drives the value through a `QVariantAnimation` that the tween owns. `setValue` is the only place
 * `m_value` changes and the only caller of `m_changed`. An event filter on the owner finishes any
 * run in progress when the owner hides.
 */
#include "tools/clock/screens/Tween.h"

#include <QEvent>
#include <QVariantAnimation>
#include <QWidget>

Tween::Tween(QWidget* owner, int durationMs, const QEasingCurve& curve, double value)
    : QObject(owner), m_owner(owner), m_animation(new QVariantAnimation(this)), m_value(value), m_target(value),
      m_changed([owner] { owner->update(); })
{
    m_animation->setDuration(durationMs);
    m_animation->setEasingCurve(curve);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // Values reported while the animation is not running are ignored; `play` and `finish` set
        // the value themselves.
        if (m_animation->state() == QAbstractAnimation::Running)
            setValue(value.toDouble());
    });
    // The last frame may fall short of the end; the finished tween stands exactly on its target.
    connect(m_animation, &QAbstractAnimation::finished, this, [this] { setValue(m_target); });
    owner->installEventFilter(this);
}

bool Tween::isRunning() const { return m_animation->state() == QAbstractAnimation::Running; }

void Tween::animateTo(double target)
{
    // Does nothing when already heading to `target` or standing on it. For example, while running
    // from 0 toward 1, `animateTo(1)` returns, but `animateTo(0)` replays from the current value.
    if (target == m_target && (isRunning() || m_value == target))
        return;
    play(m_value, target);
}

void Tween::play(double from, double target)
{
    m_animation->stop();
    m_target = target;
    // A hidden owner, or no distance to cover, jumps straight to the target without animating.
    if (!m_owner->isVisible() || from == target) {
        setValue(target);
        return;
    }
    setValue(from);
    m_animation->setStartValue(from);
    m_animation->setEndValue(target);
    m_animation->start();
}

void Tween::finish()
{
    m_animation->stop();
    setValue(m_target);
}

bool Tween::eventFilter(QObject* watched, QEvent* event)
{
    // Only a run in progress is cut short; other events pass through untouched.
    if (watched == m_owner && event->type() == QEvent::Hide && isRunning())
        finish();
    return QObject::eventFilter(watched, event);
}

void Tween::setValue(double value)
{
    const bool moved = value != m_value;
    m_value = value;
    // Notifies on every move, and also on a non-moving set while stopped, so a jump or a finish
    // that lands on the current value still reaches the handler.
    if (moved || !isRunning())
        m_changed();
}
