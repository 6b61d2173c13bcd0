#include "tools/images/engine/FormatConverter.h"
#include "tools/images/engine/ImageDecoder.h"

#include <cstddef>
#include <cstdint>

// The Format Converter's conversion from a file's bytes, which decodes a JPEG a row at a time through
// libjpeg and writes PNG or JPEG rows: whatever the bytes, it must give exactly what decoding the whole
// picture and encoding it gives (or nothing where that gives nothing), and never crash on the way.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first byte picks the output; the rest is the file.
    const images::ImageFormat format = data[0] & 1 ? images::ImageFormat::jpg : images::ImageFormat::png;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const std::optional<QByteArray> converted = images::convertBytes(bytes, format, images::defaultJpegQuality);
    const images::DecodedImage whole = images::decodeBytes(bytes);
    const std::optional<QByteArray> expected =
        whole.ok() ? images::convertImage(whole.image, format, images::defaultJpegQuality) : std::nullopt;
    if (converted != expected)
        __builtin_trap();
    return 0;
}
