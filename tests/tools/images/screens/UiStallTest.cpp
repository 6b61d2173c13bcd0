#include "ImageScreenTesting.h"

#include "../../../../bench/UiHeartbeat.h"

#include "tools/images/screens/ColorToBlackWhiteView.h"
#include "tools/images/screens/CropImageView.h"
#include "tools/images/screens/FlipRotateView.h"
#include "tools/images/screens/FormatConverterView.h"
#include "tools/images/screens/ImageCompressorView.h"
#include "tools/images/screens/ImageResizerView.h"
#include "tools/images/screens/StripEXIFView.h"
#include "tools/images/screens/WatermarkView.h"
#include "toolkit/SegmentedPicker.h"
#include "tools/images/engine/MetadataList.h"

#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>

class UiStall : public ImageScreenTest {
public:
    template <typename View>
    std::unique_ptr<View> openScreenNamed(const QString& name)
    {
        return openScreen<View>(name);
    }

protected:
    // Chooses the file in the open dialog without waiting for it to load.
    void startChoosing(ImageToolScreen& screen, const QString& file)
    {
        panels.openAnswer = file;
        screen.selectImage();
    }
};

namespace {

// The longest the UI thread may stand still here. The program aims at 50 ms (the benchmark prints the
// real figure in an optimised build); this bound holds in a checked build on a loaded machine and
// still catches a decode or an encode on the UI thread, which takes seconds on this photo.
constexpr double stallBoundMs = 250;

// A 24-megapixel photo-like picture (smooth light with fine texture), as a camera would write it.
QImage largePhoto()
{
    QImage image(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x * 255) / 6000, (y * 255) / 4000, ((x * 7 + y * 13) ^ (x >> 3)) & 0xFF);
    }
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    return image;
}

// Every image tool with the button that acts on its picture.
struct ToolCase {
    const char* name;
    std::function<std::unique_ptr<ImageToolScreen>(UiStall&)> open;
    std::function<QAbstractButton*(ImageToolScreen&)> action;
};

template <typename View>
ToolCase tool(const char* name, ActionButton* (View::*action)() const)
{
    return {name, [name](UiStall& test) -> std::unique_ptr<ImageToolScreen> {
                return test.openScreenNamed<View>(QString::fromUtf8(name));
            },
            [action](ImageToolScreen& screen) -> QAbstractButton* { return (static_cast<View&>(screen).*action)(); }};
}

std::vector<ToolCase> everyTool()
{
    return {
        tool<ColorToBlackWhiteView>("Black & White", &ColorToBlackWhiteView::saveButton),
        tool<ImageResizerView>("Image Resizer", &ImageResizerView::saveButton),
        tool<FormatConverterView>("Format Converter", &FormatConverterView::convertButton),
        tool<ImageCompressorView>("Image Compressor", &ImageCompressorView::saveButton),
        tool<CropImageView>("Crop Image", &CropImageView::cropButton),
        tool<FlipRotateView>("Flip & Rotate", &FlipRotateView::saveButton),
        tool<StripEXIFView>("Strip EXIF", &StripEXIFView::stripButton),
        tool<WatermarkView>("Watermark", &WatermarkView::saveButton),
    };
}

}  // namespace

// While a file loads, every tool shows the spinner in place of the previous picture, so neither that
// picture nor the button that would save it is offered; a file that does not decode brings them back.
TEST_F(UiStall, WhileAFileLoadsTheSpinnerStandsInPlaceOfThePreviousPicture)
{
    const QString first = writeImage(QStringLiteral("first.png"), patternImage(90, 60));
    const QString second = writeImage(QStringLiteral("second.png"), patternImage(60, 90));
    const QString broken = writeBytes(QStringLiteral("broken.png"), QByteArray("\x89PNG\r\n\x1a\n not a picture"));
    for (const ToolCase& c : everyTool()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ImageToolScreen> view = c.open(*this);
        FileDropFrame* frame = view->frame();
        startChoosing(*view, first);
        EXPECT_TRUE(frame->showsLoading());
        EXPECT_FALSE(frame->emptyState()->isVisible());
        ASSERT_TRUE(settle(*view));
        ASSERT_TRUE(frame->showsContent());
        EXPECT_TRUE(c.action(*view)->isVisible());

        startChoosing(*view, second);
        EXPECT_TRUE(frame->showsLoading());
        EXPECT_FALSE(c.action(*view)->isVisible());
        settle(*view);
        EXPECT_TRUE(frame->showsContent());
        EXPECT_EQ(view->source().fileName, QStringLiteral("second.png"));

        startChoosing(*view, broken);
        EXPECT_FALSE(c.action(*view)->isVisible());
        settle(*view);
        EXPECT_TRUE(frame->showsContent());
        EXPECT_TRUE(c.action(*view)->isVisible());
        EXPECT_EQ(view->source().fileName, QStringLiteral("second.png"));
        EXPECT_FALSE(bannerShows(*view));
    }
    // Without a picture yet, a file that does not decode brings the empty state back.
    auto view = openScreen<FormatConverterView>(QStringLiteral("Format Converter"));
    startChoosing(*view, broken);
    EXPECT_TRUE(view->frame()->showsLoading());
    settle(*view);
    EXPECT_TRUE(view->frame()->emptyState()->isVisible());
}

// A 24-megapixel photo opens in every tool, and converts in the Format Converter, without the screen
// standing still.
TEST_F(UiStall, ALargePhotoOpensInEveryToolAndConvertsWithoutStoppingTheScreen)
{
    const QString photo = writeImage(QStringLiteral("photo.jpg"), largePhoto(), "JPEG", 92);
    for (const ToolCase& c : everyTool()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ImageToolScreen> view = c.open(*this);
        UiHeartbeat beat;
        QElapsedTimer wall;
        beat.start();
        wall.start();
        startChoosing(*view, photo);
        EXPECT_TRUE(view->frame()->showsLoading());
        EXPECT_TRUE(settle(*view, 120000));
        testing_support::drainEvents(20);  // the first paints of the new picture
        const double stall = beat.longestMs();
        EXPECT_TRUE(view->hasImage());
        EXPECT_LE(stall, stallBoundMs);
        std::printf("%-18s open %6lld ms, longest UI stall %6.1f ms\n", c.name, static_cast<long long>(wall.elapsed()),
                    stall);
        if (auto* converter = dynamic_cast<FormatConverterView*>(view.get())) {
            // It keeps only a small copy, but shows and writes the whole photo.
            EXPECT_EQ(converter->dimensionsLabel()->text(), QStringLiteral("6000 x 4000"));
            EXPECT_LE(std::max(view->source().decoded.image.width(), view->source().decoded.image.height()),
                      images::converterOpeningSide);
            panels.saveAnswer = path(QStringLiteral("photo.png"));
            beat.start();
            wall.start();
            converter->convertButton()->click();
            EXPECT_TRUE(settle(*view, 120000));
            const double convertStall = beat.longestMs();
            EXPECT_LE(convertStall, stallBoundMs);
            EXPECT_EQ(QImageReader(panels.saveAnswer).size(), QSize(6000, 4000));
            std::printf("%-18s convert to PNG and save %6lld ms, longest UI stall %6.1f ms\n", c.name,
                        static_cast<long long>(wall.elapsed()), convertStall);
        }
        std::fflush(stdout);
    }
}

// A camera file with maker notes can carry several hundred entries; the list must not freeze the
// screen when it appears.
TEST_F(UiStall, AMetadataListOfSixHundredEntriesAppearsWithoutStoppingTheScreen)
{
    auto view = openScreen<StripEXIFView>(QStringLiteral("Strip EXIF"));
    view->setReader([](const QByteArray&) {
        std::vector<images::metadata::Entry> entries;
        const char* groups[] = {"Exif", "TIFF", "GPS", "IPTC", "MakerNote"};
        for (int i = 0; i < 600; ++i)
            entries.push_back({QStringLiteral("%1 > Tag%2").arg(QString::fromUtf8(groups[i % 5])).arg(i, 3, 10, QLatin1Char('0')),
                               QStringLiteral("value number %1 with some text").arg(i)});
        images::metadata::sortEntries(entries);
        return entries;
    });
    UiHeartbeat beat;
    beat.start();
    choose(*view, writeImage(QStringLiteral("small.png"), patternImage(64, 64)));
    settle(*view);
    testing_support::drainEvents(20);
    const double stall = beat.longestMs();
    EXPECT_EQ(view->metadata().size(), 600u);
    EXPECT_LE(stall, stallBoundMs);
    std::printf("Strip EXIF list of %zu entries: longest UI stall %.1f ms\n", view->metadata().size(), stall);
}
