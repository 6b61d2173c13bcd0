/*
 * Reads what the image tools need from a file's header without decoding pixels: stored size, bits
 * per component, colour model, alpha, resolution, EXIF orientation and, for PNG, damage.
 * readHeader picks a reader by the sniffed container, and each reader walks its format's chunks or
 * segments through ByteReader. ByteReader's optional results turn reads past the end into defaults
 * or early stops. EXIF and TIFF blocks go through readTiffFields. Each resolution passes through
 * usable, and first through snapped where it was stored per metre, so HeaderInfo holds dpi or
 * nothing. pointSize then turns upright pixels into points.
 */
#include "tools/images/engine/ImageHeader.h"

#include "tools/images/engine/ByteReader.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace images {

namespace {

// Resolutions outside this range are treated as absent: a file claiming 0.001 dpi would otherwise
// make a thumbnail thousands of points wide.
constexpr double minDpi = 1.0;
constexpr double maxDpi = 1'000'000.0;
constexpr double metresPerInch = 0.0254;
constexpr double centimetresPerInch = 2.54;

// A resolution stored per metre (PNG, BMP) comes back as 72.009 dpi for what was written as 72; the
// nearest whole dpi is what the writer meant, and keeps 1000 pixels from reading as 999 points.
double snapped(double dpi)
{
    // 2835 per metre times 0.0254 is 72.009, within 0.05 of 72, so it becomes 72; a value of 72.3
    // stays as it is.
    const double whole = std::round(dpi);
    return std::fabs(dpi - whole) < 0.05 ? whole : dpi;
}

std::optional<StoredResolution> usable(double x, double y)
{
    // Both axes must pass; one bad axis drops the whole resolution.
    const auto ok = [](double dpi) { return std::isfinite(dpi) && dpi >= minDpi && dpi <= maxDpi; };
    if (!ok(x) || !ok(y))
        return std::nullopt;
    return StoredResolution{x, y};
}

// The first image directory of a TIFF structure: orientation and resolution.
struct TiffFields {
    // Defaults stand when a tag is absent: upright orientation and 8 bits, with 0 samples and
    // photometric -1 meaning not stated.
    int orientation = 1;
    std::optional<double> xResolution;
    std::optional<double> yResolution;
    int resolutionUnit = 2;  // inches unless the file says otherwise
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitsPerSample = 8;
    int samplesPerPixel = 0;
    int photometric = -1;
};

// A TIFF rational is two 32-bit values at offset, numerator then denominator, in the block's byte
// order. A zero denominator, or a read past the block, gives nothing.
std::optional<double> readRational(const ByteReader& tiff, std::uint32_t offset)
{
    const auto numerator = tiff.u32(offset);
    const auto denominator = tiff.u32(qsizetype(offset) + 4);
    if (!numerator || !denominator || *denominator == 0)
        return std::nullopt;
    return double(*numerator) / double(*denominator);
}

std::optional<TiffFields> readTiffFields(QByteArrayView bytes)
{
    if (bytes.size() < 8)
        return std::nullopt;
    ByteReader tiff(bytes);
    // II sets little-endian, MM leaves the reader's order as constructed, and anything else is not
    // TIFF.
    if (bytes[0] == 'I' && bytes[1] == 'I')
        tiff.setLittleEndian(true);
    else if (!(bytes[0] == 'M' && bytes[1] == 'M'))
        return std::nullopt;
    if (tiff.u16(2) != 42)
        return std::nullopt;
    // Offsets are relative to the start of this block, since the ByteReader is built over it; only
    // the first directory is read.
    const auto ifd = tiff.u32(4);
    if (!ifd)
        return std::nullopt;
    const auto count = tiff.u16(*ifd);
    if (!count)
        return std::nullopt;
    TiffFields fields;
    for (int i = 0; i < *count; ++i) {
        // Each directory entry is 12 bytes after the 2-byte count: tag, type, value count, then 4
        // bytes holding either the value itself or its offset.
        const qsizetype entry = qsizetype(*ifd) + 2 + qsizetype(i) * 12;
        const auto tag = tiff.u16(entry);
        const auto type = tiff.u16(entry + 2);
        const auto valueCount = tiff.u32(entry + 4);
        if (!tag || !type || !valueCount)
            break;  // the directory runs past the block
        // Every tag read here holds a single value. Entries with more are skipped and keep their
        // defaults; an RGB file's three bitsPerSample values leave 8.
        if (*valueCount != 1)
            continue;
        constexpr std::uint16_t shortType = 3;
        constexpr std::uint16_t rationalType = 5;
        constexpr std::uint16_t longType = 4;
        // A short or long stored inline in the value field; any other type gives 0.
        const auto number = [&]() -> std::uint32_t {
            if (*type == shortType)
                return tiff.u16(entry + 8).value_or(0);
            if (*type == longType)
                return tiff.u32(entry + 8).value_or(0);
            return 0;
        };
        if (*tag == 0x0100)
            fields.width = number();
        else if (*tag == 0x0101)
            fields.height = number();
        else if (*tag == 0x0102)
            fields.bitsPerSample = int(number());
        else if (*tag == 0x0115)
            fields.samplesPerPixel = int(number());
        else if (*tag == 0x0106)
            fields.photometric = int(number());
        if (*tag == 0x0112 && *type == shortType) {
            const int value = tiff.u16(entry + 8).value_or(1);
            // Values outside 1 to 8 count as upright.
            fields.orientation = value >= 1 && value <= 8 ? value : 1;
        } else if (*tag == 0x0128 && *type == shortType) {
            fields.resolutionUnit = tiff.u16(entry + 8).value_or(2);
        } else if ((*tag == 0x011A || *tag == 0x011B) && *type == rationalType) {
            // A rational's 8 bytes do not fit in the value field, so the field holds an offset to
            // them.
            const auto offset = tiff.u32(entry + 8);
            const std::optional<double> value = offset ? readRational(tiff, *offset) : std::nullopt;
            (*tag == 0x011A ? fields.xResolution : fields.yResolution) = value;
        }
    }
    return fields;
}

std::optional<StoredResolution> tiffResolution(const TiffFields& fields)
{
    // Both axes are needed. Unit 2 is already dpi. Unit 3 is per centimetre, so 100 per cm becomes
    // 254 dpi.
    if (!fields.xResolution || !fields.yResolution)
        return std::nullopt;
    if (fields.resolutionUnit == 2)
        return usable(*fields.xResolution, *fields.yResolution);
    if (fields.resolutionUnit == 3)
        return usable(*fields.xResolution * centimetresPerInch, *fields.yResolution * centimetresPerInch);
    return std::nullopt;  // unit 1: an aspect ratio only
}

// Sets hasExif once the block parses and takes its orientation, replacing any earlier one. The
// resolution is taken only when withResolution is set and none was found before.
void takeExif(HeaderInfo& info, QByteArrayView tiff, bool withResolution)
{
    const std::optional<TiffFields> fields = readTiffFields(tiff);
    if (!fields)
        return;
    info.hasExif = true;
    info.orientation = fields->orientation;
    if (withResolution && !info.resolution)
        info.resolution = tiffResolution(*fields);
}

void readPng(QByteArrayView bytes, HeaderInfo& info)
{
    ByteReader png(bytes);
    bool seenPictureData = false;
    // Reading starts after the 8-byte signature. Each chunk is a 4-byte length, a 4-byte type, the
    // data and a 4-byte CRC, so 12 bytes are the least a chunk takes.
    qsizetype at = 8;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = png.u32(at).value_or(0);
        const QByteArrayView type = bytes.sliced(at + 4, 4);
        const qsizetype data = at + 8;
        // The data must fit before the CRC; the loop's at + 12 check keeps the right-hand side
        // from going negative.
        if (length > std::uint32_t(bytes.size() - data - 4)) {
            // A chunk that runs past the end: the rest is not trusted, and before the picture data
            // the file is beyond repair.
            info.damaged = !seenPictureData;
            return;
        }
        if (type == "IDAT")
            seenPictureData = true;
        if (type == "IHDR" && length >= 13) {
            const std::uint32_t width = png.u32(data).value_or(0);
            const std::uint32_t height = png.u32(data + 4).value_or(0);
            // Sides past the int range are not stored, which leaves storedSize invalid.
            if (width <= 0x7FFFFFFF && height <= 0x7FFFFFFF)
                info.storedSize = QSize(int(width), int(height));
            info.bitsPerComponent = png.u8(data + 8).value_or(0);
            const int colourType = png.u8(data + 9).value_or(0);
            // Colour types 0 and 4 are grey, with 4 carrying alpha. Type 6 is RGB with alpha.
            // Types 2 and 3 (palette) count as RGB without alpha unless a tRNS chunk appears.
            info.colorModel = (colourType == 0 || colourType == 4) ? HeaderInfo::ColorModel::gray : HeaderInfo::ColorModel::rgb;
            info.hasAlpha = colourType == 4 || colourType == 6;
        } else if (type == "tRNS") {
            info.hasAlpha = true;
        } else if (type == "pHYs" && length == 9 && png.u8(data + 8) == 1) {
            // pHYs unit 1 means per metre; unit 0 gives only an aspect ratio and is ignored.
            const double x = snapped(png.u32(data).value_or(0) * metresPerInch);
            const double y = snapped(png.u32(data + 4).value_or(0) * metresPerInch);
            info.resolution = usable(x, y);
        } else if (type == "eXIf") {
            // PNG's EXIF holds the orientation; its resolution defers to pHYs.
            takeExif(info, bytes.sliced(data, length), false);
        } else if (type == "IEND") {
            return;
        }
        // Skips the data and the CRC to reach the next chunk.
        at = data + qsizetype(length) + 4;
    }
}

void readJpeg(QByteArrayView bytes, HeaderInfo& info)
{
    ByteReader jpeg(bytes);
    std::optional<StoredResolution> jfif;
    // Starts after the two-byte start-of-image marker. Every segment must begin with 0xFF, and
    // anything else ends the walk.
    qsizetype at = 2;
    while (at + 4 <= bytes.size()) {
        if (jpeg.u8(at) != 0xFF)
            break;
        const std::uint8_t marker = jpeg.u8(at + 1).value_or(0);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // 0xD8, 0x01 and the restart markers 0xD0 to 0xD7 stand alone as two bytes with no length.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;  // markers without a length
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            break;  // the compressed data begins, or the image ends: no header follows
        // The length counts its own two bytes but not the marker. So the payload is length - 2
        // bytes from at + 4, and the next marker sits at at + 2 + length.
        const std::uint16_t length = jpeg.u16(at + 2).value_or(0);
        if (length < 2 || at + 2 + length > bytes.size())
            break;
        const QByteArrayView payload = bytes.sliced(at + 4, length - 2);
        // 0xC0 to 0xCF are frame starts except 0xC4, 0xC8 and 0xCC, which share the range for
        // other uses.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // Only the first frame header counts. Its payload is precision, height, width (big-endian)
        // and component count, where 1 is grey, 4 is CMYK and anything else RGB.
        if (startOfFrame && payload.size() >= 6 && !info.storedSize.isValid()) {
            ByteReader frame(payload);
            info.bitsPerComponent = frame.u8(0).value_or(0);
            info.storedSize = QSize(frame.u16(3).value_or(0), frame.u16(1).value_or(0));
            const int components = frame.u8(5).value_or(0);
            info.colorModel = components == 1   ? HeaderInfo::ColorModel::gray
                              : components == 4 ? HeaderInfo::ColorModel::cmyk
                                                : HeaderInfo::ColorModel::rgb;
        }
        if (marker == 0xE0 && payload.size() >= 12 && payload.first(5) == QByteArrayView("JFIF\0", 5)) {
            ByteReader segment(payload);
            // JFIF density: the units byte at payload offset 7, then the X and Y densities. Unit 1
            // is dpi and 2 is per centimetre; 0 (aspect only) leaves jfif empty.
            const std::uint8_t units = segment.u8(7).value_or(0);
            const double x = segment.u16(8).value_or(0);
            const double y = segment.u16(10).value_or(0);
            if (units == 1)
                jfif = usable(x, y);
            else if (units == 2)
                jfif = usable(x * centimetresPerInch, y * centimetresPerInch);
        } else if (marker == 0xE1 && !info.hasExif && payload.size() >= 6 &&
                   payload.first(6) == QByteArrayView("Exif\0\0", 6)) {
            // Only the first Exif APP1 is read; the TIFF structure follows the six-byte prefix.
            takeExif(info, payload.sliced(6), true);
        }
        at += 2 + length;
    }
    // The EXIF resolution is the camera's or editor's latest word; JFIF's density stands in without it.
    if (!info.resolution)
        info.resolution = jfif;
}

void readWebp(QByteArrayView bytes, HeaderInfo& info)
{
    ByteReader riff(bytes);
    riff.setLittleEndian(true);
    // Chunks start after the 12-byte RIFF header, and RIFF sizes are little-endian.
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArrayView type = bytes.sliced(at, 4);
        const std::uint32_t length = riff.u32(at + 4).value_or(0);
        const qsizetype data = at + 8;
        if (length > std::uint32_t(bytes.size() - data))
            return;
        if (type == "VP8X" && length >= 10) {
            const std::uint8_t flags = riff.u8(data).value_or(0);
            // VP8X stores the canvas width and height minus one, 24 bits each, at data + 4 and
            // data + 7, so stored zero bytes give a side of 1.
            const auto side = [&](qsizetype at) {
                return 1 + int(riff.u8(at).value_or(0) | riff.u8(at + 1).value_or(0) << 8 | riff.u8(at + 2).value_or(0) << 16);
            };
            info.storedSize = QSize(side(data + 4), side(data + 7));
            // Flag 0x10 is the alpha flag. A file without VP8X gets no size from this reader.
            info.hasAlpha = (flags & 0x10) != 0;
            info.colorModel = HeaderInfo::ColorModel::rgb;
            info.bitsPerComponent = 8;
        } else if (type == "EXIF") {
            QByteArrayView exif = bytes.sliced(data, length);
            // Some writers keep the JPEG-style prefix inside the chunk.
            if (exif.startsWith(QByteArrayView("Exif\0\0", 6)))
                exif = exif.sliced(6);
            takeExif(info, exif, false);
            // Reading stops after the EXIF chunk.
            return;
        }
        // A chunk length of 9 moves the next chunk to data + 10.
        at = data + qsizetype(length) + (length & 1);  // chunks are padded to even sizes
    }
}

void readBmp(QByteArrayView bytes, HeaderInfo& info)
{
    ByteReader bmp(bytes);
    bmp.setLittleEndian(true);
    // The info header size sits after the 14-byte file header. A size of 40 or more means the
    // width, height, bit count and resolution fields below are present.
    const std::uint32_t headerSize = bmp.u32(14).value_or(0);
    if (headerSize < 40)
        return;
    const auto width = bmp.i32(18);
    const auto height = bmp.i32(22);
    // A negative height marks rows stored top-down, so its magnitude is the size. INT32_MIN is
    // refused because its magnitude does not fit.
    if (width && height && *width > 0 && *height != INT32_MIN)
        info.storedSize = QSize(*width, std::abs(*height));
    const int bitCount = bmp.u16(28).value_or(0);
    info.colorModel = HeaderInfo::ColorModel::rgb;
    info.bitsPerComponent = 8;
    // Only 32-bit pixels are taken as having alpha.
    info.hasAlpha = bitCount == 32;
    const auto x = bmp.i32(38);
    const auto y = bmp.i32(42);
    // Resolution is stored in pixels per metre; 2835 gives 72 dpi after snapping.
    if (x && y && *x > 0 && *y > 0)
        info.resolution = usable(snapped(*x * metresPerInch), snapped(*y * metresPerInch));
}

}  // namespace

HeaderInfo readHeader(QByteArrayView bytes)
{
    HeaderInfo info;
    // The container comes from the bytes, not the name; HEIC and unknown files get only the
    // container set.
    info.container = sniffContainer(bytes);
    switch (info.container) {
    case ImageContainer::png: readPng(bytes, info); break;
    case ImageContainer::jpeg: readJpeg(bytes, info); break;
    case ImageContainer::webp: readWebp(bytes, info); break;
    case ImageContainer::tiff: {
        // A TIFF file is its own EXIF block. This call takes orientation and resolution, and the
        // second parse below takes the size and colour fields.
        takeExif(info, bytes, true);
        if (const std::optional<TiffFields> fields = readTiffFields(bytes)) {
            if (fields->width <= 0x7FFFFFFF && fields->height <= 0x7FFFFFFF)
                info.storedSize = QSize(int(fields->width), int(fields->height));
            info.bitsPerComponent = fields->bitsPerSample;
            // Photometric 0 and 1 are grey, 5 (separated) is taken as CMYK, and any other value,
            // or none, is RGB. Two or four samples per pixel are read as grey or colour plus
            // alpha.
            info.colorModel = fields->photometric == 0 || fields->photometric == 1 ? HeaderInfo::ColorModel::gray
                              : fields->photometric == 5                        ? HeaderInfo::ColorModel::cmyk
                                                                                : HeaderInfo::ColorModel::rgb;
            info.hasAlpha = fields->samplesPerPixel == 2 || fields->samplesPerPixel == 4;
        }
        break;
    }
    case ImageContainer::bmp: readBmp(bytes, info); break;
    case ImageContainer::gif: {
        ByteReader gif(bytes);
        gif.setLittleEndian(true);
        // The logical screen width and height, little-endian at offsets 6 and 8.
        info.storedSize = QSize(gif.u16(6).value_or(0), gif.u16(8).value_or(0));
        info.colorModel = HeaderInfo::ColorModel::rgb;
        info.bitsPerComponent = 8;
        break;
    }
    case ImageContainer::heic:
    case ImageContainer::unknown: break;
    }
    return info;
}

int exifOrientation(QByteArrayView tiff)
{
    const std::optional<TiffFields> fields = readTiffFields(tiff);
    // An unreadable block counts as upright.
    return fields ? fields->orientation : 1;
}

// Orientations 5 to 8 transpose the picture, so the stored width becomes the upright height.
bool swapsAxes(int orientation) { return orientation >= 5 && orientation <= 8; }

// Without a resolution, one pixel is one point. The resolution belongs to the stored axes, so for
// orientations 5 to 8 the two dpi values swap to match the upright axes. For example, 600 × 400
// upright at 300 dpi on both axes gives 144 × 96 points.
QSizeF pointSize(QSize uprightPixels, const std::optional<StoredResolution>& resolution, int orientation)
{
    if (!resolution)
        return QSizeF(uprightPixels);
    double dpiWidth = resolution->dpiX;
    double dpiHeight = resolution->dpiY;
    if (swapsAxes(orientation))
        std::swap(dpiWidth, dpiHeight);
    return QSizeF(uprightPixels.width() * 72.0 / dpiWidth, uprightPixels.height() * 72.0 / dpiHeight);
}

}  // namespace images
