#pragma once

#include "common/AtomicSave.h"
#include "tools/colors/engine/ColorValues.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

// A two-colour linear gradient: its stylesheet text, its direction, and the PNG export.

enum class ExportAspect { square, wide16x9, tall9x16, standard4x3, photo3x2, custom };
inline constexpr ExportAspect allExportAspects[] = {ExportAspect::square,      ExportAspect::wide16x9,
                                                    ExportAspect::tall9x16,    ExportAspect::standard4x3,
                                                    ExportAspect::photo3x2,    ExportAspect::custom};
// The segment title: "1:1", "16:9", "9:16", "4:3", "3:2", "Custom".
QString rawValue(ExportAspect aspect);
// Only for exactly one of the six titles.
std::optional<ExportAspect> exportAspectFromRawValue(QStringView text);
// The preset's pixel size; nothing for `custom`.
std::optional<QSize> exportSize(ExportAspect aspect);
// "1920 x 1080 px"
QString exportSizeText(QSize size);

// The largest export: each side at most 16,384 px and the whole image at most 8,192 × 8,192 px,
// 256 MiB as 32-bit pixels, so neither `int` arithmetic nor the allocation can fail on a size that is
// merely typed.
inline constexpr int maxExportSide = 16384;
inline constexpr qint64 maxExportPixels = qint64(8192) * 8192;
QString exportTooLargeTitle();    // "Image Too Large"
QString exportTooLargeMessage();  // names both limits

struct ExportSizeChoice {
    enum class Outcome {
        ready,     // export at `size`
        ignored,   // a custom side is not a whole number of at least 1: the button does nothing
        tooLarge,  // within the reader's range but past the limits: tell the user
    };
    Outcome outcome = Outcome::ignored;
    QSize size;
};
// The size to export for the chosen aspect; custom sides are whole numbers as typed (an optional sign,
// ASCII digits, nothing else).
ExportSizeChoice chooseExportSize(ExportAspect aspect, QStringView customWidth, QStringView customHeight);

// "gradient_1920x1080.png"
QString proposedGradientFileName(QSize size);

// A colour's hex text for the captions and the stylesheet text; "#000000" when it has no channels.
QString gradientHexString(ColorF color);
// "linear-gradient(90deg, #FF0000, #0000FF)": the angle cut toward zero to a whole number.
QString cssGradientString(double angle, ColorF color1, ColorF color2);
// "90°": the angle as the slider shows it.
QString angleText(double angle);

// Where the gradient starts (color1) and ends (color2). In the CSS sense: 0 runs bottom to top, 90
// left to right. The points lie on the ellipse inscribed in the shape, not out in its corners, so for
// slanted angles two opposite corners show the pure end colours.
struct GradientLine {
    QPointF start;
    QPointF end;
};
// In unit coordinates with y pointing down (0 at the top edge).
GradientLine unitGradientLine(double angle);
// In pixels of a W × H image with y pointing up from the bottom edge.
GradientLine exportGradientLine(double angle, QSizeF size);

// The gradient over an opaque image of exactly `size` pixels, the ends padded with the end colours.
// A null image when it cannot be made.
QImage renderGradientImage(ColorF color1, ColorF color2, double angle, QSize size);

// zlib level of the exported PNG: a gradient's rows are near copies of each other, which the PNG row
// filters already reduce to almost nothing, so harder compression buys little and costs time.
inline constexpr int gradientPngCompressionLevel = 6;
// Nothing when encoding fails.
std::optional<QByteArray> encodePng(const QImage& image, int compressionLevel = gradientPngCompressionLevel);

// Renders and encodes in one step (safe on a worker thread); nothing when either fails.
std::optional<QByteArray> renderGradientPng(ColorF color1, ColorF color2, double angle, QSize size);

// Writes the whole file or nothing: through a temporary file renamed over the target at the end, so a
// failed save never leaves a truncated file in place of the old one. False on any failure.


// The starting colours: the system blue and purple of the light or dark appearance.
std::pair<ColorF, ColorF> defaultGradientColors(bool darkAppearance);
