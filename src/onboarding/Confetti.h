#pragma once

#include <QColor>
#include <QList>
#include <QRectF>

#include <cstdint>

class QPainter;

// Uniform draws for the confetti. Real values come from a closed range: an integer in 0 … 2^53
// mapped linearly onto it, so both bounds can be drawn.
class UniformSource {
public:
    virtual ~UniformSource() = default;
    // A uniform integer in [0, bound); bound > 0.
    virtual std::uint64_t below(std::uint64_t bound) = 0;

    double closed(double low, double high);
    // The system's random source.
    static UniformSource& system();
};

struct ConfettiParticle {
    double startX = 0;
    double startY = 0;
    double vx = 0;
    double vy = 0;
    double rotation = 0;
    double rotationSpeed = 0;
    QColor color;
    double size = 0;
    int shape = 0;  // 0 strip, 1 circle
};

// Where a particle stands `t` seconds after its burst.
struct ConfettiPose {
    double x;
    double y;
    double angle;
    double opacity;
};

const QList<QColor>& confettiPalette();
ConfettiParticle makeConfettiParticle(const QList<QColor>& palette, UniformSource& random);
QList<ConfettiParticle> makeConfettiBurst(UniformSource& random);
constexpr int confettiBurstSize = 90;
// After this many seconds every particle has faded out.
constexpr double confettiLifetime = 10.0 / 3.0;

ConfettiPose confettiPose(const ConfettiParticle& particle, double t);
// The particle's own shape about its pivot: a strip turns about the middle of its lower long edge,
// a circle about its centre.
QRectF confettiLocalRect(const ConfettiParticle& particle);
// One frame, `t` seconds after the burst; allocates nothing.
void drawConfetti(QPainter& painter, double t, const QList<ConfettiParticle>& particles);
