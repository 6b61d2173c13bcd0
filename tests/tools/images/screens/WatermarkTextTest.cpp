#include "tools/images/engine/Watermark.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace images::watermark;

TEST(WatermarkText, MeasuredAndDrawnInTheProgramsBoldSans)
{
    const TextMask mask = rasterizeText(QStringLiteral("Sample"), 24);
    ASSERT_FALSE(mask.coverage.isNull());
    // A 24-pixel bold line of six letters: wider than tall, about one line high.
    EXPECT_GT(mask.box.width(), 60);
    EXPECT_LT(mask.box.width(), 120);
    EXPECT_GT(mask.box.height(), 24);
    EXPECT_LT(mask.box.height(), 36);
    // Ink lies within the box (the margin only holds overhangs) and there is plenty of it.
    int inside = 0, outside = 0;
    for (int y = 0; y < mask.coverage.height(); ++y) {
        for (int x = 0; x < mask.coverage.width(); ++x) {
            const int alpha = mask.coverage.constScanLine(y)[x];
            (mask.box.contains(QPointF(x + 0.5, y + 0.5)) ? inside : outside) += alpha;
        }
    }
    EXPECT_GT(inside, 255 * 200);
    EXPECT_LT(outside, inside / 20);
    // Bigger text, proportionally bigger box.
    EXPECT_NEAR(rasterizeText(QStringLiteral("Sample"), 48).box.width(), 2 * mask.box.width(), 4);
    EXPECT_TRUE(rasterizeText(QString(), 24).coverage.isNull());
}

TEST(WatermarkText, RenderWithRealTextAtAnAnchor)
{
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(qRgb(30, 30, 30));
    const QImage out = renderWatermark(picture, {400, 300}, {QStringLiteral("Sample"), WatermarkPosition::bottomRight, 24, 1.0});
    ASSERT_EQ(out.size(), picture.size());
    int lit = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            lit += qRed(out.pixel(x, y)) > 200 ? 1 : 0;
    EXPECT_GT(lit, 200);
    // Everything lit lies in the bottom-right corner, inside the 20-point margin.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (qRed(out.pixel(x, y)) > 200)
                ASSERT_TRUE(x > 200 && y > 230 && x < 382 && y < 282) << x << "," << y;
}
