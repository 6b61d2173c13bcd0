#include "ImageFixtures.h"
#include "tools/images/engine/FormatConverter.h"
#include "tools/images/engine/ImageEncoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>

#include <algorithm>

using namespace images;

TEST(FormatConverter, FormatsInPickerOrder)
{
    QStringList raw, labels;
    for (ImageFormat format : allImageFormats()) {
        raw << rawValue(format);
        labels << label(format);
        EXPECT_EQ(imageFormatFromRawValue(rawValue(format)), format);
    }
    EXPECT_EQ(raw, (QStringList{"jpg", "png", "heic", "gif"}));
    EXPECT_EQ(labels, (QStringList{"JPEG", "PNG", "HEIC", "GIF"}));
    for (const char16_t* other : {u"JPG", u"jpeg", u"", u"tiff", u" png"})
        EXPECT_FALSE(imageFormatFromRawValue(QStringView(other)));
    EXPECT_EQ(convertButtonTitle(ImageFormat::png), u"Convert & Save as PNG");
}

TEST(FormatConverter, QualityPercentIsTruncated)
{
    const struct {
        double factor;
        const char* text;
    } cases[] = {
        {0.85, "85%"}, {0.1, "10%"}, {1.0, "100%"}, {0.555, "55%"}, {0.999, "99%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qualityPercentText(c.factor), QString::fromLatin1(c.text)) << c.factor;
    // Every slider step reads its own percent, though binary fractions hold most of them only nearly.
    for (int step = 0; step <= 18; ++step) {
        const double factor = 0.1 + step * 0.05;
        EXPECT_EQ(qualityPercentText(factor), QString::number(10 + step * 5) + QStringLiteral("%")) << factor;
    }
}

TEST(FormatConverter, NamesAndFigures)
{
    EXPECT_EQ(converterProposedName(u"holiday.photo.png", ImageFormat::jpg), u"holiday.photo.jpg");
    EXPECT_EQ(converterProposedName(u"photo.png", ImageFormat::heic), u"photo.heic");
    EXPECT_EQ(converterProposedName(u"scan", ImageFormat::gif), u"scan.gif");
    EXPECT_EQ(dimensionsText({1920, 1080}), u"1920 x 1080");
    EXPECT_EQ(dimensionsText({960.9, 540.5}), u"960 x 540");
    EXPECT_EQ(dimensionsText({}), QString());
    QImage opaque(2, 2, QImage::Format_RGB32), clear(2, 2, QImage::Format_ARGB32);
    EXPECT_FALSE(imageHasAlpha(opaque));
    EXPECT_TRUE(imageHasAlpha(clear));
    EXPECT_FALSE(imageHasAlpha(QImage()));
}

namespace {

// A photo-like picture (smooth light with fine grain) of odd size, so the JPEG's blocks and chroma
// halves do not line up with its edges.
QImage grainyPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int grain = int((seed >> 16) % 17) - 8;
            image.setPixel(x, y, qRgb(std::clamp(40 + x * 180 / width + grain, 0, 255),
                                      std::clamp(200 - y * 150 / height + grain, 0, 255),
                                      std::clamp(90 + (x + y) % 60 + grain, 0, 255)));
        }
    }
    return image;
}

QByteArray jpegWith(const QImage& image, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(92);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

QByteArray withOrientation(const QByteArray& jpeg, int orientation)
{
    fixtures::ExifFields fields;
    fields.orientation = orientation;
    return fixtures::withExif(jpeg, fixtures::exifBlock(fields));
}

}  // namespace

// The screen converts from the file's bytes, a JPEG a row at a time; whatever the path, the file is the
// one the whole decoded picture gives: the same pixels (PNG stays lossless), profile and resolution.
TEST(FormatConverter, ConvertingTheFileGivesWhatTheWholePictureGives)
{
    QImage photo = grainyPhoto(301, 203);
    QImage p3 = photo;
    p3.setColorSpace(QColorSpace::DisplayP3);
    const QByteArray plain = jpegWith(photo);
    const struct {
        const char* name;
        QByteArray source;
        bool byRows;  // converted a row at a time, else decoded whole
    } cases[] = {
        {"colour", plain, true},
        {"colour with a profile and EXIF", withOrientation(jpegWith(p3), 1), true},
        {"grey", jpegWith(photo.convertToFormat(QImage::Format_Grayscale8)), true},
        {"progressive", jpegWith(photo, true), true},
        {"turned by its EXIF", withOrientation(plain, 6), false},
        {"PNG", fixtures::png(photo), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedImage whole = decodeBytes(c.source);
        ASSERT_TRUE(whole.ok());
        for (ImageFormat format : {ImageFormat::png, ImageFormat::jpg}) {
            SCOPED_TRACE(label(format).toStdString());
            const std::optional<QByteArray> converted = convertBytes(c.source, format, defaultJpegQuality);
            ASSERT_TRUE(converted.has_value());
            EXPECT_EQ(*converted, convertImage(whole.image, format, defaultJpegQuality));
            const std::optional<QByteArray> byRows = convertJpegRowByRow(c.source, format, defaultJpegQuality);
            EXPECT_EQ(byRows.has_value(), c.byRows);
            if (byRows) {
                EXPECT_EQ(*byRows, *converted);
            }
            const QImage back = fixtures::decode(*converted);
            EXPECT_EQ(back.size(), whole.image.size());
            EXPECT_EQ(back.colorSpace(), whole.image.colorSpace());
            // 72 dpi, which JPEG stores per inch and Qt reads back a dot per metre short.
            EXPECT_NEAR(back.dotsPerMeterX(), 2835, 1);
            if (format == ImageFormat::png) {
                EXPECT_EQ(back, whole.image.convertToFormat(back.format()));
            }
        }
    }
    // The turned photo comes out upright.
    const QImage upright =
        fixtures::decode(*convertBytes(withOrientation(plain, 6), ImageFormat::png, defaultJpegQuality));
    EXPECT_EQ(upright.size(), QSize(203, 301));
}

TEST(FormatConverter, ADamagedOrCancelledConversionGivesNothingOrWhatTheWholeDecodeGives)
{
    const QByteArray photo = jpegWith(grainyPhoto(160, 120));
    const QByteArray cases[] = {
        photo.left(photo.size() / 2),           // cut short: decoded as far as it goes, the rest grey
        photo.left(600),                        // the header only
        QByteArray(photo).replace(400, 40, QByteArray(40, '\xFF')),  // markers in the middle of the data
        QByteArray("\xFF\xD8\xFF\xE0 not a JPEG at all"),
    };
    for (const QByteArray& bytes : cases) {
        const DecodedImage whole = decodeBytes(bytes);
        const std::optional<QByteArray> expected =
            whole.ok() ? convertImage(whole.image, ImageFormat::png, defaultJpegQuality) : std::nullopt;
        EXPECT_EQ(convertBytes(bytes, ImageFormat::png, defaultJpegQuality), expected) << bytes.size();
    }
    EXPECT_FALSE(convertBytes(photo, ImageFormat::png, defaultJpegQuality, [] { return true; }));
    EXPECT_FALSE(convertJpegRowByRow(photo, ImageFormat::jpg, defaultJpegQuality, [] { return true; }));
    EXPECT_FALSE(convertBytes(photo, ImageFormat::gif, defaultJpegQuality, [] { return true; }));
}
