#include "tools/images/engine/MetadataStrip.h"

#include "tools/images/engine/ByteReader.h"
#include "tools/images/engine/ContainerWalk.h"
#include "tools/images/engine/HeifCodec.h"
#include "tools/images/engine/HeifStrip.h"
#include "tools/images/engine/ImageEncoder.h"
#include "tools/images/engine/ImageHeader.h"
#include "tools/images/engine/ImageToolFrame.h"
#include "tools/images/engine/TiffCodec.h"

namespace images::strip {

namespace {

// A re-encoded HEIC keeps this quality: close to the camera's own, so the copy looks the same.
constexpr int strippedHeicQuality = 90;

bool validOrientation(int orientation) { return orientation >= 2 && orientation <= 8; }

QByteArray bigEndian16(int value)
{
    const char bytes[2] = {char((value >> 8) & 0xFF), char(value & 0xFF)};
    return QByteArray(bytes, 2);
}

bool isApp(std::uint8_t marker) { return marker >= 0xE0 && marker <= 0xEF; }

// The JPEG segments that stay: JFIF's header, the ICC profile and Adobe's colour transform flag (which
// decoders need to read the colours right). Every other application block and every comment goes.
bool keepJpegSegment(std::uint8_t marker, QByteArrayView payload)
{
    if (marker == 0xFE)
        return false;
    if (!isApp(marker))
        return true;
    if (marker == 0xE0)
        return payload.startsWith(QByteArrayView("JFIF\0", 5));
    if (marker == 0xE2)
        return payload.startsWith(QByteArrayView("ICC_PROFILE\0", 12));
    if (marker == 0xEE)
        return payload.startsWith(QByteArrayView("Adobe", 5));
    return false;
}

}  // namespace

QByteArray orientationOnlyExif(int orientation)
{
    QByteArray tiff("MM\0\x2A\0\0\0\x08", 8);
    tiff += bigEndian16(1);                             // one entry
    tiff += bigEndian16(0x0112) + bigEndian16(3);       // Orientation, SHORT
    tiff += QByteArray("\0\0\0\x01", 4);                // one value
    tiff += bigEndian16(orientation) + QByteArray(2, '\0');
    tiff += QByteArray(4, '\0');                        // no next directory
    return tiff;
}

std::optional<QByteArray> stripJpeg(QByteArrayView jpeg, int orientation)
{
    ByteReader reader(jpeg);
    if (jpeg.size() < 4 || reader.u8(0) != 0xFF || reader.u8(1) != 0xD8)
        return std::nullopt;
    QByteArray out;
    out.reserve(jpeg.size());
    out.append("\xFF\xD8", 2);
    bool exifWritten = !validOrientation(orientation);
    const auto writeExif = [&] {
        if (exifWritten)
            return;
        const QByteArray payload = QByteArray("Exif\0\0", 6) + orientationOnlyExif(orientation);
        out.append("\xFF\xE1", 2).append(bigEndian16(int(payload.size()) + 2)).append(payload);
        exifWritten = true;
    };
    qsizetype at = 2;
    bool first = true;
    while (at < jpeg.size()) {
        if (reader.u8(at) != 0xFF)
            return std::nullopt;
        const auto marker = reader.u8(at + 1);
        if (!marker)
            return std::nullopt;
        if (*marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (*marker == 0xD9) {  // the end; anything after it (trailers of some cameras) is dropped
            writeExif();
            out.append("\xFF\xD9", 2);
            return out;
        }
        if (*marker == 0x01 || (*marker >= 0xD0 && *marker <= 0xD8))
            return std::nullopt;  // markers that cannot stand between segments
        const auto length = reader.u16(at + 2);
        if (!length || *length < 2 || at + 2 + *length > jpeg.size())
            return std::nullopt;
        const QByteArrayView payload = jpeg.sliced(at + 4, *length - 2);
        // The orientation goes right after JFIF's header, which must come first, or first of all.
        if (!(first && *marker == 0xE0 && keepJpegSegment(*marker, payload)))
            writeExif();
        first = false;
        if (keepJpegSegment(*marker, payload))
            out.append(jpeg.sliced(at, 2 + *length));
        at += 2 + *length;
        if (*marker != 0xDA)
            continue;
        // The compressed data of a scan runs to the next marker that is not a stuffed byte or a
        // restart; it is copied untouched.
        const qsizetype start = at;
        while (at + 1 < jpeg.size()) {
            if (static_cast<std::uint8_t>(jpeg[at]) != 0xFF) {
                ++at;
                continue;
            }
            const std::uint8_t next = static_cast<std::uint8_t>(jpeg[at + 1]);
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                at += 2;
                continue;
            }
            if (next == 0xFF) {
                ++at;
                continue;
            }
            break;
        }
        if (at + 1 >= jpeg.size()) {
            // A file cut short after its data: keep what there is, as any decoder would read it.
            out.append(jpeg.sliced(start));
            return out;
        }
        out.append(jpeg.sliced(start, at - start));
    }
    return std::nullopt;
}

std::optional<QByteArray> stripPng(QByteArrayView png, int orientation)
{
    if (sniffContainer(png) != ImageContainer::png)
        return std::nullopt;
    QByteArray out;
    out.reserve(png.size());
    out.append(png.first(8));
    bool exifWritten = !validOrientation(orientation);
    const bool complete = walk::pngChunks(png, [&](QByteArrayView type, QByteArrayView data) {
        // Text chunks carry captions, authors and whole EXIF or XMP packets; eXIf is EXIF; tIME the
        // moment of the last edit; caBX a signed record of who made the file.
        if (type == "tEXt" || type == "zTXt" || type == "iTXt" || type == "eXIf" || type == "tIME" || type == "caBX")
            return;
        if (!exifWritten && (type == "IDAT" || type == "IEND")) {
            out.append(walk::pngChunk("eXIf", orientationOnlyExif(orientation)));
            exifWritten = true;
        }
        out.append(walk::pngChunk(type, data));
    });
    if (!complete)
        return std::nullopt;
    return out;
}

std::optional<QByteArray> stripWebp(QByteArrayView webp, int orientation)
{
    if (sniffContainer(webp) != ImageContainer::webp)
        return std::nullopt;
    ByteReader reader(webp);
    reader.setLittleEndian(true);
    const std::uint32_t riffSize = reader.u32(4).value_or(0);
    const qsizetype end = std::min<qsizetype>(webp.size(), qsizetype(riffSize) + 8);
    QByteArray body;
    body.reserve(webp.size());
    qsizetype vp8xFlagsAt = -1;
    qsizetype at = 12;
    const auto appendChunk = [&](QByteArrayView type, QByteArrayView data) {
        const std::uint32_t length = std::uint32_t(data.size());
        body.append(type.data(), 4);
        body.append(char(length)).append(char(length >> 8)).append(char(length >> 16)).append(char(length >> 24));
        body.append(data.data(), data.size());
        if (length & 1)
            body.append('\0');
    };
    while (at + 8 <= end) {
        const QByteArrayView type = webp.sliced(at, 4);
        const std::uint32_t length = reader.u32(at + 4).value_or(0);
        if (length > std::uint32_t(end - at - 8))
            return std::nullopt;
        const QByteArrayView data = webp.sliced(at + 8, length);
        if (type == "VP8X") {
            if (length < 10)
                return std::nullopt;
            vp8xFlagsAt = body.size() + 8;
        }
        if (type != "EXIF" && type != "XMP ")
            appendChunk(type, data);
        at += 8 + qsizetype(length) + (length & 1);
    }
    if (body.isEmpty())
        return std::nullopt;
    if (vp8xFlagsAt >= 0) {
        // VP8X's flags announce which metadata chunks follow: EXIF 0x08, XMP 0x04.
        std::uint8_t flags = static_cast<std::uint8_t>(body[vp8xFlagsAt]) & ~std::uint8_t(0x0C);
        if (validOrientation(orientation)) {
            appendChunk("EXIF", orientationOnlyExif(orientation));
            flags |= 0x08;
        }
        body[vp8xFlagsAt] = char(flags);
    }
    QByteArray out("RIFF", 4);
    const std::uint32_t size = std::uint32_t(body.size() + 4);
    out.append(char(size)).append(char(size >> 8)).append(char(size >> 16)).append(char(size >> 24));
    out.append("WEBP", 4);
    out.append(body);
    return out;
}

std::optional<QByteArray> stripGif(QByteArrayView gif)
{
    if (sniffContainer(gif) != ImageContainer::gif)
        return std::nullopt;
    QByteArray out;
    out.reserve(gif.size());
    const bool complete = walk::gifBlocks(gif, [&](const walk::GifBlock& block) {
        bool keep = block.kind != walk::GifBlock::Kind::extension;
        if (!keep) {
            // Frame timing, disposal and transparency stay, and plain text, which is part of the picture;
            // of the application blocks only the looping count (and the ICC profile) stays; XMP, comments
            // and the rest go.
            keep = block.label == 0xF9 || block.label == 0x01 ||
                   (block.label == 0xFF && (block.identifier == "NETSCAPE2.0" || block.identifier == "ANIMEXTS1.0" ||
                                            block.identifier == "ICCRGBG1012"));
        }
        if (keep)
            out.append(gif.sliced(block.begin, block.end - block.begin));
    });
    if (!complete)
        return std::nullopt;
    return out;
}

namespace {

// The HEIF file without its metadata items, when libheif reads the result as the same picture with no
// EXIF or XMP left; otherwise nothing.
std::optional<QByteArray> heifWithoutMetadataItems(const QByteArray& bytes)
{
    std::optional<QByteArray> stripped = stripHeifMetadataItems(bytes);
    if (!stripped)
        return std::nullopt;
    const std::optional<QSize> size = heif::uprightSize(*stripped);
    const heif::MetadataBlocks left = heif::metadata(*stripped);
    if (!size || size != heif::uprightSize(bytes) || !left.exif.isEmpty() || !left.xmp.isEmpty())
        return std::nullopt;
    return stripped;
}

}  // namespace

QString strippedProposedName(QStringView sourceFileName, ImageContainer container)
{
    const QString own = lastExtension(sourceFileName);
    const QString extension =
        !own.isEmpty() && containerForFileName(sourceFileName) == container ? own : canonicalExtension(container);
    return proposedName(sourceFileName, QStringLiteral("_stripped.") + extension);
}

std::optional<StrippedCopy> stripMetadata(const QByteArray& bytes, QStringView sourceFileName, const CancelCheck& cancelled)
{
    const HeaderInfo header = readHeader(bytes);
    StrippedCopy copy;
    copy.container = header.container;
    std::optional<QByteArray> stripped;
    switch (header.container) {
    case ImageContainer::jpeg: stripped = stripJpeg(bytes, header.orientation); break;
    case ImageContainer::png: stripped = stripPng(bytes, header.orientation); break;
    case ImageContainer::webp: stripped = stripWebp(bytes, header.orientation); break;
    case ImageContainer::gif: stripped = stripGif(bytes); break;
    case ImageContainer::bmp: stripped = bytes; break;  // BMP has no place for metadata
    case ImageContainer::heic:
        // The metadata items taken out of the file, the coded picture untouched; written again only when
        // the file's structure does not allow that.
        if ((stripped = heifWithoutMetadataItems(bytes)))
            break;
        [[fallthrough]];
    case ImageContainer::tiff:
    case ImageContainer::unknown: {
        // Pixels decoded upright (the orientation applied) and written again without metadata.
        DecodeOptions options;
        options.cancelled = cancelled;
        const DecodedImage decoded = decodeBytes(bytes, options);
        if (!decoded.ok())
            return std::nullopt;
        copy.reencoded = true;
        if (header.container == ImageContainer::heic) {
            stripped = heif::encode(decoded.image, strippedHeicQuality);
        } else if (header.container == ImageContainer::tiff) {
            // Qt writes TIFF uncompressed; the copy takes the source's compression again.
            stripped = encodeWithQt(decoded.image, "tiff");
            if (stripped)
                stripped = tiff::withCompressionOf(*stripped, bytes);
        } else {
            copy.container = ImageContainer::png;
            stripped = encodePng(decoded.image);
        }
        break;
    }
    }
    if (!stripped)
        return std::nullopt;
    copy.bytes = std::move(*stripped);
    copy.proposedName = strippedProposedName(sourceFileName, copy.container);
    return copy;
}

}  // namespace images::strip
