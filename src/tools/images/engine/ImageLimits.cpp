/*
 * Checks width and height against the side and pixel-count caps, refusing non-positive sides and
 * an overflowing product.
 */
#include "tools/images/engine/ImageLimits.h"

namespace images {

bool withinPixelLimit(std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide)
        return false;
    std::int64_t pixels = 0;
    return !__builtin_mul_overflow(width, height, &pixels) && pixels <= maxPixelCount;
}

}  // namespace images
