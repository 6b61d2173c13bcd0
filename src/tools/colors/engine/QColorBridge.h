#pragma once

#include "tools/colors/engine/ColorValues.h"

#include <QColor>

#include <optional>

// Where a colour meets a widget. QColor keeps 16 bits a channel, so an 8-bit colour n / 255 comes
// back from it as the very same double: a colour set into a well and read back reads the same
// channels, whether they are rounded or cut toward zero.

// The colour in sRGB (a colour in another model is converted first). Nothing for an invalid QColor.
std::optional<ColorF> colorFromQColor(const QColor& color);
QColor qColorFromColor(ColorF color);
