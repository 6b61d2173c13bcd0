#pragma once

#include "tools/colors/engine/BaseColorEditor.h"
#include "tools/colors/engine/ColorValues.h"

#include <QString>
#include <QStringView>

// WCAG 2 relative luminance and contrast ratio of two hex texts, and the four pass marks.

// 0 to 1; 0 (black's) for a text that is not a colour.
double relativeLuminance(QStringView hex);
// (lighter + 0.05) / (darker + 0.05): 1 to 21, the same whichever colour is the foreground.
double contrastRatio(QStringView foregroundHex, QStringView backgroundHex);
// "%.2f:1". The marks judge the unrounded ratio, so 2.9953 shows 3.00:1 and still fails 3.0.
QString contrastRatioText(double ratio);

struct WcagLevel {
    const char16_t* label;
    const char16_t* minimumText;  // shown as "Minimum " and this
    double threshold;
    bool passes(double ratio) const { return ratio >= threshold; }
};
inline constexpr WcagLevel wcagLevels[] = {
    {u"AA Normal Text", u"4.5:1", 4.5},
    {u"AA Large Text", u"3.0:1", 3.0},
    {u"AAA Normal Text", u"7.0:1", 7.0},
    {u"AAA Large Text", u"4.5:1", 4.5},
};

// The colours the swatches and the preview show: what the text reads as, else black for the
// foreground and white for the background (while the ratio still counts an unreadable background as
// black).
inline constexpr Rgb foregroundFallback{0, 0, 0};
inline constexpr Rgb backgroundFallback{255, 255, 255};

// The two hex ⇄ well pairs, starting in agreement (black on white). Their wells are read cut toward
// zero.
BaseColorEditor* makeForegroundEditor(QObject* parent);
BaseColorEditor* makeBackgroundEditor(QObject* parent);
