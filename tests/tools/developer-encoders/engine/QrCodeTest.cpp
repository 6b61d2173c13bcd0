#include "tools/developer-encoders/engine/QrCode.h"
#include "tools/developer-encoders/engine/QrCodeRenderer.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace QrCode;
using namespace Qt::StringLiterals;

namespace {

// What a real scanner reads from the PNG file: the symbol's bytes exactly, without any guessing
// of character sets.
std::optional<QByteArray> scan(const QString& pngPath)
{
    QProcess zbar;
    zbar.start(u"zbarimg"_s, {u"--raw"_s, u"-q"_s, u"--nodbus"_s, u"-Sbinary"_s, pngPath});
    if (!zbar.waitForFinished(30000) || zbar.exitStatus() != QProcess::NormalExit || zbar.exitCode() != 0)
        return std::nullopt;
    return zbar.readAllStandardOutput();
}

}  // namespace

TEST(QrCode, ScannerReadsTheExactBytesBackAtEverySize)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(u"zbarimg"_s).isEmpty()) << "zbar-tools is not installed";
    QTemporaryDir dir;
    const QString texts[] = {
        u"Gr\u00FC\u00DFe, \u4E16\u754C \U0001F600 caf\u00E9"_s,
        u"   "_s,
        u"a\0b"_s,
        u"https://example.com/path?q=1&r=%20"_s,
    };
    for (const QString& text : texts) {
        for (QRSize size : allSizes) {
            const int side = pixelSize(size);
            const QImage image = renderQRCode(text, side);
            ASSERT_EQ(image.size(), QSize(side, side));
            const QString path = dir.filePath(u"qrcode-%1.png"_s.arg(side));
            ASSERT_TRUE(image.save(path, "PNG"));
            EXPECT_EQ(scan(path), text.toUtf8()) << text.toStdString() << " at " << side;
        }
    }
}

TEST(QrCode, ImageIsBlackAndWhiteWithAQuietZone)
{
    const QImage image = renderQRCode(u"x"_s, 256);
    // Version 1 is 21 modules; with 4 on each side, 29 modules share 256 pixels.
    const int quietPixels = 4 * 256 / 29;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int value = qGray(image.pixel(x, y));
            ASSERT_TRUE(value == 0 || value == 255);
            if (x < quietPixels || y < quietPixels || x >= 256 - quietPixels || y >= 256 - quietPixels) {
                ASSERT_EQ(value, 255) << x << "," << y;
            }
        }
    }
    // The finder pattern's dark corner starts right after the quiet zone.
    EXPECT_EQ(qGray(image.pixel(quietPixels + 1, quietPixels + 1)), 0);
}

TEST(QrCode, NothingToDrawGivesNoImage)
{
    EXPECT_TRUE(renderQRCode(u""_s, 512).isNull());
    EXPECT_TRUE(renderQRCode(u"x"_s, 0).isNull());
    // The largest 8-bit payload of a level-M symbol still fits; one byte more does not.
    EXPECT_FALSE(renderQRCode(QString(maximumBytes, u'a'), 1024).isNull());
    EXPECT_TRUE(renderQRCode(QString(maximumBytes + 1, u'a'), 1024).isNull());
    EXPECT_TRUE(renderQRCode(QString(1200, QChar(0x00E9)), 512).isNull());  // 2,400 UTF-8 bytes
}

TEST(QrCode, SizesAndCaptions)
{
    EXPECT_EQ(caption(QRSize::medium), u"512 \u00D7 512 px"_s);
    EXPECT_EQ(caption(QRSize::large), u"1024 \u00D7 1024 px"_s);
    EXPECT_EQ(sizeFromRawValue(u"Small"), QRSize::small);
    EXPECT_EQ(sizeFromRawValue(u"small"), std::nullopt);
}

TEST(QrCodeRenderer, BurstOfEditsRendersOnceForTheLastText)
{
    std::vector<QImage> published;
    Renderer renderer([&](const QImage& image) { published.push_back(image); }, nullptr, 30);
    renderer.scheduleRender(u"a"_s, 256);
    renderer.scheduleRender(u"ab"_s, 256);
    renderer.scheduleRender(u"abc"_s, 512);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !renderer.isBusy(); }));
    testing_support::drainEvents(100);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0], renderQRCode(u"abc"_s, 512));
}

TEST(QrCodeRenderer, EmptyTextClearsAtOnceAndNothingOlderPublishesAfter)
{
    std::vector<QImage> published;
    Renderer renderer([&](const QImage& image) { published.push_back(image); }, nullptr, 0);
    renderer.scheduleRender(u"first"_s, 1024);
    // Let the render start on the pool, then empty the text while it runs or waits.
    testing_support::drainEvents(1);
    renderer.scheduleRender(u""_s, 1024);
    // A fast pool may have published the first code already; the empty picture comes at once either way.
    const std::size_t cleared = published.size();
    ASSERT_GE(cleared, 1u);
    EXPECT_TRUE(published.back().isNull());
    testing_support::drainEvents(300);
    EXPECT_EQ(published.size(), cleared);
    EXPECT_FALSE(renderer.isBusy());
}
