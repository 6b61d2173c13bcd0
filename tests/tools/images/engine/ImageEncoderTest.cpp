/*
 * Checks the encoding side of the image engine. convertImage and encodeGif must produce bytes that
 * decodeBytes or Qt read back with the expected size, colours, transparency and container.
 * jpegQuality must turn a factor into a quality held to 1..100, and saveFileAtomically must either
 * replace a file whole or leave everything as it was. Each test builds its own picture and encodes
 * it, then decodes the result and compares pixels, with a tolerance where JPEG loss can shift
 * colours. The atomic-save test works only inside a QTemporaryDir.
 */
#include "ImageFixtures.h"

#include "common/AtomicSave.h"
#include "tools/images/engine/FormatConverter.h"
#include "tools/images/engine/ImageDecoder.h"
#include "tools/images/engine/ImageEncoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace images;

TEST(ImageEncoder, JpegOfATransparentPictureIsWhiteWhereItWasClear)
{
    // Left half clear (alpha 0, dark colours under it), right half opaque.
    const QImage picture = fixtures::pattern(32, 16, true);
    // JPEG has no alpha, so the clear half has to be flattened. Pixel (4,8) lies in the clear left
    // half and must come out near white, which shows clear pixels were laid over white rather than
    // keeping the dark colours stored under them.
    const std::optional<QByteArray> jpeg = convertImage(picture, ImageFormat::jpg, 0.9);
    ASSERT_TRUE(jpeg);
    const QImage decoded = fixtures::decode(*jpeg);
    ASSERT_EQ(decoded.size(), picture.size());
    const QRgb clear = decoded.pixel(4, 8);
    EXPECT_GT(qRed(clear), 245);
    EXPECT_GT(qGreen(clear), 245);
    EXPECT_GT(qBlue(clear), 245);
    const QRgb opaque = decoded.pixel(28, 8);
    // Only red is compared, and with a loose tolerance of 40, because at quality 0.9 compression
    // smears a pattern in which every pixel differs from its neighbours.
    EXPECT_NEAR(qRed(opaque), qRed(picture.pixel(28, 8)), 40);
}

TEST(ImageEncoder, EveryFormatReadsBack)
{
    const QImage picture = fixtures::pattern(24, 12, true);
    // The round trip covers every format allImageFormats lists. The decoded header's container
    // must equal containerOf(format), so a writer that produces some other container fails here;
    // rawValue only labels the failure.
    for (ImageFormat format : allImageFormats()) {
        const std::optional<QByteArray> bytes = convertImage(picture, format, defaultJpegQuality);
        ASSERT_TRUE(bytes) << rawValue(format).toStdString();
        const DecodedImage decoded = decodeBytes(*bytes);
        ASSERT_TRUE(decoded.ok()) << rawValue(format).toStdString();
        EXPECT_EQ(decoded.image.size(), picture.size());
        EXPECT_EQ(decoded.header.container, containerOf(format));
    }
}

TEST(ImageEncoder, GifKeepsExactColoursAndTransparency)
{
    // Few colours: the palette is exact. Half the picture is clear.
    QImage picture(8, 4, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            picture.setPixel(x, y, (x + y) % 2 ? qRgb(200, 10, 30) : qRgb(5, 180, 90));
    const std::optional<QByteArray> gif = encodeGif(picture);
    ASSERT_TRUE(gif);
    const QImage decoded = fixtures::decode(*gif).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(decoded.size(), picture.size());
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            // In the four clear columns only alpha is checked. The opaque columns use two colours,
            // so the palette needs no reduction and every pixel must match exactly.
            if (x < 4)
                EXPECT_EQ(qAlpha(decoded.pixel(x, y)), 0) << x << "," << y;
            else
                EXPECT_EQ(decoded.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
        }
    }
}

TEST(ImageEncoder, GifOfAPhotoReducesColours)
{
    const QImage photo = fixtures::pattern(64, 64);  // thousands of colours
    const std::optional<QByteArray> gif = encodeGif(photo);
    ASSERT_TRUE(gif);
    const QImage decoded = fixtures::decode(*gif);
    EXPECT_EQ(decoded.size(), photo.size());
    // A GIF palette holds at most 256 entries, so the many-coloured pattern must be reduced. Only
    // the count and the size are checked, not how close the colours stay.
    EXPECT_LE(decoded.colorCount(), 256);
}

TEST(ImageEncoder, JpegQualityFromFactor)
{
    const struct {
        double factor;
        int quality;
    } cases[] = {{0.85, 85}, {0.855, 86}, {1.0, 100}, {0.0, 1}, {0.004, 1}, {-3, 1}, {7, 100}, {NAN, 1}, {INFINITY, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(jpegQuality(c.factor), c.quality) << c.factor;
}

TEST(ImageEncoder, OutputsAreOnePointPerPixel)
{
    QImage picture = fixtures::pattern(10, 10);
    picture.setDotsPerMeterX(5669);  // 144 dpi in the source
    picture.setDotsPerMeterY(5669);
    // The source carries 5669 dots a metre, about 144 dpi, yet the decoded point size stays 10×10.
    // That shows the PNG is written at one point per pixel rather than carrying the source density
    // across.
    const DecodedImage decoded = decodeBytes(*encodePng(picture));
    EXPECT_EQ(decoded.pointSize, QSizeF(10, 10));
}

TEST(AtomicSave, WritesOrLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.png"));
    EXPECT_TRUE(saveFileAtomically(path, "first"));
    EXPECT_EQ(fixtures::readFile(path), QByteArray("first"));
    // The second save over an existing file must replace its contents whole.
    EXPECT_TRUE(saveFileAtomically(path, "second"));
    EXPECT_EQ(fixtures::readFile(path), QByteArray("second"));

    // A target that cannot be made (its folder is a file, or missing) fails and changes nothing.
    const QString notAFolder = fixtures::writeFile(dir.filePath(QStringLiteral("plain.txt")), "text");
    EXPECT_FALSE(saveFileAtomically(notAFolder + QStringLiteral("/x.png"), "x"));
    // The plain file standing where a folder was expected keeps its text, so the failed save left
    // it untouched.
    EXPECT_EQ(fixtures::readFile(notAFolder), QByteArray("text"));
    EXPECT_FALSE(saveFileAtomically(dir.filePath(QStringLiteral("no/such/folder/x.png")), "x"));
    // An empty path is refused as well.
    EXPECT_FALSE(saveFileAtomically(QString(), "x"));
    // A target that is a folder: the rename over it fails, the folder stays.
    const QString folder = dir.filePath(QStringLiteral("folder.png"));
    QDir().mkpath(folder);
    EXPECT_FALSE(saveFileAtomically(folder, "x"));
    // The folder is still a folder after the refused save.
    EXPECT_TRUE(QFileInfo(folder).isDir());
}
