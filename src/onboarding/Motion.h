#pragma once

// Animated values of the first-run flow, computed from the flow clock's time and a curve rather than
// driven by timers of their own: a frame at time t always shows the same picture.

struct Curve {
    enum class Kind { linear, easeIn, easeOut, easeInOut, spring };
    Kind kind = Kind::linear;
    double duration = 0;  // seconds; for springs the time until it has settled
    double response = 0;
    double damping = 1;
    double delay = 0;  // seconds before the change starts to show

    static Curve linear(double seconds, double delay = 0) { return {Kind::linear, seconds, 0, 1, delay}; }
    static Curve easeIn(double seconds, double delay = 0) { return {Kind::easeIn, seconds, 0, 1, delay}; }
    static Curve easeOut(double seconds, double delay = 0) { return {Kind::easeOut, seconds, 0, 1, delay}; }
    static Curve easeInOut(double seconds, double delay = 0) { return {Kind::easeInOut, seconds, 0, 1, delay}; }
    static Curve spring(double response, double damping, double delay = 0);
    static Curve none() { return {Kind::linear, 0, 0, 1, 0}; }

    // Progress from 0 to 1 (a spring may overshoot) `elapsed` seconds after the change was made.
    double progress(double elapsed) const;
    bool finished(double elapsed) const { return elapsed >= delay + duration; }
};

// A value that moves from where it stands to a new target along a curve.
class Animated {
public:
    explicit Animated(double value = 0) : m_from(value), m_to(value) {}

    void set(double target, double now, Curve curve)
    {
        m_from = value(now);
        m_to = target;
        m_start = now;
        m_curve = curve;
    }
    void jump(double value) { m_from = m_to = value, m_curve = Curve::none(); }
    double value(double now) const
    {
        return m_from + (m_to - m_from) * m_curve.progress(now - m_start);
    }
    double target() const { return m_to; }
    bool moving(double now) const { return m_from != m_to && !m_curve.finished(now - m_start); }

private:
    double m_from;
    double m_to;
    double m_start = 0;
    Curve m_curve = Curve::none();
};

// A change that swings back and forth forever: `legSeconds` each way, eased in and out, from 0 to 1.
double swing(double elapsed, double legSeconds);
