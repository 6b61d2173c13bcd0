#pragma once

#include "tools/images/engine/MetadataList.h"

#include <QByteArray>
#include <QVariantMap>

#include <vector>

// Strip EXIF's read: a file's metadata as the list shows it. EXIF, IPTC and XMP come from exiv2 (and,
// for HEIC, from the blocks libheif hands out); the image's own figures, PNG text chunks and GIF
// comments from our own readers. A file exiv2 cannot read, or that makes it throw, simply has less
// metadata: nothing escapes.
namespace images::metadata {

// Sets up exiv2's XMP parser, whose set-up is not thread-safe. Call once on the UI thread before any
// read runs on a worker; later calls do nothing. Also keeps exiv2 from writing to the terminal.
void initializeLibrary();

// The properties as nested dictionaries: top-level figures ("PixelWidth", "ColorModel",
// "ProfileName" …) and the dictionaries "{Exif}", "{ExifAux}", "{TIFF}", "{GPS}", "{IPTC}", "{XMP}",
// "{PNG}" and the maker's own.
QVariantMap readProperties(const QByteArray& bytes);

// The list: readProperties flattened and sorted by key path.
std::vector<Entry> readMetadata(const QByteArray& bytes);

}  // namespace images::metadata
