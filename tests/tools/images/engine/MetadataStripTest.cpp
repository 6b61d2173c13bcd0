#include "ImageFixtures.h"

#include "tools/images/engine/HeifCodec.h"
#include "tools/images/engine/HeifStrip.h"
#include "tools/images/engine/ImageFileTypes.h"
#include "tools/images/engine/ImageDecoder.h"
#include "tools/images/engine/MetadataReader.h"
#include "tools/images/engine/MetadataStrip.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

using namespace images;

namespace {

// Personal metadata as exiftool writes it: camera, owner, place, time, keywords and a comment.
const QStringList personal = {
    "-Make=SecretCam",          "-Model=X1",
    "-Artist=Jane Doe",         "-DateTimeOriginal=2021:05:04 10:11:12",
    "-GPSLatitude=48.137",      "-GPSLatitudeRef=N",
    "-GPSLongitude=11.575",     "-GPSLongitudeRef=E",
    "-XMP-dc:Creator=Jane Doe", "-XMP-dc:Description=At home",
};
const QStringList iptcAndComment = {"-IPTC:Keywords=private", "-IPTC:City=Munich", "-Comment=a comment"};

// What must be gone: any tag whose name or group speaks of these.
const QStringList personalWords = {"GPS",    "XMP",     "IPTC",    "Comment", "Make",   "Model",      "Artist",
                                   "Creator", "Keywords", "City",  "Author",  "Original", "Description"};

QStringList leftovers(const QJsonObject& tags)
{
    QStringList found;
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        if (it.key().startsWith(QLatin1String("File:")) && it.key() != QLatin1String("File:Comment"))
            continue;  // the file system's own figures
        // The ExifTool group is the reader's own; the colour profile is kept on purpose.
        if (it.key().startsWith(QLatin1String("ExifTool:")) || it.key().startsWith(QLatin1String("ICC")) ||
            it.key() == QLatin1String("SourceFile"))
            continue;
        for (const QString& word : personalWords) {
            if (it.key().contains(word, Qt::CaseInsensitive))
                found << it.key();
        }
    }
    return found;
}

QImage withProfile(QImage image)
{
    image.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    return image;
}

struct StripCase {
    const char* name;    // the file's name, as the user had it
    const char* proposed;
    QByteArray bytes;    // before exiftool adds the metadata
    QStringList tags;    // what exiftool adds
    bool keepsProfile;
    bool keepsOrientation;
    bool samePixels;
};

}  // namespace

TEST(MetadataStrip, PersonalMetadataGoesProfileAndOrientationStay)
{
    if (!fixtures::haveExiftool())
        GTEST_SKIP() << "exiftool is not installed";
    const QImage picture = withProfile(fixtures::pattern(48, 32));
    QImage texted = picture;
    texted.setText(QStringLiteral("Author"), QStringLiteral("Jane Doe"));
    const QStringList oriented = {"-Orientation#=6"};
    const StripCase cases[] = {
        {"photo.jpg", "photo_stripped.jpg", fixtures::encode(picture, "jpeg", 90), personal + iptcAndComment + oriented, true, true, true},
        {"photo.png", "photo_stripped.png", fixtures::encode(texted, "png"), personal + oriented + QStringList{"-PNG:Comment=hidden"}, true, true, true},
        {"photo.webp", "photo_stripped.webp", fixtures::encode(picture, "webp", 100), personal + oriented, true, true, true},
        // A PNG under a JPEG name: stripped as the PNG it is.
        {"renamed.jpg", "renamed_stripped.png", fixtures::encode(texted, "png"), personal, true, false, true},
    };
    QTemporaryDir dir;
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.name);
        // exiftool writes only files named for what they hold.
        const QString path = fixtures::writeFile(
            dir.filePath(QStringLiteral("fixture.") + canonicalExtension(sniffContainer(c.bytes))), c.bytes);
        ASSERT_TRUE(fixtures::exiftoolWrite(path, c.tags));
        const QByteArray tagged = fixtures::readFile(path);
        ASSERT_FALSE(leftovers(*fixtures::exiftoolRead(path)).isEmpty());  // the fixture does carry them

        const std::optional<strip::StrippedCopy> copy = strip::stripMetadata(tagged, QString::fromLatin1(c.name));
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->reencoded);
        EXPECT_EQ(copy->proposedName, QString::fromLatin1(c.proposed));
        const QString out = fixtures::writeFile(dir.filePath(copy->proposedName), copy->bytes);
        const std::optional<QJsonObject> tags = fixtures::exiftoolRead(out);
        ASSERT_TRUE(tags);
        EXPECT_EQ(leftovers(*tags), QStringList());
        EXPECT_EQ(tags->contains(QStringLiteral("ICC_Profile:ProfileDescription")), c.keepsProfile);
        if (c.keepsOrientation)
            EXPECT_EQ(tags->value(QStringLiteral("IFD0:Orientation")).toInt(), 6);
        if (c.samePixels)
            EXPECT_EQ(fixtures::decode(copy->bytes), fixtures::decode(tagged));
        EXPECT_FALSE(tags->contains(QStringLiteral("ExifTool:Warning"))) << tags->value("ExifTool:Warning").toString().toStdString();
    }
}

TEST(MetadataStrip, AnimatedGifKeepsEveryFrameAndItsTiming)
{
    if (!fixtures::haveExiftool())
        GTEST_SKIP() << "exiftool is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anim.gif"));
    ASSERT_TRUE(fixtures::imagemagick({"-delay", "20", "-size", "8x8", "xc:red", "-delay", "50", "xc:blue", "xc:lime",
                                       "-loop", "0", "-set", "comment", "secret words", path}));
    ASSERT_TRUE(fixtures::exiftoolWrite(path, {"-XMP-dc:Creator=Jane Doe"}));
    const QByteArray tagged = fixtures::readFile(path);
    const std::optional<strip::StrippedCopy> copy = strip::stripMetadata(tagged, u"anim.gif");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->proposedName, u"anim_stripped.gif");
    EXPECT_EQ(copy->bytes.indexOf("secret words"), -1);
    const QString out = fixtures::writeFile(dir.filePath(copy->proposedName), copy->bytes);
    const std::optional<QJsonObject> tags = fixtures::exiftoolRead(out);
    ASSERT_TRUE(tags);
    EXPECT_EQ(leftovers(*tags), QStringList());
    EXPECT_EQ(tags->value(QStringLiteral("GIF:FrameCount")).toInt(), 3);
    ASSERT_TRUE(tags->contains(QStringLiteral("GIF:AnimationIterations")));
    EXPECT_EQ(tags->value(QStringLiteral("GIF:AnimationIterations")).toInt(-1), 0);  // 0: loops for ever

    // Frames and delays as a decoder sees them.
    QByteArray before = tagged, after = copy->bytes;
    QBuffer a(&before), b(&after);
    a.open(QIODevice::ReadOnly);
    b.open(QIODevice::ReadOnly);
    QImageReader original(&a), stripped(&b);
    ASSERT_EQ(stripped.imageCount(), 3);
    for (int frame = 0; frame < 3; ++frame) {
        const QImage x = original.read(), y = stripped.read();
        EXPECT_EQ(x, y) << frame;
        EXPECT_EQ(original.nextImageDelay(), stripped.nextImageDelay()) << frame;
    }
}

// A HEIC loses its EXIF and XMP items while its coded picture, its profile and its length stay: the
// pixels are the very same, not a second encode's.
TEST(MetadataStrip, HeicLosesItsMetadataItemsAndKeepsItsCodedPicture)
{
    if (!fixtures::haveExiftool())
        GTEST_SKIP() << "exiftool is not installed";
    const std::optional<QByteArray> heic = heif::encode(withProfile(fixtures::pattern(64, 48)), 90);
    ASSERT_TRUE(heic);
    QTemporaryDir dir;
    const QString path = fixtures::writeFile(dir.filePath(QStringLiteral("IMG_1.HEIC")), *heic);
    ASSERT_TRUE(fixtures::exiftoolWrite(path, personal + QStringList{"-Orientation#=6"}));
    const QByteArray tagged = fixtures::readFile(path);
    ASSERT_FALSE(leftovers(*fixtures::exiftoolRead(path)).isEmpty());
    ASSERT_FALSE(heif::metadata(tagged).exif.isEmpty());
    const std::optional<strip::StrippedCopy> copy = strip::stripMetadata(tagged, u"IMG_1.HEIC");
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->reencoded);
    EXPECT_EQ(copy->proposedName, u"IMG_1_stripped.HEIC");
    EXPECT_EQ(copy->bytes.size(), tagged.size());
    const QString out = fixtures::writeFile(dir.filePath(copy->proposedName), copy->bytes);
    const std::optional<QJsonObject> tags = fixtures::exiftoolRead(out);
    ASSERT_TRUE(tags);
    EXPECT_EQ(leftovers(*tags), QStringList());
    EXPECT_FALSE(tags->contains(QStringLiteral("ExifTool:Warning")));
    EXPECT_FALSE(tags->contains(QStringLiteral("IFD0:Orientation")));
    EXPECT_TRUE(tags->contains(QStringLiteral("ICC_Profile:ProfileDescription")));
    // Neither the personal values nor the EXIF block are anywhere in the file any more.
    for (const char* value : {"SecretCam", "Jane Doe", "At home"})
        EXPECT_FALSE(copy->bytes.contains(value)) << value;
    const heif::MetadataBlocks left = heif::metadata(copy->bytes);
    EXPECT_TRUE(left.exif.isEmpty());
    EXPECT_TRUE(left.xmp.isEmpty());
    EXPECT_FALSE(left.icc.isEmpty());
    const DecodedImage before = decodeBytes(tagged), after = decodeBytes(copy->bytes);
    ASSERT_TRUE(after.ok());
    EXPECT_EQ(after.image, before.image);
    // A file without metadata items comes back as it was.
    EXPECT_EQ(strip::stripHeifMetadataItems(copy->bytes), copy->bytes);
}

namespace {

// A HEIF skeleton written by hand: a coded-picture item and an EXIF item, laid out by an iloc box of
// version 1 with 8-byte fields, both in one media-data box whose first 16 bytes are the EXIF item's.
struct ItemLayout {
    std::uint16_t id;
    int construction;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> extents;  // offset from the data, length
};

QByteArray bigEndian(std::uint64_t value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char(value >> (8 * i)));
    return out;
}

QByteArray isoBox(const char* type, const QByteArray& payload) { return bigEndian(8 + payload.size(), 4) + type + payload; }

QByteArray heifSkeleton(const std::vector<ItemLayout>& items)
{
    const QByteArray data = QByteArray("EXIF-PRIVATE-123") + QByteArray(48, 'P');
    const QByteArray ftyp = isoBox("ftyp", "heic" + bigEndian(0, 4) + "mif1heic");
    QByteArray infos;
    for (const ItemLayout& item : items) {
        const char* type = item.id == 2 ? "Exif" : "hvc1";
        infos += isoBox("infe", bigEndian(0x02000000, 4) + bigEndian(item.id, 2) + bigEndian(0, 2) + type + QByteArray(1, '\0'));
    }
    const QByteArray iinf = isoBox("iinf", bigEndian(0, 4) + bigEndian(items.size(), 2) + infos);
    const auto meta = [&](std::uint64_t base) {
        QByteArray locations = bigEndian(0x01000000, 4) + char(0x88) + char(0x80) + bigEndian(items.size(), 2);
        for (const ItemLayout& item : items) {
            locations += bigEndian(item.id, 2) + bigEndian(item.construction, 2) + bigEndian(0, 2) + bigEndian(base, 8) +
                         bigEndian(item.extents.size(), 2);
            for (const auto& [offset, length] : item.extents)
                locations += bigEndian(offset, 8) + bigEndian(length, 8);
        }
        return isoBox("meta", bigEndian(0, 4) + iinf + isoBox("iloc", locations));
    };
    const qsizetype dataAt = ftyp.size() + meta(0).size() + 8;
    return ftyp + meta(std::uint64_t(dataAt)) + isoBox("mdat", data);
}

}  // namespace

// The item rewriter takes a plain catalogue, and leaves to the re-encode one it cannot follow cheaply
// and soundly: more extents than any picture has (even of no bytes each), an extent whose end lies
// past the largest offset, a kept item made of other items' data, the EXIF item in many pieces.
TEST(MetadataStrip, HeifItemCatalogueOutOfTheOrdinaryIsLeftToTheReencode)
{
    const ItemLayout exif{2, 0, {{0, 16}}};
    const QByteArray plain = heifSkeleton({{1, 0, {{16, 48}}}, exif});
    const std::optional<QByteArray> stripped = strip::stripHeifMetadataItems(plain);
    ASSERT_TRUE(stripped);
    EXPECT_EQ(stripped->size(), plain.size());
    EXPECT_FALSE(stripped->contains("EXIF-PRIVATE"));
    EXPECT_TRUE(stripped->contains(QByteArray(48, 'P')));

    // An item holds at most 65,535 extents: two items make up the many.
    ItemLayout manyExtents{1, 0, {}}, moreExtents{3, 0, {}};
    for (int i = 0; i < 60'000; ++i)
        manyExtents.extents.emplace_back(16 + i % 48, 1);
    for (int i = 0; i < 40'001; ++i)
        moreExtents.extents.emplace_back(16 + i % 48, 1);
    ItemLayout exifInPieces{2, 0, {}};
    for (int i = 0; i < 65; ++i)
        exifInPieces.extents.emplace_back(i % 16, 1);
    const std::vector<std::vector<ItemLayout>> refused = {
        {manyExtents, moreExtents, exif},
        {{1, 0, {{1, UINT64_MAX}}}, exif},
        {{1, 0, {{16, 48}}}, {3, 2, {{0, 16}}}, exif},
        {{1, 0, {{16, 48}}}, exifInPieces},
    };
    for (std::size_t i = 0; i < refused.size(); ++i)
        EXPECT_FALSE(strip::stripHeifMetadataItems(heifSkeleton(refused[i])).has_value()) << i;
}

// A TIFF is written again upright and keeps its compression (the method and the predictor; a lossy
// one becomes lossless Deflate), so the copy is not many times the original's size.
TEST(MetadataStrip, TiffIsRewrittenUprightWithItsCompression)
{
    if (!fixtures::haveExiftool())
        GTEST_SKIP() << "exiftool is not installed";
    // Flat areas and a gradient: what scans and screenshots saved as TIFF look like.
    QImage stored(120, 60, QImage::Format_RGB32);
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width(); ++x)
            stored.setPixel(x, y, x < 60 ? qRgb(20, 60, 200) : qRgb(x * 2, 255 - y * 4, 90));
    QTemporaryDir dir;
    const QString png = fixtures::writeFile(dir.filePath(QStringLiteral("scan.png")), fixtures::png(stored));
    const struct {
        const char* compress;     // ImageMagick's name
        const char* predictor;    // its tiff:predictor
        int compression;          // the TIFF code the copy has
        int predictorKept;        // and its predictor (0: none)
    } cases[] = {
        {"none", "1", 1, 0},
        {"lzw", "2", 5, 2},
        {"zip", "2", 8, 2},
        {"zip", "1", 8, 0},
        {"rle", "1", 32773, 0},
        {"jpeg", "1", 8, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.compress) + " predictor " + c.predictor);
        const QString path = dir.filePath(QStringLiteral("scan-%1-%2.tif").arg(c.compress, c.predictor));
        QStringList arguments = {png, "-compress", c.compress};
        // ImageMagick refuses a predictor where none fits.
        if (QByteArrayView(c.compress) == "lzw" || QByteArrayView(c.compress) == "zip")
            arguments << "-define" << QStringLiteral("tiff:predictor=") + c.predictor;
        ASSERT_TRUE(fixtures::imagemagick(arguments << path));
        ASSERT_TRUE(fixtures::exiftoolWrite(path, personal + QStringList{"-Orientation#=6"}));
        const QByteArray source = fixtures::readFile(path);
        const std::optional<strip::StrippedCopy> copy = strip::stripMetadata(source, u"scan.tif");
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->reencoded);
        EXPECT_EQ(copy->container, ImageContainer::tiff);
        const QString out = fixtures::writeFile(dir.filePath(QStringLiteral("out.tif")), copy->bytes);
        const std::optional<QJsonObject> tags = fixtures::exiftoolRead(out);
        ASSERT_TRUE(tags);
        EXPECT_EQ(leftovers(*tags), QStringList());
        EXPECT_EQ(tags->value(QStringLiteral("IFD0:Compression")).toInt(), c.compression);
        EXPECT_EQ(tags->value(QStringLiteral("IFD0:Predictor")).toInt(), c.predictorKept);
        // Deflate and LZW make this picture well under its 21,600 bytes of samples.
        if (c.compression == 5 || c.compression == 8) {
            EXPECT_LT(copy->bytes.size(), stored.width() * stored.height() * 3 / 2);
        }
        const DecodedImage back = decodeBytes(copy->bytes);
        ASSERT_TRUE(back.ok());
        // The orientation is in the pixels now, which are those of the source for a lossless one.
        const QImage upright = decodeBytes(source).image;
        EXPECT_EQ(back.image.size(), QSize(60, 120));
        EXPECT_EQ(back.image.convertToFormat(QImage::Format_RGB32), upright.convertToFormat(QImage::Format_RGB32));
    }
}

TEST(MetadataStrip, NamesFollowTheActualFormat)
{
    const struct {
        const char16_t* source;
        ImageContainer container;
        const char16_t* name;
    } cases[] = {
        {u"photo.jpg", ImageContainer::png, u"photo_stripped.png"},
        {u"photo.JPEG", ImageContainer::jpeg, u"photo_stripped.JPEG"},
        {u"photo.jpg", ImageContainer::jpeg, u"photo_stripped.jpg"},
        {u"noext", ImageContainer::gif, u"noext_stripped.gif"},
        {u"scan.tiff", ImageContainer::tiff, u"scan_stripped.tiff"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strip::strippedProposedName(QStringView(c.source), c.container), QString::fromUtf16(c.name));
}

TEST(MetadataStrip, MalformedFilesGiveNothing)
{
    const QByteArray jpeg = fixtures::jpeg(fixtures::pattern(8, 8));
    const QByteArray png = fixtures::png(fixtures::pattern(8, 8));
    EXPECT_FALSE(strip::stripJpeg(QByteArray("\xFF\xD8\xFF\xE1\xFF\xFF", 6), 1));
    EXPECT_FALSE(strip::stripJpeg(jpeg.left(20), 1));
    EXPECT_FALSE(strip::stripPng(png.left(30), 1));
    EXPECT_FALSE(strip::stripGif(QByteArray("GIF89a\x01\0\x01\0\x80\0\0", 13)));
    EXPECT_FALSE(strip::stripMetadata(QByteArray("not an image"), u"x.png"));
    // A stripped copy strips to itself.
    const QByteArray once = *strip::stripJpeg(fixtures::withExif(jpeg, fixtures::exifBlock({.orientation = 6})), 6);
    EXPECT_EQ(*strip::stripJpeg(once, 6), once);
}
