/*
 * Pins the onboarding animation helpers to worked numbers: confetti particles drawn from a random
 * source, their pose at a given time and how they are painted, the completion checkmark, marquee
 * and shimmer geometry, the demo film's typed-prefix counts, the favourites picker's limit and
 * stored form, and the animated value curves. Every random draw goes through UniformSource.
 * ScriptedSource pushes each draw to one end of its range, and SeededUniformSource gives a burst
 * that is the same in every run.
 */
#include "onboarding/CompletionGeometry.h"
#include "onboarding/Confetti.h"
#include "onboarding/DemoFilm.h"
#include "onboarding/FavoritePicks.h"
#include "onboarding/Motion.h"

#include "onboarding/SeededUniformSource.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QPainter>

#include <cmath>

namespace {

// Draws always the same fraction of the bound: 0 the lowest value, 1 the highest.
class ScriptedSource final : public UniformSource {
public:
    explicit ScriptedSource(double fraction) : m_fraction(fraction) {}
    std::uint64_t below(std::uint64_t bound) override
    {
        // A fraction of 0 always returns 0 and 1 returns bound − 1; in between the product is
        // truncated, so 0.5 on a bound of 11 gives 5.
        return m_fraction >= 1 ? bound - 1 : std::uint64_t(double(bound - 1) * m_fraction);
    }

private:
    double m_fraction;
};

}  // namespace

TEST(Confetti, EveryDrawReachesBothEndsOfItsClosedRange)
{
    ScriptedSource low(0), high(1);
    // The low and high sources drive every draw of one particle to its minimum and maximum, so
    // each field below is checked at both ends of its range, the palette index included.
    const ConfettiParticle a = makeConfettiParticle(confettiPalette(), low);
    const ConfettiParticle b = makeConfettiParticle(confettiPalette(), high);
    EXPECT_DOUBLE_EQ(a.startX, 180);
    EXPECT_DOUBLE_EQ(b.startX, 520);
    EXPECT_DOUBLE_EQ(a.startY, 100);
    EXPECT_DOUBLE_EQ(b.startY, 200);
    EXPECT_DOUBLE_EQ(a.rotation, 0);
    EXPECT_DOUBLE_EQ(b.rotation, 2 * M_PI);
    EXPECT_DOUBLE_EQ(a.rotationSpeed, -7);
    EXPECT_DOUBLE_EQ(b.rotationSpeed, 7);
    EXPECT_DOUBLE_EQ(a.size, 5);
    EXPECT_DOUBLE_EQ(b.size, 12);
    EXPECT_EQ(a.shape, 0);
    EXPECT_EQ(b.shape, 1);
    EXPECT_EQ(a.color, confettiPalette().first());
    EXPECT_EQ(b.color, confettiPalette().last());
    // θ = −0.85π, s = 160, f = 0.55 at the low end; θ = −0.15π, s = 540, f = 1 at the high end.
    EXPECT_NEAR(a.vx, std::cos(-0.85 * M_PI) * 160 * 0.55, 1e-9);
    // Only the horizontal component is scaled by f; the vertical one uses the speed s alone.
    EXPECT_NEAR(a.vy, std::sin(-0.85 * M_PI) * 160, 1e-9);
    EXPECT_NEAR(b.vx, std::cos(-0.15 * M_PI) * 540, 1e-9);
    EXPECT_LT(a.vy, 0);  // upward
}

TEST(Confetti, ABurstStaysWithinItsRangesAndAnEmptyPaletteGivesOrange)
{
    SeededUniformSource random;
    const QList<ConfettiParticle> burst = makeConfettiBurst(random);
    // The seeded source makes the 90 particles, and so any failure here, the same on every run.
    ASSERT_EQ(burst.size(), 90);
    for (const ConfettiParticle& p : burst) {
        EXPECT_GE(p.startX, 180);
        EXPECT_LE(p.startX, 520);
        EXPECT_GE(p.size, 5);
        EXPECT_LE(p.size, 12);
        // vy ≤ 0 holds because every angle lies between −0.85π and −0.15π; the speed bound follows
        // from the top speed 540 with f at most 1.
        EXPECT_LE(p.vy, 0);
        const double speed = std::hypot(p.vx, p.vy);
        EXPECT_LE(speed, 540 + 1e-9);
        EXPECT_TRUE(confettiPalette().contains(p.color));
    }
    ScriptedSource any(0.5);
    // An empty palette falls back to orange (255, 149, 0) instead of picking from nothing.
    EXPECT_EQ(makeConfettiParticle({}, any).color, QColor(255, 149, 0));
}

TEST(Confetti, PoseIsAClosedFormOfTime)
{
    ConfettiParticle p;
    p.startX = 300;
    p.startY = 150;
    p.vx = -20;
    p.vy = -540;  // straight up at the top speed
    p.rotation = 1;
    p.rotationSpeed = -2;
    struct Case {
        double t, x, y, angle, opacity;
    };
    // The cases fit x = startX + vx·t, y = startY + vy·t + 110·t², angle = rotation +
    // rotationSpeed·t and opacity = 1 − 0.3·t floored at 0, e.g. at t = 4 the formula gives −0.2
    // and 0 is expected.
    const Case cases[] = {
        {0, 300, 150, 1, 1},
        {1, 280, 150 - 540 + 110, -1, 0.7},
        {3, 240, 150 - 1620 + 990, -5, 0.1},
        {540.0 / 220, 300 - 20 * 540.0 / 220, 150 - 662.727272727, 1 - 2 * 540.0 / 220, 1 - 0.3 * 540.0 / 220},
        {4, 220, 150 - 2160 + 1760, -7, 0},
    };
    // The fourth case is the top of the arc, where vy + 220·t = 0 at t = 540/220 ≈ 2.45; there y =
    // 150 − 540²/440 = 150 − 662.73.
    for (const Case& c : cases) {
        const ConfettiPose pose = confettiPose(p, c.t);
        EXPECT_NEAR(pose.x, c.x, 1e-6) << c.t;
        EXPECT_NEAR(pose.y, c.y, 1e-6) << c.t;
        EXPECT_NEAR(pose.angle, c.angle, 1e-9) << c.t;
        EXPECT_NEAR(pose.opacity, c.opacity, 1e-9) << c.t;
    }
}

TEST(Confetti, AStripTurnsAboutItsLowerEdgeAndACircleAboutItsCentre)
{
    ConfettiParticle strip;
    strip.size = 10;
    strip.shape = 0;
    // A strip is size wide and 0.35·size tall and lies wholly above its origin (y from −3.5 to 0),
    // so it turns about its lower edge; a circle is centred on the origin.
    EXPECT_EQ(confettiLocalRect(strip), QRectF(-5, -3.5, 10, 3.5));
    ConfettiParticle circle = strip;
    circle.shape = 1;
    EXPECT_EQ(confettiLocalRect(circle), QRectF(-5, -5, 10, 10));

    // Drawn: a strip at (20, 20) turned half a turn lies above its pivot before, below it after.
    strip.startX = strip.startY = 20;
    strip.color = Qt::white;
    // A pixel counts as lit only above half alpha, which ignores faint antialiased edges.
    auto litAt = [](const QImage& img, int x, int y) { return qAlpha(img.pixel(x, y)) > 128; };
    for (double rotation : {0.0, M_PI}) {
        strip.rotation = rotation;
        QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter painter(&img);
        drawConfetti(painter, 0, {strip});
        painter.end();
        // Pixel (20, 18) is 2 px above the pivot, inside the unturned strip's 3.5 px height; after
        // a turn of π the strip covers (20, 22) instead.
        EXPECT_EQ(litAt(img, 20, 18), rotation == 0.0);
        EXPECT_EQ(litAt(img, 20, 22), rotation != 0.0);
    }
    // Faded out: nothing is drawn at all.
    QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    // At t = 10/3 the opacity 1 − 0.3·t is exactly 0, so the particle leaves no pixel behind.
    drawConfetti(painter, 10.0 / 3.0, {strip});
    painter.end();
    EXPECT_EQ(img.pixel(20, 22), 0u);
}

TEST(CompletionGeometry, CheckmarkMarqueeAndShimmer)
{
    // At 74 × 74 the points are the fractions (0.22, 0.5), (0.42, 0.65) and (0.75, 0.3) of the
    // size, e.g. 0.22 × 74 = 16.28.
    const QPolygonF mark = OnboardingCheckmarkShape::points(QSizeF(74, 74));
    ASSERT_EQ(mark.size(), 3);
    EXPECT_NEAR(mark[0].x(), 16.28, 1e-9);
    EXPECT_NEAR(mark[0].y(), 37, 1e-9);
    EXPECT_NEAR(mark[1].x(), 31.08, 1e-9);
    EXPECT_NEAR(mark[1].y(), 48.1, 1e-9);
    EXPECT_NEAR(mark[2].x(), 55.5, 1e-9);
    EXPECT_NEAR(mark[2].y(), 22.2, 1e-9);
    // trimmed(0) keeps only the starting point and trimmed(1) the whole mark; at 0.5 the cut falls
    // inside the second leg, so the third point stops short of the tip.
    EXPECT_EQ(OnboardingCheckmarkShape::trimmed(QSizeF(74, 74), 0).size(), 1);
    EXPECT_EQ(OnboardingCheckmarkShape::trimmed(QSizeF(74, 74), 1), mark);
    const QPolygonF half = OnboardingCheckmarkShape::trimmed(QSizeF(74, 74), 0.5);
    EXPECT_EQ(half.size(), 3);  // the first leg (18.5) is shorter than half of 55.7
    EXPECT_LT(half.last().x(), mark[2].x());

    struct Shift {
        double elapsed;
        int count;
        double shift;
    };
    // The cases fit a shift of 18 per second wrapping at 36·count: with count 5, 3 s gives 54, 10
    // s gives 180 which wraps to 0, and 11 s gives 18; a count of 0 gives 0.
    for (const Shift& c : {Shift{0, 5, 0}, Shift{3, 5, 54}, Shift{10, 5, 0}, Shift{11, 5, 18}, Shift{24, 12, 0},
                           Shift{23, 12, 414}, Shift{5, 0, 0}})
        EXPECT_NEAR(marqueeShift(c.elapsed, c.count), c.shift, 1e-9) << c.elapsed << " " << c.count;

    EXPECT_DOUBLE_EQ(shimmerOffset(200, 0), -40);  // band centred on the leading edge
    EXPECT_DOUBLE_EQ(shimmerOffset(200, 1), 240);  // wholly beyond the trailing edge
    EXPECT_DOUBLE_EQ(shimmerPhase(1.0), 0);
    EXPECT_DOUBLE_EQ(shimmerPhase(2.7), 0.5);
    EXPECT_NEAR(shimmerPhase(5.2), 0.75, 1e-12);
}

TEST(DemoFilm, CountsFollowTheTypedPrefix)
{
    // The counts below rely on this 61-character sentence, whose fifth character starts its second
    // word and whose last character ends its only sentence.
    ASSERT_EQ(DemoFilm::typingSentence().size(), 61);
    struct Case {
        int typed, words, sentences, lines;
    };
    // A prefix longer than the sentence (99) counts as the whole sentence, and any non-empty
    // prefix is one line.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 1, 0, 1}, Case{3, 1, 0, 1}, Case{4, 1, 0, 1}, Case{5, 2, 0, 1},
                          Case{60, 12, 0, 1}, Case{61, 12, 1, 1}, Case{99, 12, 1, 1}}) {
        EXPECT_EQ(DemoFilm::typedWordCount(c.typed), c.words) << c.typed;
        EXPECT_EQ(DemoFilm::typedSentenceCount(c.typed), c.sentences) << c.typed;
        EXPECT_EQ(DemoFilm::typedLineCount(c.typed), c.lines) << c.typed;
    }
}

TEST(FavoritePicks, LimitRefusalAndUnknownNames)
{
    QStringList names;
    // Eleven distinct names stay below the limit; the twelfth reaches it, after which a new name
    // is refused and the list is unchanged, while toggling a name already present still removes
    // it.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(FavoritePicks::toggle(names, QStringLiteral("Tool %1").arg(i)), FavoritePicks::Outcome::added);
    EXPECT_FALSE(FavoritePicks::atLimit(names));
    EXPECT_EQ(FavoritePicks::toggle(names, "Twelfth"), FavoritePicks::Outcome::added);
    EXPECT_TRUE(FavoritePicks::atLimit(names));
    EXPECT_EQ(FavoritePicks::toggle(names, "Thirteenth"), FavoritePicks::Outcome::refused);
    EXPECT_EQ(names.size(), 12);
    EXPECT_EQ(FavoritePicks::toggle(names, "Tool 3"), FavoritePicks::Outcome::removed);
    EXPECT_EQ(names.size(), 11);

    // Every copy of a picked name goes; unknown names stay and keep their order.
    QStringList stored{"Ghost", "Timer", "Ghost", "Slugify"};
    EXPECT_EQ(FavoritePicks::toggle(stored, "Ghost"), FavoritePicks::Outcome::removed);
    EXPECT_EQ(stored, QStringList({"Timer", "Slugify"}));

    struct Load {
        QJsonValue value;
        QStringList names;
    };
    // Anything but an array made only of strings loads as an empty list, even an array with one
    // string in it; a valid array is kept as it is, names unknown to the picker included.
    for (const Load& c : {Load{QJsonValue(), {}}, Load{QJsonValue("Timer"), {}}, Load{QJsonArray{"Timer", 3}, {}},
                          Load{QJsonArray{}, {}}, Load{QJsonArray{"Nope", "Timer"}, {"Nope", "Timer"}}})
        EXPECT_EQ(FavoritePicks::fromStored(c.value), c.names);
    // An empty selection is stored as an empty array, not as null.
    EXPECT_EQ(FavoritePicks::toStored({}), QJsonValue(QJsonArray{}));
}

TEST(Motion, CurvesAndSwing)
{
    Animated value;
    // The target 1 is set at time 10 with a 0.1 s delay and 0.4 s of motion, so the value starts
    // at 10.1 and arrives at 10.5.
    value.set(1, 10, Curve::easeOut(0.4, 0.1));
    EXPECT_DOUBLE_EQ(value.value(10.05), 0);  // still in its delay
    // 10.3 is halfway through the motion, and 0.75 is what a quadratic ease-out 1 − (1 − 0.5)²
    // gives there.
    EXPECT_NEAR(value.value(10.3), 0.75, 1e-9);
    EXPECT_TRUE(value.moving(10.49));
    EXPECT_DOUBLE_EQ(value.value(10.5), 1);
    EXPECT_FALSE(value.moving(10.5));
    // A spring overshoots a little, then settles.
    Animated spring;
    spring.set(1, 0, Curve::spring(0.5, 0.65));
    double peak = 0;
    // Sampling every 0.01 s over 2 s is fine enough to catch the overshoot; by t = 3 the spring
    // must report that it has stopped.
    for (double t = 0; t < 2; t += 0.01)
        peak = std::max(peak, spring.value(t));
    EXPECT_GT(peak, 1.01);
    EXPECT_FALSE(spring.moving(3));
    // swing climbs from 0 to 1 over its second argument, passing 0.5 halfway, and is back at 0 at
    // twice that argument.
    EXPECT_DOUBLE_EQ(swing(0, 2), 0);
    EXPECT_DOUBLE_EQ(swing(2, 2), 1);
    EXPECT_DOUBLE_EQ(swing(4, 2), 0);
    EXPECT_DOUBLE_EQ(swing(1, 2), 0.5);
}
