/*
 * Checks the monochrome conversion. monoPhoto keeps the pixel size, gives 8-bit grey for an opaque
 * source and keeps alpha for a transparent one, and maps luminance through monoToneCurve.
 * encodePng and proposedName cover saving the result. A cancel check that answers true, or a null
 * source, yields a null image.
 */
#include "ImageFixtures.h"

#include "tools/images/engine/ImageEncoder.h"
#include "tools/images/engine/ImageToolFrame.h"
#include "tools/images/engine/MonoEffect.h"

#include <gtest/gtest.h>

using namespace images;

TEST(MonoEffect, GreyAtFullResolutionWithATonedCurve)
{
    const QImage photo = fixtures::pattern(640, 480);
    const QImage mono = monoPhoto(photo);
    ASSERT_EQ(mono.size(), QSize(640, 480));
    // An opaque RGB source gives plain 8-bit grey; the transparency test below expects an
    // alpha-carrying result instead.
    EXPECT_EQ(mono.format(), QImage::Format_Grayscale8);
    // The curve is an S: darker below the middle, lighter above, ends fixed, never turning back.
    EXPECT_EQ(monoToneCurve(0), 0);
    EXPECT_EQ(monoToneCurve(255), 255);
    EXPECT_LT(monoToneCurve(64), 64);
    EXPECT_GT(monoToneCurve(192), 192);
    // Each level is compared with the one below it, so one downward step anywhere from 1 to 255
    // fails.
    for (int v = 1; v < 256; ++v)
        EXPECT_GE(monoToneCurve(v), monoToneCurve(v - 1));
    // Brighter colours stay brighter: green outweighs blue in luminance.
    QImage swatch(2, 1, QImage::Format_RGB32);
    // Green and blue at the same level 200 differ only in their luminance weight, so the order of
    // the two greys tests the weighting and not the curve.
    swatch.setPixel(0, 0, qRgb(0, 200, 0));
    swatch.setPixel(1, 0, qRgb(0, 0, 200));
    const QImage greys = monoPhoto(swatch);
    EXPECT_GT(qGray(greys.pixel(0, 0)), qGray(greys.pixel(1, 0)));
}

TEST(MonoEffect, KeepsTransparency)
{
    QImage picture(4, 1, QImage::Format_ARGB32);
    // Clear, half-clear, and opaque white and black: the fixed curve ends must leave the last two
    // at 255 and 0.
    picture.setPixel(0, 0, qRgba(255, 0, 0, 0));
    picture.setPixel(1, 0, qRgba(255, 0, 0, 128));
    picture.setPixel(2, 0, qRgba(255, 255, 255, 255));
    picture.setPixel(3, 0, qRgba(0, 0, 0, 255));
    const QImage mono = monoPhoto(picture);
    ASSERT_TRUE(mono.hasAlphaChannel());
    EXPECT_EQ(qAlpha(mono.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(mono.pixel(1, 0)), 128);
    EXPECT_EQ(mono.pixel(2, 0), qRgba(255, 255, 255, 255));
    EXPECT_EQ(mono.pixel(3, 0), qRgba(0, 0, 0, 255));
    const QRgb half = mono.pixel(1, 0);
    // The half-transparent red must come out as a neutral grey, with all three channels equal.
    EXPECT_TRUE(qRed(half) == qGreen(half) && qGreen(half) == qBlue(half));
}

TEST(MonoEffect, SavedAsPngOfTheSourcePixelSize)
{
    QImage picture = fixtures::pattern(64, 48);
    picture.setDotsPerMeterX(5669);  // a 144-dpi screen capture
    picture.setDotsPerMeterY(5669);
    // At 144 dpi the size in points is half the pixel size; the decoded PNG must still be 64 × 48,
    // so saving follows pixels.
    const std::optional<QByteArray> png = encodePng(monoPhoto(picture));
    ASSERT_TRUE(png);
    EXPECT_EQ(fixtures::decode(*png).size(), QSize(64, 48));
    // Only the last extension is dropped before the suffix is appended.
    EXPECT_EQ(proposedName(u"scan.tiff", u"_bw.png"), QStringLiteral("scan_bw.png"));
}

TEST(MonoEffect, CancelledConversionHasNoResult)
{
    // A cancel check that answers true at once must leave no partial result.
    EXPECT_TRUE(monoPhoto(fixtures::pattern(32, 32), [] { return true; }).isNull());
    EXPECT_TRUE(monoPhoto(QImage()).isNull());
}
