#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

#include <optional>

// HEIC through libheif: Qt has no HEIC plugin on Linux. The decode applies the file's own rotation and
// mirroring, so pictures stand upright; both directions carry the ICC colour profile.
namespace images::heif {

enum class DecodeStatus { ok, notHeif, tooLarge, failed };
struct Decoded {
    DecodeStatus status = DecodeStatus::failed;
    QImage image;
};
Decoded decode(QByteArrayView bytes);

// The size the primary image will have once decoded (rotation applied), without decoding it.
std::optional<QSize> uprightSize(QByteArrayView bytes);

// The metadata blocks of the primary image: the Exif block (TIFF structure, without libheif's
// four-byte offset), the XMP packet and the ICC profile. Empty when absent.
struct MetadataBlocks {
    QByteArray exif;
    QByteArray xmp;
    QByteArray icc;
};
MetadataBlocks metadata(QByteArrayView bytes);

// How hard the encoder works. The compressor's search encodes several times, so it trades a little
// size for speed.
enum class Effort { normal, quick };
// HEIC bytes of the image at a quality of 1 to 100, or nothing when the encoder fails. The image's ICC
// profile goes along; no other metadata does.
std::optional<QByteArray> encode(const QImage& image, int quality, Effort effort = Effort::normal);

}  // namespace images::heif
