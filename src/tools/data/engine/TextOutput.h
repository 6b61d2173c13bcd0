#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

// Turning a converter's UTF-8 output into the UTF-16 text a screen shows, without holding more
// copies of a large output than needed.
namespace TextOutput {

struct Counted {
    QString text;
    qsizetype characters = 0;  // user-perceived characters (extended grapheme clusters)
};

// The user-perceived characters of a text, as unicode::graphemeCount counts them, quicker on ASCII.
qsizetype characterCount(QStringView text);

// Takes the bytes over and converts them from their end, giving back the memory of each converted
// stretch at once: the UTF-8 and the UTF-16 copy of a large output are never both held whole. The
// characters are counted on the way, a stretch at a time while it is still at hand.
Counted fromUtf8(QByteArray&& utf8);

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

}  // namespace TextOutput
