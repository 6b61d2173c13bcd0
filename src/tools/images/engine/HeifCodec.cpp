#include "tools/images/engine/HeifCodec.h"

#include "tools/images/engine/ImagesModule.h"

// The codec itself is in the images module; without it no file is HEIC that can be read.
namespace images::heif {

Decoded decode(QByteArrayView bytes)
{
    const module::Functions* functions = module::load();
    return functions ? functions->heifDecode(bytes) : Decoded{};
}

std::optional<QSize> uprightSize(QByteArrayView bytes)
{
    const module::Functions* functions = module::load();
    return functions ? functions->heifUprightSize(bytes) : std::nullopt;
}

MetadataBlocks metadata(QByteArrayView bytes)
{
    const module::Functions* functions = module::load();
    return functions ? functions->heifMetadata(bytes) : MetadataBlocks{};
}

std::optional<QByteArray> encode(const QImage& image, int quality, Effort effort)
{
    const module::Functions* functions = module::load();
    return functions ? functions->heifEncode(image, quality, effort) : std::nullopt;
}

}  // namespace images::heif
