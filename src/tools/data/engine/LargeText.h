#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <optional>

// Converting a converter's large input to UTF-8 and its UTF-8 output to the UTF-16 text a screen
// shows: stretch by stretch on several threads, holding no more copies of the text than needed.
namespace LargeText {

// The text in UTF-8, or nothing when it holds a lone surrogate, which UTF-8 cannot carry (as
// json::toUtf8, on several threads for a large text).
std::optional<QByteArray> toUtf8(QStringView text);

struct Counted {
    QString text;
    qsizetype characters = 0;  // user-perceived characters (extended grapheme clusters)
};

// Takes the bytes over and converts them from their end, giving back the memory of each converted
// stretch at once: the UTF-8 and the UTF-16 copy of a large output are never both held whole. The
// characters are counted on the way, a stretch at a time while it is still at hand. A byte order mark
// is kept as a character. Bytes that are not UTF-8 throughout are decoded in one go, each malformed
// byte a replacement character as Qt makes it.
Counted fromUtf8(QByteArray&& utf8);

// The user-perceived characters of a text, as unicode::graphemeCount counts them, quicker on ASCII.
qsizetype characterCount(QStringView text);

// Collects UTF-8 pieces (each ending between characters) as one UTF-16 text, decoding each straight
// into the text's own growing buffer.
class Builder {
public:
    void append(QByteArrayView piece);
    QString take();

private:
    QString m_text;      // its size runs ahead of what is written, as room for the next piece
    qsizetype m_size = 0;
    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom};
};

}  // namespace LargeText
