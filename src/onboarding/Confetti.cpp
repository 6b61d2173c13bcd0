/*
 * Builds and draws the confetti burst. A uniform source gives reals in closed ranges, and each
 * particle takes its launch point, velocity, spin, colour, size and shape from those draws. A
 * particle's pose at time t follows from these values alone, by straight motion plus gravity and a
 * fade shared by all particles. The system source draws from the platform's secure random source,
 * and tests can pass a source of their own.
 */
#include "onboarding/Confetti.h"

#include "platform/core/SecureRandom.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr std::uint64_t twoTo53 = std::uint64_t(1) << 53;

class SystemUniformSource final : public UniformSource {
public:
    std::uint64_t below(std::uint64_t bound) override
    {
        // The confetti is decoration: should the system source ever fail, the burst still flies.
        return SecureRandom::current().uniform(bound).value_or(bound / 2);
    }
};

}  // namespace

double UniformSource::closed(double low, double high)
{
    // Drawing from 2^53 + 1 values lets k reach 2^53 itself, which maps to `high`; every k up to
    // 2^53 is also exact as a double.
    const std::uint64_t k = below(twoTo53 + 1);
    if (k >= twoTo53)
        return high;
    return low + (high - low) * (double(k) / double(twoTo53));
}

UniformSource& UniformSource::system()
{
    static SystemUniformSource source;
    return source;
}

const QList<QColor>& confettiPalette()
{
    static const QList<QColor> palette{QColor(255, 107, 53), QColor(240, 192, 64),  QColor(255, 107, 107),
                                       QColor(124, 111, 247), QColor(78, 205, 196), QColor(255, 159, 67),
                                       QColor(Qt::white)};
    return palette;
}

ConfettiParticle makeConfettiParticle(const QList<QColor>& palette, UniformSource& random)
{
    ConfettiParticle p;
    // Angles from -0.85π to -0.15π point up the screen, since y grows downward. The draws come in
    // a fixed order, so a scripted source always yields the same particle.
    const double theta = random.closed(-0.85 * M_PI, -0.15 * M_PI);
    p.startX = random.closed(180, 520);
    p.startY = random.closed(100, 200);
    const double speed = random.closed(160, 540);
    const double damping = random.closed(0.55, 1.0);
    p.rotation = random.closed(0, 2 * M_PI);
    p.rotationSpeed = random.closed(-7, 7);
    // An empty palette gets a fixed orange, because below() needs a bound above zero.
    p.color = palette.isEmpty() ? QColor(255, 149, 0) : palette.at(qsizetype(random.below(std::uint64_t(palette.size()))));
    p.size = random.closed(5, 12);
    p.shape = int(random.below(2));
    // Damping scales only the sideways speed, which narrows the spray.
    p.vx = std::cos(theta) * speed * damping;
    p.vy = std::sin(theta) * speed;
    return p;
}

QList<ConfettiParticle> makeConfettiBurst(UniformSource& random)
{
    QList<ConfettiParticle> burst;
    burst.reserve(confettiBurstSize);
    for (int i = 0; i < confettiBurstSize; ++i)
        burst.append(makeConfettiParticle(confettiPalette(), random));
    return burst;
}

ConfettiPose confettiPose(const ConfettiParticle& particle, double t)
{
    // Gravity adds 110·t² px. At t = 1 a particle sits 110 px below its straight path, at opacity
    // 0.7.
    const double drop = 110 * t * t;
    return {particle.startX + particle.vx * t, particle.startY + particle.vy * t + drop,
            particle.rotation + particle.rotationSpeed * t, std::max(0.0, 1 - 0.3 * t)};
}

QRectF confettiLocalRect(const ConfettiParticle& particle)
{
    const double s = particle.size;
    if (particle.shape != 0)
        return {-s / 2, -s / 2, s, s};
    return {-s / 2, -0.35 * s, s, 0.35 * s};
}

void drawConfetti(QPainter& painter, double t, const QList<ConfettiParticle>& particles)
{
    // Every particle fades alike, so opacity is set once per frame. It reaches 0 at t = 10/3, the
    // lifetime, and from then on nothing is drawn.
    const double opacity = std::max(0.0, 1 - 0.3 * t);
    if (opacity <= 0 || particles.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setOpacity(opacity);
    // Each particle's transform starts from the painter's own, so the burst follows the caller's
    // setup, and restore() puts that setup back.
    const QTransform base = painter.transform();
    for (const ConfettiParticle& particle : particles) {
        const ConfettiPose pose = confettiPose(particle, t);
        QTransform at = base;
        at.translate(pose.x, pose.y);
        at.rotateRadians(pose.angle);
        painter.setTransform(at);
        painter.setBrush(particle.color);
        if (particle.shape != 0)
            painter.drawEllipse(confettiLocalRect(particle));
        else
            painter.drawRect(confettiLocalRect(particle));
    }
    painter.restore();
}
