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
    QByteArrayView identifier;  // an application extension's eleven-byte name
};
bool gifBlocks(QByteArrayView gif, const std::function<void(const GifBlock&)>& visit);

// The comment extensions of a GIF, joined from their sub-blocks.
QList<QByteArray> gifComments(QByteArrayView gif);

// A PNG chunk with its length and checksum around it.
QByteArray pngChunk(QByteArrayView type, QByteArrayView data);

}  // namespace images::walk
