#pragma once

#include "tools/images/engine/HeifCodec.h"
#include "tools/images/engine/ImageFileTypes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QVariantMap>

#include <optional>

// The HEIC codec and the metadata library live in a module loaded on first use, so the program starts
// without them (their libraries and the decoders they pull in cost as much as the rest of start-up).
namespace images::module {

struct Functions {
    heif::Decoded (*heifDecode)(QByteArrayView bytes);
    std::optional<QSize> (*heifUprightSize)(QByteArrayView bytes);
    heif::MetadataBlocks (*heifMetadata)(QByteArrayView bytes);
    std::optional<QByteArray> (*heifEncode)(const QImage& image, int quality, heif::Effort effort);
    void (*initializeMetadataLibrary)();
    // Adds the EXIF, IPTC and XMP dictionaries, the comment and the profile name the library reads.
    void (*addLibraryMetadata)(QVariantMap& root, const QByteArray& bytes, ImageContainer container);
    // A TIFF Qt wrote uncompressed, written again with the compression of `source`; nothing when the
    // source is uncompressed too, or on failure.
    std::optional<QByteArray> (*tiffRecompress)(QByteArrayView plain, QByteArrayView source);
};

// The one entry point the program looks up in the module.
using FunctionsEntry = const Functions* (*)();
inline constexpr char entryName[] = "farrowby_images_module";

// Loads the module the first time (thread-safe); null when it cannot be loaded, and then HEIC files
// cannot be read or written and the metadata list has only the figures our own readers find.
const Functions* load();

}  // namespace images::module
