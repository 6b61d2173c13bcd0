#include "ImageScreenTesting.h"

#include "toolkit/FileNameRow.h"
#include "tools/images/screens/ColorToBlackWhiteView.h"
#include "tools/images/screens/CropArea.h"
#include "tools/images/screens/CropImageView.h"
#include "tools/images/screens/FlipRotateView.h"
#include "tools/images/screens/FormatConverterView.h"
#include "tools/images/screens/ImageCompressorView.h"
#include "tools/images/screens/ImageResizerView.h"
#include "tools/images/screens/StripEXIFView.h"
#include "tools/images/screens/WatermarkView.h"
#include "tools/images/engine/MetadataList.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/ToggleSwitch.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace {

// Beats every 5 ms on the UI thread and keeps the longest gap between two beats: how long the UI
// thread was busy at a stretch, so how long the screen would have stood still.
class Heartbeat {
public:
    Heartbeat()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        m_timer.start();
    }
    double longestMs()
    {
        m_timer.stop();
        return m_longest / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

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

}  // namespace

// Not a check: a measurement, run on request (FARROWBY_MEASURE_STALLS=1), best in an optimised build.
class UiStall : public ImageScreenTest {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("FARROWBY_MEASURE_STALLS"))
            GTEST_SKIP() << "set FARROWBY_MEASURE_STALLS=1 to measure";
        photo = writeImage(QStringLiteral("photo.jpg"), largePhoto(), "JPEG", 92);
    }

    // Opens the photo in the screen, then runs `work`, measuring each phase.
    template <typename View, typename Work>
    void measure(const char* name, Work work)
    {
        auto view = openScreen<View>(QString::fromUtf8(name));
        Heartbeat beat;
        QElapsedTimer wall;
        beat.start();
        wall.start();
        choose(*view, photo);
        const double openStall = beat.longestMs();
        const qint64 openWall = wall.elapsed();
        EXPECT_TRUE(view->hasImage());
        beat.start();
        wall.start();
        work(*view);
        settle(*view, 120000);
        const double workStall = beat.longestMs();
        std::printf("%-18s open %6lld ms, longest UI stall %6.1f ms | work %6lld ms, longest UI stall %6.1f ms\n", name,
                    static_cast<long long>(openWall), openStall, static_cast<long long>(wall.elapsed()), workStall);
        std::fflush(stdout);
    }

    // Saves without reading the file back (the test's own read would count as a stall).
    void save(ImageToolScreen& view, QAbstractButton* button, const QString& file)
    {
        panels.saveAnswer = file;
        button->click();
        settle(view, 120000);
        EXPECT_TRUE(QFileInfo(file).size() > 0) << qPrintable(file);
    }

    QString photo;
};

TEST_F(UiStall, TwentyFourMegapixelPhotoInEveryScreen)
{
    const QString out = path(QStringLiteral("out"));
    measure<ColorToBlackWhiteView>("Black & White", [&](ColorToBlackWhiteView& view) {
        settle(view, 120000);
        save(view, view.saveButton(), out + QStringLiteral(".png"));
    });
    measure<ImageResizerView>("Image Resizer", [&](ImageResizerView& view) {
        view.percentageSwitch()->click();
        view.percentField()->setText(QStringLiteral("25"));
        save(view, view.saveButton(), out + QStringLiteral(".jpg"));
    });
    measure<FormatConverterView>("Format Converter", [&](FormatConverterView& view) {
        view.formatPicker()->segment(0)->click();
        save(view, view.convertButton(), out + QStringLiteral(".jpg"));
    });
    measure<ImageCompressorView>("Image Compressor", [&](ImageCompressorView& view) {
        settle(view, 120000);
        view.qualitySlider()->setValue(8);
        settle(view, 120000);
        save(view, view.saveButton(), out + QStringLiteral(".jpg"));
    });
    measure<CropImageView>("Crop Image", [&](CropImageView& view) {
        view.cropArea()->setCropRect(QRectF(QPointF(10, 10), view.cropArea()->imageDisplaySize() / 2));
        save(view, view.cropButton(), out + QStringLiteral(".png"));
    });
    measure<FlipRotateView>("Flip & Rotate", [&](FlipRotateView& view) {
        view.transformButton(images::PictureTransform::rotateRight)->click();
        view.transformButton(images::PictureTransform::flipHorizontal)->click();
        save(view, view.saveButton(), out + QStringLiteral(".png"));
    });
    measure<StripEXIFView>("Strip EXIF", [&](StripEXIFView& view) {
        settle(view, 120000);
        save(view, view.stripButton(), out + QStringLiteral(".jpg"));
    });
    measure<WatermarkView>("Watermark", [&](WatermarkView& view) {
        settle(view, 120000);
        type(view.textField(), QStringLiteral(" draft"));
        view.opacitySlider()->setValue(15);
        settle(view, 120000);
        save(view, view.saveButton(), out + QStringLiteral(".png"));
    });
}

// A camera file with maker notes can carry several hundred entries; the list must not freeze the
// screen when it appears.
TEST_F(UiStall, AMetadataListOfSixHundredEntries)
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
    Heartbeat beat;
    beat.start();
    choose(*view, writeImage(QStringLiteral("small.png"), patternImage(64, 64)));
    settle(*view);
    std::printf("Strip EXIF list of %zu entries: longest UI stall %.1f ms\n", view->metadata().size(), beat.longestMs());
}
