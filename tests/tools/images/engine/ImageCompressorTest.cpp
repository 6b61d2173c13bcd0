#include "ImageFixtures.h"

#include "tools/images/engine/ImageCompressor.h"
#include "tools/images/engine/ImageDecoder.h"
#include "tools/images/engine/ImageHeader.h"

#include <gtest/gtest.h>

using namespace images;

namespace {
// An encoder whose output grows with quality: `bytesPerQuality` × quality bytes, in steps of `plateau`
// qualities that all give the size of the step's highest quality (as a real encoder's output stays
// the same over neighbouring qualities).
struct FakeEncoder {
    int bytesPerQuality = 100;
    int failFrom = 1000;  // fails at this quality and above
    std::vector<int> asked;
    int plateau = 1;
    std::optional<QByteArray> operator()(int quality)
    {
        asked.push_back(quality);
        if (quality >= failFrom)
            return std::nullopt;
        const int step = (quality + plateau - 1) / plateau * plateau;
        return QByteArray(qsizetype(step) * bytesPerQuality, 'x');
    }
};
}  // namespace

TEST(ImageCompressor, BisectionFindsTheQualityNearTheBudget)
{
    const struct {
        const char* what;
        std::int64_t budget;
        int failFrom;
        qsizetype resultSize;  // -1: no result
        int plateau = 1;
    } cases[] = {
        // 70 % of 10 000 bytes: quality 70 fits exactly and 71 does not. The final factor lies between
        // the two and rounds to 71; the fitting 70 is kept instead.
        {"in the middle", 7000, 1000, 7000},
        {"just below a quality's size", 7050, 1000, 7000},
        // Steps of ten qualities: 41 to 50 give 5000 bytes, 51 to 60 give 6000. The final factor lands
        // on the next step up, a whole step (20 %) above the budget, where a step below fitted.
        {"steps: a byte below a step", 4999, 1000, 4000, 10},
        {"steps: exactly a step", 6000, 1000, 6000, 10},
        {"steps: between two steps", 6500, 1000, 6000, 10},
        {"everything fits: the best quality", 1'000'000, 1000, 10000},
        // Even quality 1 is above the budget: the smallest encoding is used anyway.
        {"nothing fits", 10, 1000, 100},
        {"steps: nothing fits", 500, 1000, 1000, 10},
        // The encoder fails at the first factor tried: the rounds end with nothing made.
        {"encoder fails from quality 40", 7000, 40, -1},
        {"encoder always fails", 7000, 0, -1},
    };
    for (const auto& c : cases) {
        FakeEncoder fake{100, c.failFrom, {}, c.plateau};
        const BisectionResult result = bisectToBudget(c.budget, std::ref(fake));
        if (c.resultSize < 0) {
            EXPECT_FALSE(result.data) << c.what;
            continue;
        }
        ASSERT_TRUE(result.data) << c.what;
        EXPECT_EQ(result.data->size(), c.resultSize) << c.what;
        // Whole-number qualities: about seven encodes, never the same quality twice.
        EXPECT_LE(result.encodes, 9) << c.what;
        std::vector<int> sorted = fake.asked;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << c.what;
    }
}

TEST(ImageCompressor, FirstFactorsAreTheHalves)
{
    FakeEncoder fake;
    bisectToBudget(7000, std::ref(fake));
    ASSERT_GE(fake.asked.size(), 2u);
    EXPECT_EQ(fake.asked[0], 50);
    EXPECT_EQ(fake.asked[1], 75);
}

TEST(ImageCompressor, CancelledSearchStops)
{
    FakeEncoder fake;
    int calls = 0;
    const BisectionResult result = bisectToBudget(7000, std::ref(fake), [&] { return ++calls > 2; });
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.data);
    EXPECT_EQ(fake.asked.size(), 2u);
}

TEST(ImageCompressor, SourcesOfEachKind)
{
    const QImage photo = fixtures::pattern(120, 80);
    const QByteArray jpeg = fixtures::jpeg(photo, 98);
    const QByteArray png = fixtures::png(photo);

    // Quality 100: the file's own bytes.
    CompressorSource source{png, CompressorKind::png, photo};
    EXPECT_EQ(compressImage(source, 100).data, png);
    // PNG below 100: PNG again, whatever the quality.
    const BisectionResult pngResult = compressImage(source, 30);
    ASSERT_TRUE(pngResult.data);
    EXPECT_EQ(sniffContainer(*pngResult.data), ImageContainer::png);

    CompressorSource jpegSource{jpeg, CompressorKind::jpeg, photo};
    const BisectionResult jpegResult = compressImage(jpegSource, 50);
    ASSERT_TRUE(jpegResult.data);
    EXPECT_EQ(sniffContainer(*jpegResult.data), ImageContainer::jpeg);
    EXPECT_LT(jpegResult.data->size(), jpeg.size());

    // A HEIC source stays HEIC.
    CompressorSource heicSource{QByteArray(4000, 'h'), CompressorKind::heic, photo};
    const BisectionResult heicResult = compressImage(heicSource, 70);
    ASSERT_TRUE(heicResult.data);
    EXPECT_EQ(sniffContainer(*heicResult.data), ImageContainer::heic);
    EXPECT_EQ(compressorProposedName(u"scan.heic"), u"scan_compressed.heic");
    EXPECT_EQ(compressorProposedName(u"photo.jpg"), u"photo_compressed.jpg");
}

TEST(ImageCompressor, PortraitPhotoIsEncodedUprightWithoutOrientation)
{
    QImage stored(40, 20, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    const QByteArray file = fixtures::withExif(fixtures::jpeg(stored), fixtures::exifBlock({.orientation = 6}));
    const DecodedImage decoded = decodeBytes(file);
    ASSERT_TRUE(decoded.ok());
    const BisectionResult result = compressImage({file, CompressorKind::jpeg, decoded.image}, 60);
    ASSERT_TRUE(result.data);
    EXPECT_EQ(readHeader(*result.data).orientation, 1);
    EXPECT_EQ(fixtures::decode(*result.data).size(), QSize(20, 40));
}

TEST(ImageCompressor, SavingsAndTexts)
{
    const struct {
        std::int64_t original, compressed;
        std::int64_t percent;
        const char* text;
    } cases[] = {
        {1000, 700, 30, "30%"}, {1000, 1000, 0, "0%"},  {1000, 1046, -4, "-4%"}, {1000, 999, 0, "0%"},
        {0, 500, 0, "0%"},      {1000, 0, 0, "--"},      {3, 1, 66, "66%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(savingsPercent(c.original, c.compressed), c.percent);
        EXPECT_EQ(savingsText(c.original, c.compressed), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(compressedSizeText(0), u"--");
    EXPECT_EQ(compressedSizeText(2048), u"2 KB");
    EXPECT_EQ(compressorQualityText(70), u"70%");
}
