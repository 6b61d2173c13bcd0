#include "tools/images/engine/FormatConverter.h"

#include <gtest/gtest.h>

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
