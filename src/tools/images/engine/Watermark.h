#pragma once

#include "tools/images/engine/ImageDecoder.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// Watermark: one line of text stamped on a picture, tiled over it on a grid turned 30° clockwise or
// once at one of five anchors, white with a soft shadow.
namespace images::watermark {

enum class WatermarkPosition { tiled, topLeft, topRight, center, bottomLeft, bottomRight };

const std::array<WatermarkPosition, 6>& allPositions();
// The case name: "tiled", "topLeft" …
QString rawValue(WatermarkPosition position);
std::optional<WatermarkPosition> positionFromRawValue(QStringView raw);
// The menu text: "Tiled (Diagonal)", "Top Left" …
QString menuText(WatermarkPosition position);

struct WatermarkSettings {
    QString text = QStringLiteral("Sample");
    WatermarkPosition position = WatermarkPosition::tiled;
    double fontSize = 24;  // points, 12 to 72
    double opacity = 0.5;  // 0.1 to 1
};

// "24 pt" and "50%": the sliders' values, truncated toward zero.
QString fontSizeText(double fontSize);
QString opacityText(double opacity);
QString proposedWatermarkName(QStringView sourceFileName);

// The geometry, in a picture's own units with y growing downward (the canvas is w × h, the text box
// tw × th, and every length of the layout is multiplied by `scale`: 1 in points, pixels per point
// when drawing at full resolution).
inline constexpr double anchorMargin = 20;
inline constexpr double tileGapAcross = 80;
inline constexpr double tileGapDown = 60;
inline constexpr double tileTurnDegrees = 30;  // clockwise
inline constexpr double shadowOffset = 1;      // right and down
inline constexpr double shadowBlur = 3;
inline constexpr double shadowAlpha = 0.5;

// The top-left corner of the text box at an anchor. Nothing is clamped: a text wider than the picture
// starts outside it and is cut at the edges.
QPointF anchorTopLeft(WatermarkPosition position, QSizeF canvas, QSizeF textBox, double scale = 1);
// The top-left corners of the tiled copies in the turned system (rows from the top, copies from the
// left). The grid reaches half the canvas's diagonal past every edge, so it still covers each corner
// once turned about the centre.
std::vector<QPointF> tiledTopLefts(QSizeF canvas, QSizeF textBox, double scale = 1);

// A line of text rasterised for stamping: its coverage (alpha only, white where the glyphs are) and
// where its measured box lies in it. Glyphs may reach past the box (the margin holds them).
struct TextMask {
    QImage coverage;  // Format_Alpha8
    QRectF box;       // the measured text box inside `coverage`
};
// Draws the text in the program's bold sans-serif at `pixelSize` and measures it with the font's
// metrics. Needs the GUI application (its font database); any thread may call it once it exists.
TextMask rasterizeText(const QString& text, double pixelSize);
using TextRasterizer = std::function<TextMask(const QString& text, double pixelSize)>;

// The stamp of one copy: the shadow (black at half the text's alpha, blurred, offset down-right) with
// the text over it at the given opacity, premultiplied; `box` is where the text box lies in it.
struct Stamp {
    QImage image;
    QRectF box;
};
Stamp makeStamp(const TextMask& mask, double opacity, double scale);

// The picture with the watermark, at the picture's own pixel size. `pointSize` is the picture's size in
// points: the layout is worked out in points and scaled to the pixels, so a 24-point text on a 144-dpi
// photo is 48 pixels tall. A null image when cancelled or out of memory.
QImage renderWatermark(const QImage& picture, QSizeF pointSize, const WatermarkSettings& settings,
                       const TextRasterizer& rasterize = rasterizeText, const CancelCheck& cancelled = {});

}  // namespace images::watermark
