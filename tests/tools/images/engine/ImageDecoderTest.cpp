#include "ImageFixtures.h"

#include "tools/images/engine/ContainerWalk.h"
#include "tools/images/engine/HeifCodec.h"
#include "tools/images/engine/ImageDecoder.h"
#include "tools/images/engine/ImageLimits.h"
#include "tools/images/engine/ImageToolFrame.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace images;

namespace {
// The mean difference per channel between two pictures of one size.
double meanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

// A picture whose top-left quarter is red and the rest blue, to tell orientations apart.
QImage marked(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}
bool redAt(const QImage& image, int x, int y) { return qRed(image.pixel(x, y)) > 200 && qBlue(image.pixel(x, y)) < 60; }
}  // namespace

TEST(ImageDecoder, PicturesStandUpright)
{
    const QImage stored = marked(40, 20);
    // Orientation 6 (turn clockwise to view): the stored top-left lands at the top right.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"JPEG", fixtures::withExif(fixtures::jpeg(stored), fixtures::exifBlock({.orientation = 6}))},
        {"PNG", fixtures::withPngChunk(fixtures::png(stored), "eXIf", fixtures::exifBlock({.orientation = 6}))},
    };
    for (const auto& c : cases) {
        const DecodedImage decoded = decodeBytes(c.bytes);
        ASSERT_TRUE(decoded.ok()) << c.what;
        EXPECT_EQ(decoded.image.size(), QSize(20, 40)) << c.what;
        EXPECT_EQ(decoded.pixelSize, QSize(20, 40)) << c.what;
        EXPECT_TRUE(redAt(decoded.image, 15, 5)) << c.what;
        EXPECT_FALSE(redAt(decoded.image, 5, 5)) << c.what;
    }
}

TEST(ImageDecoder, RefusesAndFailsQuietly)
{
    const struct {
        const char* what;
        QByteArray bytes;
        DecodeStatus status;
    } cases[] = {
        {"text in a .png", QByteArray("this is not a picture"), DecodeStatus::notImage},
        {"truncated PNG", fixtures::png(fixtures::pattern(32, 32)).left(40), DecodeStatus::notImage},
        {"empty", QByteArray(), DecodeStatus::notImage},
        // A header claiming 20000 × 20000 pixels: refused before any pixel memory is taken.
        {"PNG bomb", fixtures::pngHeaderOnly(20000, 20000), DecodeStatus::tooLarge},
        {"PNG one side too long", fixtures::pngHeaderOnly(70000, 10), DecodeStatus::tooLarge},
        // A chunk before the picture data claiming two gigabytes in a small file: refused unread.
        {"PNG chunk past the end",
         fixtures::withPngChunk(fixtures::png(fixtures::pattern(4, 4)), "eXIf", QByteArray(8, 'x')).replace(
             QByteArray("\0\0\0\x08" "eXIf", 8), QByteArray("\x7F\0\0\x08" "eXIf", 8)),
         DecodeStatus::notImage},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeBytes(c.bytes).status, c.status) << c.what;
    EXPECT_NE(tooLargeMessage().indexOf(QStringLiteral("100 megapixels")), -1);

    QTemporaryDir dir;
    EXPECT_EQ(decodeFile(dir.filePath(QStringLiteral("missing.png"))).status, DecodeStatus::unreadable);
}

// A one-pixel PNG carrying tens of megabytes of comment used to keep Qt's reader busy for a minute:
// the decoder now reads the pixels without the bulky text, and the result is the same picture.
TEST(ImageDecoder, BulkyTextChunksNeverReachTheDecoder)
{
    const QImage pixel = fixtures::pattern(1, 1);
    const auto chunkTypes = [](const QByteArray& png) {
        QList<QByteArray> types;
        walk::pngChunks(png, [&](QByteArrayView type, QByteArrayView) { types.append(type.toByteArray()); });
        return types;
    };
    const QByteArray comment = "Comment" + QByteArray(1, '\0') + QByteArray(2 * 1024 * 1024, 'x');
    const QByteArray profile = fixtures::withPngChunk(fixtures::png(pixel), "iCCP", "sRGB" + QByteArray(1, '\0'));

    const QByteArray bulky = fixtures::withPngChunk(
        fixtures::withPngChunk(fixtures::withPngChunk(profile, "tEXt", comment), "zTXt", comment), "prVt",
        QByteArray(100 * 1024, 'p'));
    const QByteArray read = decoderInput(bulky, ImageContainer::png);
    EXPECT_LT(read.size(), 4096);
    EXPECT_TRUE(chunkTypes(read).contains("iCCP"));
    EXPECT_FALSE(chunkTypes(read).contains("tEXt"));
    EXPECT_FALSE(chunkTypes(read).contains("prVt"));
    const DecodedImage decoded = decodeBytes(bulky);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.image.convertToFormat(QImage::Format_RGB32).pixel(0, 0),
              pixel.convertToFormat(QImage::Format_RGB32).pixel(0, 0));
    EXPECT_EQ(decoded.bytes, bulky);

    // A short caption is left where it is, and the file is not copied for it.
    const QByteArray captioned = fixtures::withPngChunk(fixtures::png(pixel), "tEXt", "Title" + QByteArray(1, '\0') + "x");
    EXPECT_TRUE(decoderInput(captioned, ImageContainer::png).isSharedWith(captioned));

    // A file that breaks off inside a bulky chunk still fails as a broken file.
    EXPECT_EQ(decodeBytes(bulky.left(bulky.size() / 2)).status, DecodeStatus::notImage);
}

TEST(ImageDecoder, PixelLimit)
{
    EXPECT_TRUE(withinPixelLimit(10000, 10000));
    EXPECT_FALSE(withinPixelLimit(10000, 10001));
    EXPECT_FALSE(withinPixelLimit(0, 5));
    EXPECT_FALSE(withinPixelLimit(-1, -1));
    EXPECT_FALSE(withinPixelLimit(INT64_MAX, INT64_MAX));
}

TEST(ImageDecoder, ReducedJpegDecodeMatchesAFullDecodeSmoothlyScaled)
{
    // A smooth photo-like picture: what the reduced decode is for.
    QImage photo(1200, 800, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 255) / 1200, (y * 255) / 800, ((x + y) * 255) / 2000));
    const QByteArray bytes = fixtures::jpeg(photo, 92);
    const QSize target(300, 200);
    const DecodedImage reduced = decodeBytes(bytes, {.scaledSize = target});
    const DecodedImage full = decodeBytes(bytes);
    ASSERT_TRUE(reduced.ok());
    ASSERT_TRUE(full.ok());
    EXPECT_EQ(reduced.image.size(), target);
    EXPECT_EQ(reduced.pixelSize, QSize(1200, 800));  // the figures stay the file's
    const QImage reference = full.image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(meanDifference(reduced.image, reference), 1.5);
}

TEST(ImageDecoder, HeicReadsBackUpright)
{
    const QImage picture = marked(64, 32);
    const std::optional<QByteArray> heic = heif::encode(picture, 90);
    ASSERT_TRUE(heic);
    EXPECT_EQ(sniffContainer(*heic), ImageContainer::heic);
    const DecodedImage decoded = decodeBytes(*heic);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.image.size(), QSize(64, 32));
    EXPECT_TRUE(redAt(decoded.image, 8, 8));
    EXPECT_FALSE(redAt(decoded.image, 56, 24));
    EXPECT_LT(meanDifference(decoded.image, picture), 6.0);
}

TEST(ImageDecoder, CancelledWorkHasNoResult)
{
    const DecodedImage decoded = decodeBytes(fixtures::png(fixtures::pattern(16, 16)), {.cancelled = [] { return true; }});
    EXPECT_EQ(decoded.status, DecodeStatus::cancelled);
    EXPECT_TRUE(decoded.image.isNull());
}
