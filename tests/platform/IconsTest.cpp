/*
 * Checks the icon lookup in two ways. First, it scans the program's own sources for every literal
 * symbol name handed to an Icons call, adds each catalog tool's icon, and expects every one of
 * them to resolve. Second, it renders one symbol tinted red at double scale and checks its pixels.
 * It then checks how an unknown name behaves and how such names are recorded.
 */
#include "catalog/Tool.h"
#include "platform/Icons.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

namespace {

// Every symbol name the program's sources hand to the icon calls, and every catalog icon.
QSet<QString> namesTheProgramAsksFor()
{
    QSet<QString> names;
    // Captures the first string literal passed to pixmap, icon, svg, has or symbolName, whether it
    // is bare, u-prefixed or wrapped in QStringLiteral. A name built at run time is never
    // collected.
    static const QRegularExpression call(
        QStringLiteral(R"(Icons::(?:pixmap|icon|svg|has|symbolName)\(\s*(?:QStringLiteral\(\s*)?u?"([^"]+)\")"));
    QDirIterator it(QStringLiteral(FARROWBY_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto& match : call.globalMatch(text))
            names.insert(match.captured(1));
    }
    for (const Tool& tool : Tool::allTools())
        names.insert(tool.icon);
    return names;
}

}  // namespace

TEST(Icons, EveryNameTheProgramAsksForHasAnIcon)
{
    const QSet<QString> names = namesTheProgramAsksFor();
    // The lower bound makes a scan that finds nothing fail, instead of letting the loop below pass
    // with no checks at all.
    EXPECT_GT(names.size(), 60);
    for (const QString& name : names)
        EXPECT_TRUE(Icons::has(name)) << "no icon for symbol " << name.toStdString();
}

TEST(Icons, RendersTintedPixels)
{
    const QImage image = Icons::pixmap("star.fill", 24, QColor(255, 0, 0), Icons::Weight::regular, 2.0).toImage();
    // A 24-point icon at scale 2.0 is 48 by 48 device pixels.
    EXPECT_EQ(image.size(), QSize(48, 48));
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only nearly opaque pixels are checked, because antialiased edges blend the tint with
            // transparency.
            if (c.alpha() > 200) {
                EXPECT_GT(c.red(), 200);
                EXPECT_LT(c.green(), 40);
                ++red;
            }
        }
    // Requiring over 100 red pixels makes a blank image fail.
    EXPECT_GT(red, 100);
    EXPECT_FALSE(Icons::has("no.such.symbol"));
    // An unknown name still yields a pixmap, fully transparent at its centre.
    EXPECT_TRUE(Icons::pixmap("no.such.symbol", 16, Qt::red).toImage().pixelColor(8, 8).alpha() == 0);
    // After both has and pixmap were asked about the name, it is expected to appear exactly once;
    // clearing the list keeps it out of later checks.
    EXPECT_EQ(Icons::missingSymbols(), QStringList({"no.such.symbol"}));
    Icons::clearMissingSymbols();
}
