/*
 * Exercises the pure helpers behind the image tools' frame: byte counts shown as text, names
 * proposed for output copies, file type by extension, container type by leading bytes, and each
 * tool's fixed frame values. The table-driven tests walk a local array of cases and attach each
 * case's input to a failing check, so one run reports every wrong case.
 */
#include "tools/images/engine/ImageFileTypes.h"
#include "tools/images/engine/ImageToolFrame.h"

#include <gtest/gtest.h>

using namespace images;

// Below 1024 bytes the count is shown as is, negatives included. Kilobytes are rounded to whole
// numbers, so 1048575 bytes (1023.999 KB) shows as "1024 KB". From 1048576 on, the count is in
// megabytes with one decimal: 3000000 / 1048576 = 2.86 gives "2.9 MB". There is no larger unit, so
// INT64_MAX stays in megabytes.
TEST(ImageToolFrame, FileSizeText)
{
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 B"},          {512, "512 B"},       {1023, "1023 B"},          {1024, "1 KB"},
        {2048, "2 KB"},      {1535, "1 KB"},       {1048575, "1024 KB"},      {1048576, "1.0 MB"},
        {3000000, "2.9 MB"}, {-5, "-5 B"},         {INT64_MAX, "8796093022208.0 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileSizeText(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

// Only the text after the last dot is dropped, so "archive.tar.gz" keeps ".tar". A leading dot, as
// in ".hidden", is not an extension, and a trailing dot goes as an empty extension. lastExtension
// keeps the case it finds and gives a null string when there is none.
TEST(ImageToolFrame, ProposedNamesDropOnlyTheLastExtension)
{
    const struct {
        const char16_t* source;
        const char16_t* suffix;
        const char16_t* proposed;
    } cases[] = {
        {u"holiday.beach.jpeg", u"_bw.png", u"holiday.beach_bw.png"},
        {u"scan", u"_bw.png", u"scan_bw.png"},
        {u"scan.tiff", u"_bw.png", u"scan_bw.png"},
        {u"archive.tar.gz", u"_watermarked.png", u"archive.tar_watermarked.png"},
        {u".hidden", u"_edited.png", u".hidden_edited.png"},
        {u"photo.", u"_cropped.png", u"photo_cropped.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(proposedName(QStringView(c.source), QStringView(c.suffix)), QString::fromUtf16(c.proposed));
    EXPECT_EQ(lastExtension(u"PHOTO.JPG"), u"JPG");
    EXPECT_EQ(lastExtension(u"scan"), QString());
}

// Both checks ignore case. A compressor kind is named only for PNG, JPEG under either spelling,
// and HEIC; ".heif" counts as an image but gets none.
TEST(ImageToolFrame, TypeTestByExtension)
{
    const struct {
        const char16_t* name;
        bool image;
        CompressorKind compressor;
    } cases[] = {
        {u"a.png", true, CompressorKind::png},      {u"A.PNG", true, CompressorKind::png},
        {u"b.JPeG", true, CompressorKind::jpeg},    {u"c.jpg", true, CompressorKind::jpeg},
        {u"d.heic", true, CompressorKind::heic},    {u"d.heif", true, CompressorKind::none},
        {u"e.gif", true, CompressorKind::none},     {u"f.tiff", true, CompressorKind::none},
        {u"g.webp", true, CompressorKind::none},    {u"h.txt", false, CompressorKind::none},
        {u"noextension", false, CompressorKind::none}, {u"i.pdf", false, CompressorKind::none},
        {u"j.xcf", true, CompressorKind::none},  // not in our table: the MIME database knows it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isImageFileName(QStringView(c.name)), c.image) << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(compressorKindForFileName(QStringView(c.name)), c.compressor) << QString::fromUtf16(c.name).toStdString();
    }
}

// Each head is built with an explicit length because several hold NUL bytes, which would end a
// plain C string early. RIFF needs "WEBP" at offset 8, and ftyp needs a known brand: "heic" and
// "avif" both give heic, while WAVE, mp42 and an empty head give unknown.
TEST(ImageToolFrame, ContainerIsToldByTheBytesNotTheName)
{
    const struct {
        QByteArray head;
        ImageContainer container;
    } cases[] = {
        {QByteArray("\xFF\xD8\xFF\xE0", 4), ImageContainer::jpeg},
        {QByteArray("\x89PNG\r\n\x1a\n", 8), ImageContainer::png},
        {QByteArray("GIF89a"), ImageContainer::gif},
        {QByteArray("GIF87a"), ImageContainer::gif},
        {QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), ImageContainer::webp},
        {QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), ImageContainer::unknown},
        {QByteArray("II*\0", 4), ImageContainer::tiff},
        {QByteArray("MM\0*", 4), ImageContainer::tiff},
        {QByteArray("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24), ImageContainer::heic},
        {QByteArray("\0\0\0\x18" "ftypmp42\0\0\0\0isommp42", 24), ImageContainer::unknown},
        {QByteArray("\0\0\0\x14" "ftypavif\0\0\0\0mif1", 20), ImageContainer::heic},
        {QByteArray("hello"), ImageContainer::unknown},
        {QByteArray(), ImageContainer::unknown},
    };
    // The bytes are printed as hex because most heads are not printable.
    for (const auto& c : cases)
        EXPECT_EQ(sniffContainer(c.head), c.container) << c.head.toHex().toStdString();
}

TEST(ImageToolFrame, EachToolsFrameValues)
{
    EXPECT_STREQ(imageToolSpec(ImageTool::blackAndWhite).prompt, "Select an image to convert to black & white");
    EXPECT_TRUE(imageToolSpec(ImageTool::imageResizer).largeSelectButton);
    EXPECT_FALSE(imageToolSpec(ImageTool::cropImage).largeSelectButton);
    EXPECT_STREQ(imageToolSpec(ImageTool::formatConverter).changeImageTitle, "Change");
    EXPECT_STREQ(imageToolSpec(ImageTool::watermark).suffix, "_watermarked.png");
    EXPECT_STREQ(imageToolSpec(ImageTool::stripExif).symbol, "photo.badge.minus");
}
