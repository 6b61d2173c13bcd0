/*
 * Computes WCAG relative luminance and contrast ratios from hex texts, and builds the two hex
 * editors of the contrast tool. Each channel is made linear from its sRGB value, the three are
 * weighted into a luminance, and two luminances form a ratio that is the same in either argument
 * order.
 */
#include "tools/colors/engine/ContrastChecker.h"

#include "common/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    // Below 0.04045 the sRGB curve is a straight line. For example, channel 10 gives 10 / 255 ≈
    // 0.0392, and 0.0392 / 12.92 ≈ 0.00304.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

BaseColorEditor* makeEditor(Rgb start, QObject* parent)
{
    return new BaseColorEditor(formatHexColor(start), colorFromRGB(start), BaseColorEditor::WellReading::truncated,
                               parent);
}

}  // namespace

double relativeLuminance(QStringView hex)
{
    const auto color = parseHexColor(hex);
    if (!color)
        return 0;
    return 0.2126 * linear(color->r) + 0.7152 * linear(color->g) + 0.0722 * linear(color->b);
}

double contrastRatio(QStringView foregroundHex, QStringView backgroundHex)
{
    const double l1 = relativeLuminance(foregroundHex);
    const double l2 = relativeLuminance(backgroundHex);
    // White on black gives (1 + 0.05) / (0 + 0.05) = 21, the top of the range. Two equal colours
    // give 1.
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

QString contrastRatioText(double ratio) { return numbers::format("%.2f:1", ratio); }

BaseColorEditor* makeForegroundEditor(QObject* parent) { return makeEditor(foregroundFallback, parent); }

BaseColorEditor* makeBackgroundEditor(QObject* parent) { return makeEditor(backgroundFallback, parent); }
