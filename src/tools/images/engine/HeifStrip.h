#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Strip EXIF for HEIC without decoding anything: the metadata items (EXIF, and XMP stored as an RDF
// item) are taken out of the file's item boxes (item information, locations, references and property
// associations) and their bytes are overwritten with zeros where they lie. The coded pictures, their
// properties (colour profile, rotation, mirroring) and every other item stay byte for byte. The file
// keeps its length: the item boxes shrink by as much as a free-space box added at the end of the
// top-level 'meta' box takes, so no offset into the file moves.
namespace images::strip {

// The file without its metadata items, or the bytes unchanged when it has none. Nothing when the file
// is not a HEIF structure this can rewrite soundly (a box that does not fit, an item location it cannot
// follow, metadata bytes shared with another item): the caller then writes the picture again instead.
std::optional<QByteArray> stripHeifMetadataItems(QByteArrayView heif);

}  // namespace images::strip
