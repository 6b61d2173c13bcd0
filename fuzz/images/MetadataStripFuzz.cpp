#include "tools/images/engine/ImageHeader.h"
#include "tools/images/engine/MetadataStrip.h"

#include <cstddef>
#include <cstdint>

// The block-by-block strip of JPEG, PNG, WebP and GIF over any bytes. A stripped copy must read as the
// same container with the same orientation, and stripping it again must change nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const images::HeaderInfo header = images::readHeader(bytes);
    const auto stripOnce = [&](const QByteArray& input, int orientation) -> std::optional<QByteArray> {
        switch (header.container) {
        case images::ImageContainer::jpeg: return images::strip::stripJpeg(input, orientation);
        case images::ImageContainer::png: return images::strip::stripPng(input, orientation);
        case images::ImageContainer::webp: return images::strip::stripWebp(input, orientation);
        case images::ImageContainer::gif: return images::strip::stripGif(input);
        default: return std::nullopt;
        }
    };
    const std::optional<QByteArray> once = stripOnce(bytes, header.orientation);
    if (!once)
        return 0;
    const images::HeaderInfo after = images::readHeader(*once);
    if (after.container != header.container)
        __builtin_trap();
    if (header.container != images::ImageContainer::gif && header.container != images::ImageContainer::webp &&
        after.orientation != header.orientation)
        __builtin_trap();
    const std::optional<QByteArray> twice = stripOnce(*once, after.orientation);
    if (!twice || *twice != *once)
        __builtin_trap();
    return 0;
}
