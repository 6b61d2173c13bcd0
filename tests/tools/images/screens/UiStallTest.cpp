#include "ImageScreenTesting.h"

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

#include <QImageReader>
#include <QLabel>
#include <QThread>
#include <QToolButton>

#include <atomic>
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

// A 24-megapixel photo opens in every tool, and converts in the Format Converter, off the UI thread:
// while the thread pool is held, the screen shows its spinner and goes on with its events, and the
// picture or the file comes only once the pool may work. How long either takes is the benchmark's.
TEST_F(UiStall, ALargePhotoOpensInEveryToolAndConvertsOffTheUIThread)
{
    const QString photo = writeImage(QStringLiteral("photo.jpg"), largePhoto(), "JPEG", 92);
    for (const ToolCase& c : everyTool()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ImageToolScreen> view = c.open(*this);
        {
            testing_support::PoolHold hold;
            startChoosing(*view, photo);
            EXPECT_TRUE(view->frame()->showsLoading());
            EXPECT_TRUE(testing_support::queuedCallRuns());
            EXPECT_FALSE(view->hasImage());
            EXPECT_TRUE(view->isBusy());
            EXPECT_TRUE(hold.release()) << "the UI thread waited for the pool";
        }
        EXPECT_TRUE(settle(*view));
        EXPECT_TRUE(view->hasImage());
        if (auto* converter = dynamic_cast<FormatConverterView*>(view.get())) {
            // It keeps only a small copy, but shows and writes the whole photo.
            EXPECT_EQ(converter->dimensionsLabel()->text(), QStringLiteral("6000 x 4000"));
            EXPECT_LE(std::max(view->source().decoded.image.width(), view->source().decoded.image.height()),
                      images::converterOpeningSide);
            panels.saveAnswer = path(QStringLiteral("photo.png"));
            {
                testing_support::PoolHold hold;
                converter->convertButton()->click();
                EXPECT_TRUE(testing_support::queuedCallRuns());
                EXPECT_TRUE(view->isBusy());
                EXPECT_FALSE(QFile::exists(panels.saveAnswer));
                EXPECT_TRUE(hold.release()) << "the UI thread waited for the pool";
            }
            EXPECT_TRUE(settle(*view));
            EXPECT_EQ(QImageReader(panels.saveAnswer).size(), QSize(6000, 4000));
        }
    }
}

// A camera file with maker notes can carry several hundred entries: they are read off the UI thread,
// and the list shows them without a widget for each, so its cost on the UI thread does not grow with
// their number.
TEST_F(UiStall, AMetadataListOfSixHundredEntriesIsReadOffTheUIThreadAndShownWithoutAWidgetEach)
{
    auto view = openScreen<StripEXIFView>(QStringLiteral("Strip EXIF"));
    std::atomic<int> count = 6;
    std::atomic<QThread*> readOn = nullptr;
    view->setReader([&count, &readOn](const QByteArray&) {
        readOn = QThread::currentThread();
        std::vector<images::metadata::Entry> entries;
        const char* groups[] = {"Exif", "TIFF", "GPS", "IPTC", "MakerNote"};
        for (int i = 0; i < count; ++i)
            entries.push_back({QStringLiteral("%1 > Tag%2").arg(QString::fromUtf8(groups[i % 5])).arg(i, 3, 10, QLatin1Char('0')),
                               QStringLiteral("value number %1 with some text").arg(i)});
        images::metadata::sortEntries(entries);
        return entries;
    });
    const QString file = writeImage(QStringLiteral("small.png"), patternImage(64, 64));
    choose(*view, file);
    ASSERT_EQ(view->metadata().size(), 6u);
    const qsizetype widgetsForSix = view->findChildren<QWidget*>().size();

    count = 600;
    choose(*view, file);
    EXPECT_EQ(view->metadata().size(), 600u);
    EXPECT_NE(readOn.load(), nullptr);
    EXPECT_NE(readOn.load(), view->thread());
    EXPECT_EQ(view->findChildren<QWidget*>().size(), widgetsForSix);
}
