#pragma once

#include <cstdint>

namespace images {

// The largest image the tools open or make. A 24-megapixel photo is far below it; a file whose header
// claims more (a decompression bomb) is refused before any pixel memory is taken.
inline constexpr std::int64_t maxPixelCount = 100'000'000;
// The widest or tallest side accepted, so one side alone cannot be absurd either.
inline constexpr int maxSide = 65'535;
// Qt's own cap on one decoded image, raised from its 128 MB default so that our pixel count, not
// Qt, decides: 100 megapixels of 16-bit RGBA take 800 MB.
inline constexpr int decoderAllocationLimitMB = 1024;

// Whether an image of this many pixels may be decoded or made.
bool withinPixelLimit(std::int64_t width, std::int64_t height);

}  // namespace images
