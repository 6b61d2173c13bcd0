#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// Walks the blocks of the containers whose metadata we read and remove ourselves. Every walker checks
// each length against the bytes left and stops at the first block that does not fit.
namespace images::walk {

// Each PNG chunk after the signature: its four-letter type and its data. Stops after IEND; answers
// whether the chunks ran cleanly to IEND.
bool pngChunks(QByteArrayView png, const std::function<void(QByteArrayView type, QByteArrayView data)>& visit);

// A chunk this large holds more than any caption; below it, leaving a chunk out is not worth a copy of
// the file.
inline constexpr qsizetype bulkyPngChunkBytes = 64 * 1024;

// The PNG without the chunks `drop` picks, when those hold at least `atLeast` bytes of data; otherwise the
// PNG itself, uncopied. A file that breaks off mid-chunk keeps its broken tail, so a reader judges it as
// it would have.
QByteArray pngWithout(const QByteArray& png, const std::function<bool(QByteArrayView type, QByteArrayView data)>& drop,
                      qsizetype atLeast);

// Whether a PNG chunk is ancillary: one a reader may skip without losing the picture.
inline bool isAncillaryPngChunk(QByteArrayView type) { return !type.isEmpty() && (type[0] & 0x20) != 0; }
inline bool isPngTextChunk(QByteArrayView type) { return type == "tEXt" || type == "zTXt" || type == "iTXt"; }

// The keyword and text of a PNG text chunk (tEXt, zTXt, iTXt); compressed text is inflated up to a
// bounded size. Nothing for a malformed chunk.
struct PngText {
    QString keyword;
    QString text;
};
std::optional<PngText> pngText(QByteArrayView type, QByteArrayView data);

// The blocks of a GIF in order: the header (signature, screen and global colours), each image (its
// descriptor, colours and compressed data), each extension and the trailer. Stops at the trailer or at
// the first block that does not fit; answers whether it reached the trailer.
struct GifBlock {
    enum class Kind { header, image, extension, trailer };
    Kind kind;
    qsizetype begin;
    qsizetype end;            // one past the block's last byte
    std::uint8_t label = 0;   // an extension's label (0xF9 timing, 0xFE comment, 0xFF application …)
    QByteArrayView identifier = {};  // an application extension's eleven-byte name
};
bool gifBlocks(QByteArrayView gif, const std::function<void(const GifBlock&)>& visit);

// The comment extensions of a GIF, joined from their sub-blocks.
QList<QByteArray> gifComments(QByteArrayView gif);

// A PNG chunk with its length and checksum around it.
QByteArray pngChunk(QByteArrayView type, QByteArrayView data);

}  // namespace images::walk
