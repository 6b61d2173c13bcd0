/*
 * Checks readHeader, which gathers what a file's header says without decoding its pixels: stored
 * resolution, EXIF orientation, stored size, colour model, alpha and bits per component. It also
 * checks pointSize, which turns a pixel size into points from that resolution and orientation. The
 * cases come from the fixtures and cover each source of resolution: PNG pHYs, JPEG JFIF density
 * and EXIF tags, with EXIF taking precedence over JFIF when it is usable. Broken or absurd input
 * must give no resolution and orientation 1 rather than fail.
 */
#include "ImageFixtures.h"

#include "tools/images/engine/ImageEncoder.h"
#include "tools/images/engine/ImageHeader.h"


#include <gtest/gtest.h>

using namespace images;

namespace {
// Qt's PNG and JPEG writers store these dots-per-metre figures, which is how the cases get a
// stored resolution without hand-built chunks.
QImage withDpm(QImage image, int dpmX, int dpmY)
{
    image.setDotsPerMeterX(dpmX);
    image.setDotsPerMeterY(dpmY);
    return image;
}
}  // namespace

TEST(ImageHeader, StoredResolutionAndOrientation)
{
    // 3780 dots a metre is the 96 dpi that plainJpeg carries in JFIF, and that value is what the
    // fallback cases expect.
    const QImage picture = withDpm(fixtures::pattern(16, 8), 3780, 3780);  // 96 dpi
    const QByteArray plainJpeg = fixtures::jpeg(picture);
    const struct {
        const char* what;
        QByteArray bytes;
        // EXIF in centimetres is converted: 100/2 is 50 dots a centimetre, which times 2.54 gives
        // 127 dpi. A zero denominator makes the EXIF figure unusable, so JFIF's 96 stands.
        // Orientation 9 lies outside 1..8 and reads as 1. One dot a metre is far below a usable
        // dpi and gives nullopt.
        std::optional<StoredResolution> resolution;
        int orientation;
    } cases[] = {
        // 144 dpi is 5669 dots a metre; the nearest whole dpi is what the writer meant.
        {"PNG pHYs", fixtures::png(withDpm(picture, 5669, 5669)), StoredResolution{144, 144}, 1},
        {"PNG pHYs, unequal", fixtures::png(withDpm(picture, 2835, 11811)), StoredResolution{72, 300}, 1},
        {"PNG eXIf orientation",
         fixtures::withPngChunk(fixtures::png(withDpm(picture, 2835, 2835)), "eXIf", fixtures::exifBlock({.orientation = 6})),
         StoredResolution{72, 72}, 6},
        {"JPEG JFIF density", fixtures::jpeg(withDpm(picture, 11811, 11811)), StoredResolution{300, 300}, 1},
        {"JPEG EXIF over JFIF",
         fixtures::withExif(plainJpeg, fixtures::exifBlock({.orientation = 8, .xResolution = {{144, 1}},
                                                            .yResolution = {{144, 1}}, .resolutionUnit = 2})),
         StoredResolution{144, 144}, 8},
        {"JPEG EXIF in centimetres, little-endian",
         fixtures::withExif(plainJpeg, fixtures::exifBlock({.orientation = 3, .xResolution = {{100, 2}},
                                                            .yResolution = {{100, 2}}, .resolutionUnit = 3,
                                                            .littleEndian = true})),
         StoredResolution{127, 127}, 3},
        {"JPEG EXIF without a unit means inches",
         fixtures::withExif(plainJpeg, fixtures::exifBlock({.xResolution = {{300, 1}}, .yResolution = {{300, 1}}})),
         StoredResolution{300, 300}, 1},
        {"JPEG EXIF zero denominator falls back to JFIF",
         fixtures::withExif(plainJpeg, fixtures::exifBlock({.xResolution = {{300, 0}}, .yResolution = {{300, 0}}})),
         StoredResolution{96, 96}, 1},
        {"JPEG EXIF orientation out of range", fixtures::withExif(plainJpeg, fixtures::exifBlock({.orientation = 9})),
         StoredResolution{96, 96}, 1},
        {"absurd resolution is no resolution", fixtures::png(withDpm(picture, 1, 1)), std::nullopt, 1},
        {"not an image", QByteArray("plain text"), std::nullopt, 1},
    };
    for (const auto& c : cases) {
        const HeaderInfo info = readHeader(c.bytes);
        EXPECT_EQ(info.resolution, c.resolution) << c.what;
        EXPECT_EQ(info.orientation, c.orientation) << c.what;
    }
}

TEST(ImageHeader, TruncatedHeadersAreReadSafely)
{
    const QByteArray jpeg =
        fixtures::withExif(fixtures::jpeg(fixtures::pattern(8, 8)), fixtures::exifBlock({.orientation = 6}));
    // Every prefix of the file: no read past its end (the sanitizers watch), no invented orientation.
    for (qsizetype length = 0; length <= 64; ++length) {
        // Each prefix ends exactly at length, and the loop starts at 0 so empty input is covered
        // too. The EXIF segment ends at byte 38 (2 SOI + 10 segment header + 26 TIFF block), so 64
        // bytes cut through every part of it, and the orientation may only read as the default 1
        // or the real 6.
        const HeaderInfo info = readHeader(QByteArrayView(jpeg).first(length));
        EXPECT_TRUE(info.orientation == 1 || info.orientation == 6);
    }
}

TEST(ImageHeader, PointSizeFollowsTheStoredResolution)
{
    const struct {
        QSize pixels;
        std::optional<StoredResolution> resolution;
        int orientation;
        QSizeF points;
    } cases[] = {
        {{2880, 1800}, StoredResolution{144, 144}, 1, {1440, 900}},
        {{1920, 1080}, StoredResolution{72, 72}, 1, {1920, 1080}},
        {{1920, 1080}, std::nullopt, 1, {1920, 1080}},
        {{1000, 500}, StoredResolution{72, 144}, 1, {1000, 250}},
        // Turned a quarter: the stored x resolution now runs down the picture.
        {{500, 1000}, StoredResolution{72, 144}, 6, {250, 1000}},
    };
    // Each pixel side is divided by resolution/72. So 2880 at 144 dpi gives 1440, and with 72×144
    // the width keeps 1000 while the height halves from 500 to 250. No resolution means one point
    // per pixel. Orientation 6 swaps which resolution applies to which side.
    for (const auto& c : cases)
        EXPECT_EQ(pointSize(c.pixels, c.resolution, c.orientation), c.points);
}

TEST(ImageHeader, StoredFiguresFromTheHeaderAlone)
{
    using Model = HeaderInfo::ColorModel;
    // Encoded at the writer's default quality.
    const auto encoded = [](const QImage& image, const char* format) { return fixtures::encode(image, format); };
    const QImage rgba = fixtures::pattern(7, 5, true);
    // A grayscale source, so that the PNG and JPEG writers store a single-channel image, which
    // must read as Model::gray.
    const QImage grey = fixtures::pattern(7, 5).convertToFormat(QImage::Format_Grayscale8);
    const struct {
        const char* what;
        QByteArray bytes;
        Model model;
        bool alpha;
    } cases[] = {
        {"PNG", encoded(rgba, "png"), Model::rgb, true},
        {"grey PNG", encoded(grey, "png"), Model::gray, false},
        {"JPEG", encoded(rgba.convertToFormat(QImage::Format_RGB32), "jpeg"), Model::rgb, false},
        {"grey JPEG", encoded(grey, "jpeg"), Model::gray, false},
        {"GIF", *images::encodeGif(grey), Model::rgb, false},
        {"BMP", encoded(rgba.convertToFormat(QImage::Format_RGB32), "bmp"), Model::rgb, false},
        {"TIFF", encoded(rgba, "tiff"), Model::rgb, true},
    };
    for (const auto& c : cases) {
        const HeaderInfo info = readHeader(c.bytes);
        EXPECT_EQ(info.storedSize, QSize(7, 5)) << c.what;
        EXPECT_EQ(info.colorModel, c.model) << c.what;
        EXPECT_EQ(info.hasAlpha, c.alpha) << c.what;
        // Every case is expected at 8 bits a component, the GIF included.
        EXPECT_EQ(info.bitsPerComponent, 8) << c.what;
    }
}
