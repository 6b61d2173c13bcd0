/*
 * Builds the DOCX package of any UTF-16 text and walks its ZIP structure by hand. It checks the
 * end-of-central-directory record, then each of the three central entries against its local
 * header, matching sizes, name lengths and CRC-32. The third entry's contents are parsed as XML.
 * The text of its t elements, joined by line feeds, must equal the input with XML-forbidden
 * characters removed.
 */
#include "tools/pdf/engine/DocxPackage.h"

#include "common/Crc32.h"

#include <QXmlStreamReader>
#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

quint32 read32(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }
quint16 read16(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

}  // namespace

// The DOCX package of any text (UTF-16): every header, offset, size and CRC reads back, and the
// document part is well-formed XML whose paragraphs hold the text's lines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    const std::optional<QByteArray> zip = pdf::docxPackage(text);
    check(zip.has_value());
    // The check assumes the archive has no comment, so the end record is the final 22 bytes.
    const qsizetype end = zip->size() - 22;
    // Offsets 8 and 10 of the end record hold the entry count on this disk and the total entry
    // count; both must be three.
    check(end > 0 && read32(*zip, end) == 0x06054B50 && read16(*zip, end + 8) == 3 && read16(*zip, end + 10) == 3);
    // Offset 16 is where the central directory starts and offset 12 is its size, so the directory
    // must end exactly where the end record begins.
    qsizetype central = read32(*zip, end + 16);
    check(central + qsizetype(read32(*zip, end + 12)) == end);
    QByteArray document;
    for (int entry = 0; entry < 3; ++entry) {
        check(read32(*zip, central) == 0x02014B50);
        // In a central header, offset 42 is the local header's position, 20 the compressed size
        // and 28 the name length; the local header repeats the size at 18 and the name length at
        // 26.
        const qsizetype local = read32(*zip, central + 42);
        const quint32 length = read32(*zip, central + 20);
        const quint16 nameLength = read16(*zip, central + 28);
        check(read32(*zip, local) == 0x04034B50 && read32(*zip, local + 18) == length && read16(*zip, local + 26) == nameLength);
        // Contents follow the 30-byte local header and the name; no extra field is expected there.
        const QByteArray contents = zip->mid(local + 30 + nameLength, length);
        const std::uint32_t crc = crc32(std::span(reinterpret_cast<const std::uint8_t*>(contents.constData()), size_t(contents.size())));
        // The CRC sits at offset 14 of the local header and offset 16 of the central header, and
        // both must match the CRC of the stored bytes.
        check(read32(*zip, local + 14) == crc && read32(*zip, central + 16) == crc);
        document = contents;
        // A central header is 46 bytes plus its name, with no extra field or comment expected, so
        // the walk must land exactly on the end record.
        central += 46 + nameLength;
    }
    check(central == end);

    QXmlStreamReader reader(document);
    QStringList lines;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("t"))
            lines.append(reader.readElementText());
    check(!reader.hasError());
    // XML reads a CR as a line end; here each one ends its paragraph on its own.
    QString expected = pdf::withoutXmlForbiddenCharacters(text);
    expected.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    check(lines.join(QLatin1Char('\n')) == expected);
    return 0;
}
