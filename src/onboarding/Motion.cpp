/*
 * Maps elapsed seconds through a curve to a progress figure with no per-animation state, so one
 * moment always gives one value. The quadratic easings serve both Curve::progress and swing.
 */
#include "onboarding/Motion.h"

#include "theme/Style.h"

#include <algorithm>
#include <cmath>

namespace {
// The same curves as QEasingCurve's quadratic ones, without making an object per frame.
double easeInOutQuad(double x) { return x < 0.5 ? 2 * x * x : 1 - 2 * (1 - x) * (1 - x); }
}  // namespace

Curve Curve::spring(double response, double damping, double delay)
{
    // Settled once the envelope e^(−ζωt) is below one part in a thousand.
    const double omega = 2 * M_PI / response;
    // Damping is floored at 0.05 so an undamped spring still gets a finite duration. Example:
    // response 0.75 and damping 0.8 give ω ≈ 8.38 and a settle time of ln 1000 / 6.70 ≈ 1.03 s.
    const double settle = std::log(1000.0) / (std::max(damping, 0.05) * omega);
    return {Kind::spring, settle, response, damping, delay};
}

double Curve::progress(double elapsed) const
{
    const double t = elapsed - delay;
    if (t <= 0)
        return 0;
    // A zero-length curve, as none() makes, reaches 1 as soon as any time has passed after its
    // delay.
    if (t >= duration)
        return 1;
    const double x = t / duration;
    switch (kind) {
    case Kind::linear:
        return x;
    case Kind::easeIn:
        return x * x;
    case Kind::easeOut:
        return 1 - (1 - x) * (1 - x);
    case Kind::easeInOut:
        return easeInOutQuad(x);
    case Kind::spring:
        return Style::springValue(response, damping, t);
    }
    return 1;
}

double swing(double elapsed, double legSeconds)
{
    if (elapsed <= 0 || legSeconds <= 0)
        return 0;
    const double legs = elapsed / legSeconds;
    const double within = legs - std::floor(legs);
    // Odd legs run backwards: at 1.25 legs, within is 0.25 and eases to 0.125, so the result is
    // 0.875.
    const bool back = (static_cast<long long>(std::floor(legs)) % 2) == 1;
    const double eased = easeInOutQuad(within);
    return back ? 1 - eased : eased;
}
