/*
 * Geometry for the completion screen, as pure functions of a box size or of elapsed seconds: the
 * check mark's polyline and its partly drawn prefix, the marquee's looping offset, and the shimmer
 * band's phase and position.
 */
#include "onboarding/CompletionGeometry.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

QPolygonF OnboardingCheckmarkShape::points(QSizeF box)
{
    const double w = box.width();
    const double h = box.height();
    // In a 100 × 100 box the points are (22, 50), (42, 65) and (75, 30).
    return QPolygonF{{QPointF(0.22 * w, 0.5 * h), QPointF(0.42 * w, 0.65 * h), QPointF(0.75 * w, 0.3 * h)}};
}

QPolygonF OnboardingCheckmarkShape::trimmed(QSizeF box, double trim)
{
    const QPolygonF all = points(box);
    trim = std::clamp(trim, 0.0, 1.0);
    double total = 0;
    for (int i = 1; i < all.size(); ++i)
        total += QLineF(all[i - 1], all[i]).length();
    // The walk spends this much length segment by segment and cuts the last segment it reaches, so
    // trim 0 gives the start point alone.
    double left = total * trim;
    QPolygonF out{all.first()};
    for (int i = 1; i < all.size() && left > 0; ++i) {
        const QLineF segment(all[i - 1], all[i]);
        if (left >= segment.length()) {
            out << all[i];
            left -= segment.length();
        } else {
            out << segment.pointAt(left / segment.length());
            left = 0;
        }
    }
    return out;
}

double marqueeShift(double elapsed, int count)
{
    if (count <= 0 || elapsed <= 0)
        return 0;
    // With count 3 the loop is 108 px: at 7 s the shift is 126 mod 108 = 18.
    return std::fmod(18 * elapsed, 36.0 * count);
}

double shimmerPhase(double elapsed)
{
    if (elapsed <= 1.7)
        return 0;
    const double cycles = (elapsed - 1.7) / 2.0;
    // At 4.7 s the phase is 0.5, halfway through the second sweep.
    return cycles - std::floor(cycles);
}

// Phase 0 puts the band 0.2 × width before the leading edge, and phase 1 puts it 1.2 × width
// along, so it enters and leaves fully.
double shimmerOffset(double width, double phase) { return 1.4 * width * phase - 0.2 * width; }
