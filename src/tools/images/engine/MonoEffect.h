#pragma once

#include "tools/images/engine/ImageDecoder.h"

#include <QImage>

namespace images {

// The Black & White tool's mono photo effect at full resolution: each pixel's luminance (Rec. 709
// weights) through a mild S-shaped tone curve that deepens shadows and lifts highlights a little.
// Transparency is kept. An opaque picture comes back as 8-bit grey, one with transparency as ARGB.
// Answers a null image when cancelled or when memory runs out.
QImage monoPhoto(const QImage& source, const CancelCheck& cancelled = {});

// The tone curve on one 8-bit luminance value.
int monoToneCurve(int luminance);

}  // namespace images
