#pragma once

#include "tools/images/engine/ImageDecoder.h"
#include "tools/images/engine/ImageFileTypes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Strip EXIF's copy: the file in its own format without personal metadata (EXIF with GPS and maker
// notes, XMP, IPTC, comments, text chunks). The ICC colour profile stays, and so does the orientation:
// kept as the one tag where the pixels are not touched, applied to the pixels where they are re-encoded.
namespace images::strip {

struct StrippedCopy {
    QByteArray bytes;
    ImageContainer container = ImageContainer::unknown;
    // The name offered to the save dialog: "photo_stripped.jpg"; a PNG named photo.jpg gives
    // "photo_stripped.png".
    QString proposedName;
    // Whether the pixels were decoded and encoded again (TIFF, a HEIC whose item boxes cannot be
    // rewritten soundly, and formats we do not rewrite block by block) rather than copied untouched.
    bool reencoded = false;
};

// The stripped copy of a file's bytes, chosen by what the bytes hold (never by the name). Nothing when
// the bytes are not an image we can rewrite or the rewrite fails.
std::optional<StrippedCopy> stripMetadata(const QByteArray& bytes, QStringView sourceFileName,
                                          const CancelCheck& cancelled = {});

// Block-by-block rewrites; the pixel data is copied byte for byte. `orientation` (1 to 8), when not 1,
// is written back as the only EXIF tag (GIF has none). Nothing for a malformed file.
std::optional<QByteArray> stripJpeg(QByteArrayView jpeg, int orientation);
std::optional<QByteArray> stripPng(QByteArrayView png, int orientation);
std::optional<QByteArray> stripWebp(QByteArrayView webp, int orientation);
// Every frame, its timing, disposal and transparency and the looping stay; comments and other
// application blocks (XMP) go.
std::optional<QByteArray> stripGif(QByteArrayView gif);

// A TIFF-structured EXIF block holding the orientation alone.
QByteArray orientationOnlyExif(int orientation);

// The name for a stripped copy of this container: the source's own extension when it names that
// container, else the container's usual one.
QString strippedProposedName(QStringView sourceFileName, ImageContainer container);

}  // namespace images::strip
