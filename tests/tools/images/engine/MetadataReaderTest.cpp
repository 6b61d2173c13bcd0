/*
 * Runs readMetadata on whole file bytes and checks the key paths and values it reports. It also
 * checks that cut or corrupted files give fewer entries without failing, and that reads on several
 * threads at once all see the same properties. initializeLibrary is called first in each test that
 * reads EXIF or XMP.
 */
#include "ImageFixtures.h"

#include "tools/images/engine/MetadataReader.h"

#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

using namespace images::metadata;

namespace {
// Returns the first entry with exactly this key path, or "<absent>", so a missing key is told
// apart from an empty value.
QString valueOf(const std::vector<Entry>& entries, const QString& keyPath)
{
    for (const Entry& entry : entries) {
        if (entry.keyPath == keyPath)
            return entry.value;
    }
    return QStringLiteral("<absent>");
}
}  // namespace

// Skipped without exiftool, which writes the tags into a 32 by 16 JPEG; "-Orientation#=1" sets the
// raw number. Repeated IPTC keywords come back as one list value, "(one, two)". The exposure time
// is compared as a number, since its text form may differ.
TEST(MetadataReader, JpegCameraDataUnderOurKeyPaths)
{
    if (!fixtures::haveExiftool())
        GTEST_SKIP() << "exiftool is not installed";
    initializeLibrary();
    QTemporaryDir dir;
    const QString path = fixtures::writeFile(dir.filePath(QStringLiteral("a.jpg")), fixtures::jpeg(fixtures::pattern(32, 16)));
    ASSERT_TRUE(fixtures::exiftoolWrite(
        path, {"-Make=SecretCam", "-ExposureTime=1/60", "-FNumber=2.8", "-ISO=200", "-DateTimeOriginal=2021:05:04 10:11:12",
               "-GPSLatitude=48.5", "-GPSLatitudeRef=N", "-GPSTimeStamp=10:11:12", "-IPTC:Keywords=one",
               "-IPTC:Keywords=two", "-IPTC:By-line=Jane", "-XMP-dc:Creator=Jane", "-XMP-aux:Lens=Lens 50",
               "-Comment=hello there", "-Orientation#=1"}));
    const std::vector<Entry> entries = readMetadata(fixtures::readFile(path));
    EXPECT_EQ(valueOf(entries, "TIFF > Make"), u"SecretCam");
    EXPECT_EQ(valueOf(entries, "Exif > ExposureTime").toDouble(), 1.0 / 60);
    EXPECT_EQ(valueOf(entries, "Exif > FNumber"), u"2.8");
    EXPECT_EQ(valueOf(entries, "Exif > ISOSpeedRatings"), u"200");
    EXPECT_EQ(valueOf(entries, "Exif > DateTimeOriginal"), u"2021:05:04 10:11:12");
    EXPECT_EQ(valueOf(entries, "GPS > Latitude"), u"48.5");
    EXPECT_EQ(valueOf(entries, "GPS > LatitudeRef"), u"N");
    EXPECT_EQ(valueOf(entries, "GPS > TimeStamp"), u"10:11:12");
    EXPECT_EQ(valueOf(entries, "IPTC > Keywords"), u"(one, two)");
    EXPECT_EQ(valueOf(entries, "IPTC > By-line"), u"Jane");
    EXPECT_EQ(valueOf(entries, "ExifAux > Lens"), u"Lens 50");
    // The XMP creator is only checked to be present.
    EXPECT_NE(valueOf(entries, "XMP > dc > creator"), u"<absent>");
    EXPECT_EQ(valueOf(entries, "Comment"), u"hello there");
    EXPECT_EQ(valueOf(entries, "PixelWidth"), u"32");
    EXPECT_EQ(valueOf(entries, "ColorModel"), u"RGB");
    EXPECT_EQ(valueOf(entries, "Orientation"), u"1");
    // Sorted in the locale's order.
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_LE(QString::localeAwareCompare(entries[i - 1].keyPath, entries[i].keyPath), 0);
}

// Text set on the QImage is written as a PNG text chunk and read back under "PNG > Author";
// neither exiftool nor the library setup is needed.
TEST(MetadataReader, PngTextAndGifCommentsAreListed)
{
    QImage picture = fixtures::pattern(8, 8);
    picture.setText(QStringLiteral("Author"), QStringLiteral("Jane"));
    const std::vector<Entry> png = readMetadata(fixtures::png(picture));
    EXPECT_EQ(valueOf(png, "PNG > Author"), u"Jane");
    EXPECT_EQ(valueOf(png, "PixelHeight"), u"8");
    EXPECT_EQ(valueOf(png, "HasAlpha"), u"0");
}

// Lengths step by 7, from empty to just short of the whole file. The results are ignored: the only
// check is that no read throws or crashes.
TEST(MetadataReader, DamagedFilesHaveLessMetadataNeverAnException)
{
    initializeLibrary();
    const QByteArray tiff = fixtures::exifBlock({.orientation = 6, .xResolution = {{72, 1}}, .yResolution = {{72, 1}}});
    QByteArray jpeg = fixtures::withExif(fixtures::jpeg(fixtures::pattern(8, 8)), tiff);
    // Every cut of the file, and a directory whose count claims far more entries than the block holds.
    for (qsizetype length = 0; length < jpeg.size(); length += 7)
        readMetadata(jpeg.left(length));
    QByteArray lying = jpeg;
    // With the first directory right after the eight-byte TIFF header that starts at "MM", its
    // two-byte entry count sits at offset 8; 0xFFFF there claims 65535 entries.
    const qsizetype count = lying.indexOf("MM") + 8;
    lying[count] = char(0xFF);
    lying[count + 1] = char(0xFF);
    readMetadata(lying);
    EXPECT_TRUE(readMetadata(QByteArray("plain text")).empty());
}

// exiv2 keeps each XMP namespace a file declares in one table for the whole process. Files with their own
// namespaces, read on several threads at once, keep their properties and leave nothing behind (the leak
// check at exit would see it).
TEST(MetadataReader, OwnXmpNamespacesReadOnManyThreadsLeaveNothingBehind)
{
    initializeLibrary();
    const QByteArray jpeg =
        fixtures::readFile(QStringLiteral(FARROWBY_SOURCE_DIR "/fuzz/images/corpus/MetadataReadFuzz/custom-namespace.jpg"));
    ASSERT_FALSE(jpeg.isEmpty());
    // Atomic because all four readers add to it. Each of the 4 × 10 reads counts only if both
    // custom properties come through, so a full pass is 40.
    std::atomic<int> complete = 0;
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            for (int i = 0; i < 10; ++i) {
                const std::vector<Entry> entries = readMetadata(jpeg);
                if (valueOf(entries, "XMP > farm > Animal") == u"goose" && valueOf(entries, "XMP > barn > Door") == u"red")
                    ++complete;
            }
        });
    }
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(complete, 40);
}
