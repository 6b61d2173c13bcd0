/*
 * Checks ResizerModel, the state behind the resize form, and the free functions that name and
 * render its output. A model is loaded with a source size in points, then edited through
 * widthEdited, heightEdited and setPercentValue. The tests read back the field texts, the target
 * size text, canSave and the limit note, which pins down how typed text is parsed, truncated,
 * capped or refused. The aspect lock is traced case by case, and renderResized is checked end to
 * end by decoding the bytes it writes.
 */
#include "ImageFixtures.h"

#include "tools/images/engine/ImageDecoder.h"
#include "tools/images/engine/ImageResizer.h"

#include <gtest/gtest.h>

using namespace images;

namespace {
// The default 1920×1080 source is the size the cases' fallback figures come from.
ResizerModel loaded(QSizeF size = {1920, 1080})
{
    ResizerModel model;
    model.load(size);
    return model;
}
}  // namespace

TEST(ImageResizer, LoadFillsTheFieldsFromTheSource)
{
    // Fractional point sizes are truncated, not rounded: 1440.9 shows as 1440.
    ResizerModel model = loaded({1440.9, 900.2});
    EXPECT_EQ(model.newWidth(), u"1440");
    EXPECT_EQ(model.newHeight(), u"900");
    EXPECT_EQ(model.percentValue(), u"100");
    EXPECT_EQ(model.originalSizeText(), u"1440 x 900");
    model.setUsePercentage(true);
    model.setMaintainAspectRatio(false);
    // Reloading rewrites the size fields from the new source but leaves both switches where they
    // were.
    model.load({10, 20});
    EXPECT_TRUE(model.usePercentage());  // switches keep their positions
    EXPECT_FALSE(model.maintainAspectRatio());
    EXPECT_EQ(model.newWidth(), u"10");
}

TEST(ImageResizer, TargetSizeInPixelMode)
{
    const struct {
        const char16_t* width;
        const char16_t* height;
        const char* result;
        bool canSave;
    } cases[] = {
        {u"800", u"600", "800 x 600", true},     {u"1", u"1", "1 x 1", true},
        {u"", u"600", "1920 x 600", true},       {u"800.5", u"600", "1920 x 600", true},
        {u"0", u"600", "0 x 600", false},        {u"-5", u"600", "-5 x 600", false},
        {u" 800", u"600", "1920 x 600", true},   {u"+800", u"600", "800 x 600", true},
        {u"abc", u"", "1920 x 1080", true},      {u"9223372036854775808", u"5", "1920 x 5", true},
        {u"10001", u"10000", "10001 x 10000", false},  // past the pixel limit
    };
    // Each case starts from a fresh model with the lock off, so each side is parsed on its own.
    // Text that is not a plain whole number (empty, a decimal, a leading space, letters, or one
    // past the largest signed 64-bit value) leaves that side at the source figure. A leading plus
    // sign is accepted. Zero, negative values and sizes past the pixel limit are shown but refused
    // by canSave.
    for (const auto& c : cases) {
        ResizerModel model = loaded();
        model.setMaintainAspectRatio(false);
        model.widthEdited(QString::fromUtf16(c.width));
        model.heightEdited(QString::fromUtf16(c.height));
        EXPECT_EQ(model.targetSizeText(), QString::fromLatin1(c.result)) << c.result;
        EXPECT_EQ(model.canSave(true), c.canSave) << c.result;
    }
    // Passing false refuses saving even for the loaded 1920×1080.
    EXPECT_FALSE(loaded().canSave(false));
}

TEST(ImageResizer, TargetSizeInPercentMode)
{
    const struct {
        const char16_t* percent;
        const char16_t* shownPercent;
        const char* result;
    } cases[] = {
        {u"50", u"50", "960 x 540"},       {u"33.3", u"33.3", "639 x 359"},
        {u"", u"", "1920 x 1080"},         {u"0", u"0", "0 x 0"},
        {u"-50", u"-50", "-960 x -540"},   {u"1500", u"1000", "19200 x 10800"},
        {u"1000", u"1000", "19200 x 10800"}, {u"word", u"word", "1920 x 1080"},
        {u"nan", u"nan", "1920 x 1080"},   {u"inf", u"1000", "19200 x 10800"},
        {u"1e400", u"1000", "19200 x 10800"}, {u"-inf", u"-inf", "-- x --"},
        {u"-1e300", u"-1e300", "-- x --"}, {u"0x10", u"0x10", "307 x 172"},
    };
    // 33.3% of 1920 is 639.36, truncated to 639. Values above 1000 are capped and shown as 1000
    // (1500, inf, 1e400). nan and words keep the source size. Negative percentages give negative
    // sizes, but -inf and -1e300 yield no integer and show "-- x --". "0x10" is read as 16, which
    // gives 307×172.
    for (const auto& c : cases) {
        ResizerModel model = loaded();
        model.setUsePercentage(true);
        model.setPercentValue(QString::fromUtf16(c.percent));
        EXPECT_EQ(model.percentValue(), QString::fromUtf16(c.shownPercent)) << c.result;
        EXPECT_EQ(model.targetSizeText(), QString::fromLatin1(c.result)) << c.result;
    }
}

TEST(ImageResizer, AspectLockWritesTheOtherSideOnce)
{
    const struct {
        bool widthSide;
        const char16_t* typed;
        const char16_t* width;
        const char16_t* height;
    } cases[] = {
        {true, u"1000", u"1000", u"562"},       // 562.5 truncated; the typed width stays as typed
        {true, u"1", u"1", u"0"},
        {true, u"800.5", u"800.5", u"450"},     // the lock reads decimals
        {true, u"0", u"0", u"1080"},            // not above 0: nothing written
        {true, u"abc", u"abc", u"1080"},
        {true, u"inf", u"inf", u"1080"},        // no integer for the other side: nothing written
        {true, u"1e20", u"1e20", u"1080"},
        {false, u"540", u"960", u"540"},
    };
    // The typed side stays exactly as typed, and the other side becomes typed × the source ratio,
    // truncated: 1000 × 1080/1920 = 562.5 gives 562, and a height of 540 gives 540 × 1920/1080 =
    // 960. Nothing is written when the typed value is not above 0, is not a number, or gives a
    // result with no integer, as 1e20 does.
    for (const auto& c : cases) {
        ResizerModel model = loaded();
        if (c.widthSide)
            model.widthEdited(QString::fromUtf16(c.typed));
        else
            model.heightEdited(QString::fromUtf16(c.typed));
        EXPECT_EQ(model.newWidth(), QString::fromUtf16(c.width)) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(model.newHeight(), QString::fromUtf16(c.height)) << QString::fromUtf16(c.typed).toStdString();
    }
    // Off, or in percentage mode: the fields are independent, and switching the lock on changes neither.
    ResizerModel model = loaded();
    model.setMaintainAspectRatio(false);
    model.widthEdited(QStringLiteral("100"));
    // Turning the lock on does not rewrite the height from the width already typed.
    model.setMaintainAspectRatio(true);
    EXPECT_EQ(model.newHeight(), u"1080");
    model.setUsePercentage(true);
    // In percentage mode the width field does not drive the height, even with the lock on.
    model.widthEdited(QStringLiteral("200"));
    EXPECT_EQ(model.newHeight(), u"1080");
    // A source side that truncates to 0: the lock never writes.
    ResizerModel thin = loaded({0.5, 100});
    // A source width of 0.5 truncates to 0, so no ratio can be formed and the height stays 100.
    thin.widthEdited(QStringLiteral("50"));
    EXPECT_EQ(thin.newHeight(), u"100");
}

TEST(ImageResizer, PastTheLimitSavingIsOffWithANote)
{
    ResizerModel model = loaded();
    model.setUsePercentage(true);
    // 800% of 1920×1080 is 15360×8640, about 132.7 million pixels, past the limit. 400% gives
    // 7680×4320, about 33.2 million, which is within the limit, and the note clears.
    model.setPercentValue(QStringLiteral("800"));  // 15360 x 8640: 132 megapixels
    EXPECT_FALSE(model.canSave(true));
    EXPECT_NE(model.limitNote().indexOf(QStringLiteral("100 megapixels")), -1);
    model.setPercentValue(QStringLiteral("400"));
    EXPECT_TRUE(model.canSave(true));
    EXPECT_TRUE(model.limitNote().isEmpty());
}

TEST(ImageResizer, OutputFormatAndNameFollowTheExtension)
{
    const struct {
        const char16_t* source;
        int width, height;
        ImageContainer container;
        const char16_t* name;
    } cases[] = {
        {u"holiday.JPEG", 800, 600, ImageContainer::jpeg, u"holiday_800x600.jpg"},
        {u"PHOTO.JPG", 10, 10, ImageContainer::jpeg, u"PHOTO_10x10.jpg"},
        {u"a.jpeg", 1, 1, ImageContainer::jpeg, u"a_1x1.jpg"},
        {u"scan.heic", 2016, 1512, ImageContainer::png, u"scan_2016x1512.png"},
        {u"a.b.png", 10, 10, ImageContainer::png, u"a.b_10x10.png"},
        {u"anim.gif", 5, 5, ImageContainer::png, u"anim_5x5.png"},
    };
    // Only .jpg and .jpeg, in any case, stay JPEG and are named .jpg. Every other extension, heic
    // and gif included, gives PNG. The name keeps everything before the last dot and adds _WxH.
    for (const auto& c : cases) {
        EXPECT_EQ(resizerOutputContainer(QStringView(c.source)), c.container);
        EXPECT_EQ(resizerProposedName(QStringView(c.source), c.width, c.height), QString::fromUtf16(c.name));
    }
}

TEST(ImageResizer, RenderWritesExactlyTheTargetPixels)
{
    const QImage photo = fixtures::pattern(90, 60);
    const struct {
        const char16_t* name;
        QByteArray bytes;
        int width, height;
        ImageContainer container;
    } cases[] = {
        {u"a.jpg", fixtures::jpeg(photo), 30, 20, ImageContainer::jpeg},   // reduced decode
        {u"a.jpg", fixtures::jpeg(photo), 1, 1, ImageContainer::jpeg},
        {u"b.png", fixtures::png(photo), 200, 50, ImageContainer::png},    // stretched and enlarged
        {u"c.png", fixtures::jpeg(photo), 45, 30, ImageContainer::png},    // a JPEG named .png gives PNG
    };
    // The output container follows the name, not the input bytes: a JPEG named c.png comes out as
    // PNG, which sniffing confirms. The decoded pixel size and point size must both equal the
    // request, so no stored density carries over.
    for (const auto& c : cases) {
        const std::optional<EncodedOutput> out = renderResized(c.bytes, QStringView(c.name), c.width, c.height);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->container, c.container);
        EXPECT_EQ(sniffContainer(out->bytes), c.container);
        const DecodedImage back = decodeBytes(out->bytes);
        EXPECT_EQ(back.image.size(), QSize(c.width, c.height));
        EXPECT_EQ(back.pointSize, QSizeF(c.width, c.height));
    }
    // A 20000×20000 target past the pixel limit gives no output, and so do bytes that do not
    // decode.
    EXPECT_FALSE(renderResized(fixtures::png(photo), u"x.png", 20000, 20000));
    EXPECT_FALSE(renderResized(QByteArray("junk"), u"x.png", 10, 10));
}
