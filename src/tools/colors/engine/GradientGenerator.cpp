/*
 * Holds the gradient tool's pure functions. These are the aspect table with its titles and preset
 * sizes, the checks on custom export sizes, the CSS and caption texts, and the geometry of the
 * gradient line. It also renders the gradient into an image and encodes that image as PNG.
 * renderGradientPng chains the renderer and the encoder, so an invalid size or a failed encode
 * ends as nothing.
 */
#include "tools/colors/engine/GradientGenerator.h"

#include "common/Numbers.h"
#include "tools/colors/engine/QColorBridge.h"

#include <QBuffer>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace {

struct AspectRow {
    ExportAspect aspect;
    const char16_t* title;
    QSize size;
};
// Each enumerator appears once. The custom row has an empty size, and exportSize never reads that
// size.
const AspectRow aspectRows[] = {
    {ExportAspect::square, u"1:1", {1024, 1024}},       {ExportAspect::wide16x9, u"16:9", {1920, 1080}},
    {ExportAspect::tall9x16, u"9:16", {1080, 1920}},    {ExportAspect::standard4x3, u"4:3", {1600, 1200}},
    {ExportAspect::photo3x2, u"3:2", {1800, 1200}},     {ExportAspect::custom, u"Custom", {}},
};

const AspectRow& rowOf(ExportAspect aspect)
{
    for (const AspectRow& row : aspectRows) {
        if (row.aspect == aspect)
            return row;
    }
    // Only a value outside the six enumerators listed above reaches this fallback to the 1:1 row.
    return aspectRows[0];
}

// An angle that the conversion rejects shows as 0 degrees, both in the CSS text and on the slider
// label.
qint64 wholeDegrees(double angle) { return numbers::toInt64(angle).value_or(0); }

}  // namespace

QString rawValue(ExportAspect aspect) { return QString::fromUtf16(rowOf(aspect).title); }

// The match is exact and case-sensitive, so "custom" or " 1:1" gives nothing.
std::optional<ExportAspect> exportAspectFromRawValue(QStringView text)
{
    for (const AspectRow& row : aspectRows) {
        if (text == QStringView(row.title))
            return row.aspect;
    }
    return std::nullopt;
}

std::optional<QSize> exportSize(ExportAspect aspect)
{
    if (aspect == ExportAspect::custom)
        return std::nullopt;
    return rowOf(aspect).size;
}

QString exportSizeText(QSize size) { return numbers::format("%d x %d px", size.width(), size.height()); }

QString exportTooLargeTitle() { return QStringLiteral("Image Too Large"); }

QString exportTooLargeMessage()
{
    return QStringLiteral("An exported image can be at most 16384 px on each side and 67,108,864 px in all "
                          "(8192 x 8192). Please choose a smaller size.");
}

ExportSizeChoice chooseExportSize(ExportAspect aspect, QStringView customWidth, QStringView customHeight)
{
    using Outcome = ExportSizeChoice::Outcome;
    if (const auto preset = exportSize(aspect))
        return {Outcome::ready, *preset};
    const auto width = numbers::readWholeNumber(customWidth);
    const auto height = numbers::readWholeNumber(customHeight);
    // A missing, unreadable, zero or negative side leaves the outcome at its default, ignored.
    if (!width || !height || *width < 1 || *height < 1)
        return {};
    // Each side is checked before the product is formed, so the product cannot overflow.
    if (*width > maxExportSide || *height > maxExportSide || *width * *height > maxExportPixels)
        return {Outcome::tooLarge, {}};
    // Both sides are at most 16384 here, so the int casts are exact.
    return {Outcome::ready, QSize(int(*width), int(*height))};
}

QString proposedGradientFileName(QSize size)
{
    return numbers::format("gradient_%dx%d.png", size.width(), size.height());
}

// When the conversion gives nothing, a default-constructed Rgb is formatted instead.
QString gradientHexString(ColorF color) { return formatHexColor(rgbFromColor(color).value_or(Rgb{})); }

QString cssGradientString(double angle, ColorF color1, ColorF color2)
{
    return QStringLiteral("linear-gradient(") + QString::number(wholeDegrees(angle)) + QStringLiteral("deg, ") + gradientHexString(color1) + QStringLiteral(", ")
        + gradientHexString(color2) + u')';
}

QString angleText(double angle) { return QString::number(wholeDegrees(angle)) + u'°'; }

// The angle is shifted so that 90 means t = 0. At 90 degrees the line runs from (0, 0.5) to (1,
// 0.5), left to right. At 0 degrees, c = 0 and s = -0.5, so it runs from (0.5, 1) to (0.5, 0),
// bottom to top with y pointing down.
GradientLine unitGradientLine(double angle)
{
    const double t = (angle - 90) * 3.141592653589793 / 180;
    const double c = 0.5 * std::cos(t);
    const double s = 0.5 * std::sin(t);
    return {{0.5 - c, 0.5 - s}, {0.5 + c, 0.5 + s}};
}

// The y terms swap signs compared with the unit version because y points up here. At 0 degrees on
// W × H the line runs from (W/2, 0) to (W/2, H).
GradientLine exportGradientLine(double angle, QSizeF size)
{
    const double t = (angle - 90) * 3.141592653589793 / 180;
    const double c = 0.5 * std::cos(t);
    const double s = 0.5 * std::sin(t);
    return {{(0.5 - c) * size.width(), (0.5 + s) * size.height()},
            {(0.5 + c) * size.width(), (0.5 - s) * size.height()}};
}

QImage renderGradientImage(ColorF color1, ColorF color2, double angle, QSize size)
{
    // These are the same limits that chooseExportSize applies, checked again with a qint64
    // product, so a size passed in directly cannot overflow or ask for a huge allocation.
    if (size.width() < 1 || size.height() < 1 || size.width() > maxExportSide || size.height() > maxExportSide
        || qint64(size.width()) * size.height() > maxExportPixels)
        return {};
    QImage image(size, QImage::Format_RGB32);
    // Allocation can still fail at a legal size. That failure ends as a null image, which
    // encodePng turns into nothing.
    if (image.isNull())
        return {};
    // The export geometry has y pointing up; the image's rows run down from the top.
    const GradientLine line = exportGradientLine(angle, QSizeF(size));
    const double height = size.height();
    // Each y is flipped with height - y. So at 0 degrees the start lands on the bottom row (y = H)
    // and the end lands on the top row (y = 0).
    QLinearGradient gradient(QPointF(line.start.x(), height - line.start.y()),
                             QPointF(line.end.x(), height - line.end.y()));
    gradient.setSpread(QGradient::PadSpread);
    gradient.setColorAt(0, qColorFromColor(color1));
    gradient.setColorAt(1, qColorFromColor(color2));
    QPainter painter(&image);
    // Source mode writes the gradient's pixels as they are, rather than blending them over the new
    // image's uninitialised contents.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image.rect(), gradient);
    return image;
}

std::optional<QByteArray> encodePng(const QImage& image, int compressionLevel)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, "png");
    // The PNG writer takes its zlib level as a quality from 0 (level 9) to 100 (level 0).
    writer.setQuality((9 - compressionLevel) * 100 / 9);
    if (!writer.write(image))
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> renderGradientPng(ColorF color1, ColorF color2, double angle, QSize size)
{
    return encodePng(renderGradientImage(color1, color2, angle, size));
}

std::pair<ColorF, ColorF> defaultGradientColors(bool darkAppearance)
{
    if (darkAppearance)
        return {colorFromRGB({10, 132, 255}), colorFromRGB({191, 90, 242})};
    return {colorFromRGB({0, 122, 255}), colorFromRGB({175, 82, 222})};
}
