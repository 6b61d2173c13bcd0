#pragma once

#include <QPolygonF>
#include <QSizeF>

// The check mark of the completion badge: an open polyline of three points in a w × h box, measured
// from the box's own origin.
struct OnboardingCheckmarkShape {
    static QPolygonF points(QSizeF box);
    // The part of the polyline from its start to `trim` (0..1) of its length.
    static QPolygonF trimmed(QSizeF box, double trim);
};

// How far the favourites marquee has moved up `elapsed` seconds after it started: 18 px a second,
// back to 0 after each 36 px × count.
double marqueeShift(double elapsed, int count);
// The shimmer's phase `elapsed` seconds after the screen appeared: still until 1.7 s, then one sweep
// every 2 s.
double shimmerPhase(double elapsed);
// The band's left edge from the capsule's leading edge, for a capsule `width` wide.
double shimmerOffset(double width, double phase);
