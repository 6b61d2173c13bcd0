/*
 * Bounds-checked walkers over PNG chunks and GIF blocks, and helpers built on them: pngWithout
 * rebuilds a PNG minus chosen chunks, pngText decodes text chunks with capped inflation,
 * gifComments gathers comment extensions and pngChunk assembles a chunk with its checksum. The
 * walkers call the visitor block by block as they go, so blocks before a break are still seen even
 * when the walk answers false.
 */
#include "tools/images/engine/ContainerWalk.h"

#include "tools/images/engine/ByteReader.h"

#include <QString>

#include <zlib.h>

namespace images::walk {

bool pngChunks(QByteArrayView png, const std::function<void(QByteArrayView, QByteArrayView)>& visit)
{
    ByteReader reader(png);
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = reader.u32(at).value_or(0);
        // Twelve bytes frame each chunk (length, type, checksum) and the data must fit in what
        // remains; an IHDR chunk at 8 with length 13 ends at 8 + 12 + 13 = 33.
        if (length > std::uint32_t(png.size() - at - 12))
            return false;
        const QByteArrayView type = png.sliced(at + 4, 4);
        visit(type, png.sliced(at + 8, length));
        if (type == "IEND")
            return true;
        at += 12 + qsizetype(length);
    }
    return false;
}

QByteArray pngWithout(const QByteArray& png, const std::function<bool(QByteArrayView, QByteArrayView)>& drop,
                      qsizetype atLeast)
{
    qsizetype droppedBytes = 0;
    pngChunks(png, [&](QByteArrayView type, QByteArrayView data) {
        if (drop(type, data))
            droppedBytes += data.size();
    });
    // Only data bytes count toward atLeast, not the twelve framing bytes; with atLeast at
    // bulkyPngChunkBytes, a picked 100 KiB text chunk is removed, while picking only a 10 KiB one
    // returns the PNG as it was.
    if (droppedBytes < atLeast || droppedBytes == 0)
        return png;
    QByteArray kept;
    kept.reserve(png.size() - droppedBytes);
    kept.append(png.first(std::min<qsizetype>(8, png.size())));
    qsizetype end = 8;
    const bool whole = pngChunks(png, [&](QByteArrayView type, QByteArrayView data) {
        // The views given to the visitor slice png itself, so four bytes before the type is the
        // chunk's length field and the whole chunk can be copied straight from the original
        // buffer.
        const char* chunk = type.data() - 4;  // its length, type, data and checksum
        end = (chunk - png.constData()) + 12 + data.size();
        if (!drop(type, data))
            kept.append(QByteArrayView(chunk, 12 + data.size()));
    });
    if (!whole)
        kept.append(QByteArrayView(png).sliced(end));
    return kept;
}

namespace {

// Text is shown, not kept: a few hundred kilobytes is more than any caption needs, and caps what a zip
// bomb or a comment of tens of megabytes in a text chunk can cost.
constexpr qsizetype maxInflatedText = 256 * 1024;

QByteArrayView bounded(QByteArrayView text) { return text.first(std::min(text.size(), maxInflatedText)); }

std::optional<QByteArray> inflateBounded(QByteArrayView compressed)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    // The output is preallocated at the cap and filled by a single Z_FINISH call, so inflation
    // never writes beyond maxInflatedText.
    QByteArray out(maxInflatedText, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = uInt(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = inflate(&stream, Z_FINISH);
    const qsizetype produced = qsizetype(stream.total_out);
    inflateEnd(&stream);
    // Z_BUF_ERROR comes back when the output fills before the stream ends or when the input runs
    // out; either way the text produced so far is kept.
    if (status != Z_STREAM_END && status != Z_BUF_ERROR && status != Z_OK)
        return std::nullopt;
    out.truncate(produced);
    return out;
}

}  // namespace

std::optional<PngText> pngText(QByteArrayView type, QByteArrayView data)
{
    const qsizetype nul = data.indexOf('\0');
    // A missing separator (-1) or an empty keyword (0) makes the chunk malformed.
    if (nul <= 0)
        return std::nullopt;
    PngText text;
    text.keyword = QString::fromLatin1(data.first(nul));
    QByteArrayView rest = data.sliced(nul + 1);
    if (type == "tEXt") {
        text.text = QString::fromLatin1(bounded(rest));
        return text;
    }
    if (type == "zTXt") {
        if (rest.isEmpty())
            return std::nullopt;
        // The byte after the keyword is the compression method, skipped here.
        const std::optional<QByteArray> inflated = inflateBounded(rest.sliced(1));
        if (!inflated)
            return std::nullopt;
        text.text = QString::fromLatin1(*inflated);
        return text;
    }
    if (type == "iTXt") {
        if (rest.size() < 2)
            return std::nullopt;
        const bool compressed = rest[0] != 0;
        // In iTXt the compression flag is followed by the compression method byte, so both go
        // before the two null-terminated fields.
        rest = rest.sliced(2);
        for (int skip = 0; skip < 2; ++skip) {  // the language tag and the translated keyword
            const qsizetype end = rest.indexOf('\0');
            if (end < 0)
                return std::nullopt;
            rest = rest.sliced(end + 1);
        }
        if (compressed) {
            const std::optional<QByteArray> inflated = inflateBounded(rest);
            if (!inflated)
                return std::nullopt;
            text.text = QString::fromUtf8(*inflated);
        } else {
            text.text = QString::fromUtf8(bounded(rest));
        }
        return text;
    }
    return std::nullopt;
}

namespace {

// The end of a run of sub-blocks (a length byte, that many bytes, until a zero length) starting at
// `from`, or -1 when it runs past the end.
qsizetype subBlocksEnd(QByteArrayView gif, qsizetype from)
{
    qsizetype i = from;
    while (i >= 0 && i < gif.size()) {
        const std::uint8_t length = static_cast<std::uint8_t>(gif[i]);
        if (length == 0)
            return i + 1;
        // Each step skips the length byte and its data: bytes 03 a b c 00 starting at i end at i +
        // 5.
        i += 1 + length;
    }
    return -1;
}

// Bit 7 marks a table and the low three bits give 2^(n+1) entries of three bytes: flags 0x87 give
// 768 bytes, 0x80 gives 6.
qsizetype colourTableSize(std::uint8_t flags) { return (flags & 0x80) ? 3 * (qsizetype(2) << (flags & 7)) : 0; }

}  // namespace

bool gifBlocks(QByteArrayView gif, const std::function<void(const GifBlock&)>& visit)
{
    if (gif.size() < 13)
        return false;
    // Six bytes of signature and seven of screen descriptor make 13; byte 10 holds the global
    // colour table flags.
    const qsizetype headerEnd = 13 + colourTableSize(static_cast<std::uint8_t>(gif[10]));
    if (headerEnd > gif.size())
        return false;
    visit({.kind = GifBlock::Kind::header, .begin = 0, .end = headerEnd});
    qsizetype at = headerEnd;
    while (at < gif.size()) {
        const std::uint8_t introducer = static_cast<std::uint8_t>(gif[at]);
        if (introducer == 0x3B) {
            visit({.kind = GifBlock::Kind::trailer, .begin = at, .end = at + 1});
            return true;
        }
        if (introducer == 0x2C) {
            if (at + 10 > gif.size())
                return false;
            // Descriptor, local colours, the code size byte, then the data's sub-blocks.
            const qsizetype data = at + 10 + colourTableSize(static_cast<std::uint8_t>(gif[at + 9])) + 1;
            const qsizetype end = data > gif.size() ? -1 : subBlocksEnd(gif, data);
            if (end < 0)
                return false;
            visit({.kind = GifBlock::Kind::image, .begin = at, .end = end});
            at = end;
            continue;
        }
        // Any introducer other than the trailer, an image or an extension ends the walk as broken.
        if (introducer != 0x21 || at + 2 > gif.size())
            return false;
        const qsizetype end = subBlocksEnd(gif, at + 2);
        if (end < 0)
            return false;
        const std::uint8_t label = static_cast<std::uint8_t>(gif[at + 1]);
        // An application extension names itself in an eleven-byte first sub-block, taken only when
        // that length byte is 11 and the block reaches that far.
        const bool named = label == 0xFF && at + 3 + 11 <= end && static_cast<std::uint8_t>(gif[at + 2]) == 11;
        visit({GifBlock::Kind::extension, at, end, label, named ? gif.sliced(at + 3, 11) : QByteArrayView()});
        at = end;
    }
    return false;
}

QList<QByteArray> gifComments(QByteArrayView gif)
{
    QList<QByteArray> comments;
    gifBlocks(gif, [&](const GifBlock& block) {
        if (block.kind != GifBlock::Kind::extension || block.label != 0xFE)
            return;
        QByteArray text;
        // Sub-blocks start after the introducer and label; their lengths need no check here
        // because gifBlocks already found that they end within the block.
        for (qsizetype i = block.begin + 2; i < block.end;) {
            const std::uint8_t length = static_cast<std::uint8_t>(gif[i]);
            if (length == 0)
                break;
            text.append(gif.sliced(i + 1, length));
            i += 1 + length;
        }
        comments.append(text);
    });
    return comments;
}

QByteArray pngChunk(QByteArrayView type, QByteArrayView data)
{
    QByteArray chunk;
    const std::uint32_t length = std::uint32_t(data.size());
    chunk.append(char(length >> 24)).append(char(length >> 16)).append(char(length >> 8)).append(char(length));
    chunk.append(type.data(), 4);
    chunk.append(data.data(), data.size());
    uLong crc = crc32(0, nullptr, 0);
    // The checksum covers the type and data but not the length field, and both length and checksum
    // are written big-endian.
    crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.constData() + 4), uInt(4 + data.size()));
    chunk.append(char(crc >> 24)).append(char(crc >> 16)).append(char(crc >> 8)).append(char(crc));
    return chunk;
}

}  // namespace images::walk
