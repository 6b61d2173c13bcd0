#pragma once

#include "tools/images/engine/ImageFileTypes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>
#include <QSizeF>

#include <optional>

// What an image file's header says beyond its pixels: the resolution it was stored at (which makes
// its size in points) and the orientation a camera recorded. Read by hand from PNG chunks, JPEG
// segments, the EXIF block, TIFF and WebP headers, so it never trusts a length it has not checked.
namespace images {

struct StoredResolution {
    double dpiX = 0;
    double dpiY = 0;
    bool operator==(const StoredResolution&) const = default;
};

struct HeaderInfo {
    ImageContainer container = ImageContainer::unknown;
    std::optional<StoredResolution> resolution;
    // The EXIF orientation, 1 to 8; 1 when the file records none or an invalid one.
    int orientation = 1;
    // Whether the file carries an EXIF block at all (where the orientation came from).
    bool hasExif = false;
    // The stored picture's figures as the header gives them (before any orientation); invalid or 0 when
    // the header does not say.
    QSize storedSize;
    enum class ColorModel { unknown, rgb, gray, cmyk };
    ColorModel colorModel = ColorModel::unknown;
    int bitsPerComponent = 0;
    bool hasAlpha = false;
    // A header block that claims more bytes than the file holds, before any picture data: no decoder
    // can read such a file, and some would first allocate what the claim says.
    bool damaged = false;
};

HeaderInfo readHeader(QByteArrayView bytes);

// The orientation recorded in a TIFF-structured EXIF block (starting at its byte-order mark), or 1.
int exifOrientation(QByteArrayView tiff);

// Whether an orientation turns the picture a quarter, so stored width and height trade places.
bool swapsAxes(int orientation);

// The size in points of an upright picture: pixels × 72 / dpi per axis, or the pixels themselves when
// the file stores no usable resolution. The resolution is the stored one, before the orientation.
QSizeF pointSize(QSize uprightPixels, const std::optional<StoredResolution>& resolution, int orientation);

}  // namespace images
