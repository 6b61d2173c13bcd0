#include "tools/images/engine/ContainerWalk.h"
#include "tools/images/engine/ImageHeader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

// Our own header readers over any bytes: format sniffing, the stored resolution and orientation from
// PNG chunks, JPEG segments, EXIF, TIFF, WebP and BMP headers, and the PNG text and GIF comment walkers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const images::HeaderInfo info = images::readHeader(bytes);
    if (info.orientation < 1 || info.orientation > 8)
        __builtin_trap();
    if (info.resolution && (!std::isfinite(info.resolution->dpiX) || !(info.resolution->dpiX >= 1)))
        __builtin_trap();
    const QSizeF points = images::pointSize(QSize(65535, 65535), info.resolution, info.orientation);
    if (!std::isfinite(points.width()) || !std::isfinite(points.height()))
        __builtin_trap();
    images::exifOrientation(bytes);
    images::walk::pngChunks(bytes, [](QByteArrayView type, QByteArrayView chunk) { images::walk::pngText(type, chunk); });
    images::walk::gifComments(bytes);
    return 0;
}
