#pragma once

#include "tools/images/engine/ImagesModule.h"

// What the module implements behind its function table.
namespace images::heif {
Decoded nativeDecode(QByteArrayView bytes);
std::optional<QSize> nativeUprightSize(QByteArrayView bytes);
MetadataBlocks nativeMetadata(QByteArrayView bytes);
std::optional<QByteArray> nativeEncode(const QImage& image, int quality, Effort effort);
}  // namespace images::heif

namespace images::metadata {
void nativeInitializeLibrary();
void nativeAddLibraryMetadata(QVariantMap& root, const QByteArray& bytes, ImageContainer container);
}  // namespace images::metadata

namespace images::tiff {
std::optional<QByteArray> nativeRecompress(QByteArrayView plain, QByteArrayView source);
}  // namespace images::tiff
