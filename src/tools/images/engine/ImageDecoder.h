#pragma once

#include "tools/images/engine/ImageHeader.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>

// Turns an image file into upright pixels, within our limits. Safe to call on any thread; a screen
// runs it on the thread pool and drops the result if a newer load has started.
namespace images {

// Asked between steps of long work; answering true abandons the work.
using CancelCheck = std::function<bool()>;

enum class DecodeStatus {
    ok,
    unreadable,  // the file could not be read
    notImage,    // the bytes do not decode as an image: the tools say nothing
    tooLarge,    // past the pixel limit (a decompression bomb): the banner names the limit
    cancelled,
};

struct DecodedImage {
    DecodeStatus status = DecodeStatus::notImage;
    // The picture upright (the recorded orientation applied), at full resolution unless a smaller
    // size was asked for.
    QImage image;
    // The upright picture's full size in pixels and in points (pixels × 72 / the stored dpi).
    QSize pixelSize;
    QSizeF pointSize;
    HeaderInfo header;
    // The file's bytes as read, for the tools that keep or rewrite them.
    QByteArray bytes;

    bool ok() const { return status == DecodeStatus::ok; }
};

struct DecodeOptions {
    // When valid and smaller than the picture, the picture is decoded straight to this upright size
    // (the whole picture smoothly scaled to it). JPEG decodes at a reduced scale first, which saves
    // most of the time and memory.
    QSize scaledSize;
    // When above 0 (and no scaledSize is given), a picture whose longer side is longer than this is
    // decoded straight to the size that fits within a square of this side, proportions kept: for a
    // screen that shows the picture but works from the file's bytes.
    int fitWithin = 0;
    CancelCheck cancelled;
};

// The largest file read whole; beyond it the file counts as too large.
inline constexpr qint64 maxFileBytes = qint64(1) << 30;

DecodedImage decodeBytes(QByteArray bytes, const DecodeOptions& options = {});
DecodedImage decodeFile(const QString& path, const DecodeOptions& options = {});

// What the decoder reads of a file: a PNG whose text chunks and other bulky ancillary chunks are large
// goes without them, so that time and memory follow the pixels, not the comments; any other file (and a
// PNG whose such chunks are small) goes as it is, uncopied. The file's own bytes are never changed.
QByteArray decoderInput(const QByteArray& bytes, ImageContainer container);

// The upright picture of a stored one, for an EXIF orientation of 1 to 8.
QImage applyOrientation(const QImage& stored, int orientation);

}  // namespace images
