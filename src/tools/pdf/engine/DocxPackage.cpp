/*
 * Writes an uncompressed ZIP archive and the three XML parts of a minimal word-processing package.
 * zipArchive appends each entry's local header, name and contents to the output while building the
 * matching central directory record, with that header's offset, in a separate buffer; after the
 * last entry the directory and the end record follow. docxDocumentXml strips characters XML cannot
 * carry, escapes markup and turns each line into a paragraph. docxPackage passes the three parts
 * to zipArchive and returns nothing when the archive cannot be built.
 */
#include "tools/pdf/engine/DocxPackage.h"

#include "common/Crc32.h"

#include <QtEndian>

#include <limits>
#include <span>

namespace pdf {

namespace {

void put16(QByteArray& out, quint16 value)
{
    char bytes[2];
    // Two bytes, low first: e.g. 20 becomes 0x14 0x00.
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

template <typename T>
bool fits(qsizetype value)
{
    // Negative values never fit; e.g. fits<quint16>(65535) is true and fits<quint16>(65536) is
    // false.
    return value >= 0 && quint64(value) <= std::numeric_limits<T>::max();
}

}  // namespace

std::optional<QByteArray> zipArchive(const QList<ZipEntry>& entries)
{
    // The end record stores the entry count in 16-bit fields, so more than 65535 entries give
    // nothing.
    if (!fits<quint16>(entries.size()))
        return std::nullopt;
    QByteArray out;
    QByteArray directory;
    for (const ZipEntry& entry : entries) {
        // QString is UTF-16; only unpaired surrogates have no UTF-8 form.
        for (qsizetype i = 0; i < entry.name.size(); ++i) {
            const QChar c = entry.name[i];
            // A high surrogate followed by a low one is a valid pair and both are stepped over;
            // any other surrogate has no UTF-8 form and fails the whole archive.
            if (c.isHighSurrogate() && i + 1 < entry.name.size() && entry.name[i + 1].isLowSurrogate())
                ++i;
            else if (c.isSurrogate())
                return std::nullopt;
        }
        const QByteArray name = entry.name.toUtf8();
        // Where this entry's local header starts; the directory record stores it so readers can
        // find the entry.
        const qsizetype offset = out.size();
        // Name length is a 16-bit field, and size and offset are 32-bit fields without ZIP64, so
        // larger values fail instead of wrapping.
        if (!fits<quint16>(name.size()) || !fits<quint32>(entry.contents.size()) || !fits<quint32>(offset))
            return std::nullopt;
        const std::uint32_t crc = crc32(std::span(reinterpret_cast<const std::uint8_t*>(entry.contents.constData()),
                                                  size_t(entry.contents.size())));
        const auto size = quint32(entry.contents.size());

        put32(out, 0x04034B50);
        put16(out, 20);  // version needed
        put16(out, 0);   // flags
        // Method 0 means stored, which is why the same size is written as both the compressed and
        // the uncompressed size.
        put16(out, 0);   // stored
        put16(out, 0);   // time
        put16(out, 0);   // date
        put32(out, crc);
        put32(out, size);
        put32(out, size);
        put16(out, quint16(name.size()));
        put16(out, 0);  // extra length
        out.append(name);
        out.append(entry.contents);

        put32(directory, 0x02014B50);
        put16(directory, 20);  // made by
        put16(directory, 20);  // needed
        // Flags, method, time and date are all zero, matching the local header.
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, crc);
        put32(directory, size);
        put32(directory, size);
        put16(directory, quint16(name.size()));
        put16(directory, 0);  // extra
        put16(directory, 0);  // comment
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        put32(directory, 0);  // external attributes
        put32(directory, quint32(offset));
        directory.append(name);
    }
    // The directory begins right after the last entry's contents; its size and offset must fit the
    // 32-bit end record fields.
    const qsizetype directoryOffset = out.size();
    if (!fits<quint32>(directoryOffset) || !fits<quint32>(directory.size()))
        return std::nullopt;
    out.append(directory);
    // End record: both disk numbers 0, the entry count on this disk and in total, the directory
    // size and offset, then a zero comment length.
    put32(out, 0x06054B50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, quint32(directory.size()));
    put32(out, quint32(directoryOffset));
    put16(out, 0);
    return out;
}

QByteArray docxContentTypes()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>\n"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>\n"
        "</Types>");
}

QByteArray docxRelationships()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/>\n"
        "</Relationships>");
}

QString withoutXmlForbiddenCharacters(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // A valid pair is copied whole; checking the pair first keeps its high half from being
        // dropped as a lone surrogate below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            kept.append(c);
            kept.append(text[++i]);
            continue;
        }
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        // Other C0 controls are dropped: e.g. "a", U+0001, "b" becomes "ab", while tab, LF and CR
        // stay.
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')
            continue;
        kept.append(c);
    }
    return kept;
}

QByteArray docxDocumentXml(QStringView text)
{
    QString escaped = withoutXmlForbiddenCharacters(text);
    // The ampersand is escaped first; done later, it would turn the "&" of "&lt;" into "&amp;lt;".
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    escaped.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    escaped.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    QByteArray xml = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">\n"
        "<w:body>");
    // Splitting the UTF-8 bytes on '\n' is exact, since that byte never occurs inside a multi-byte
    // UTF-8 sequence.
    const QByteArray utf8 = escaped.toUtf8();
    xml.reserve(xml.size() + utf8.size() + 64);
    // Every line, the empty ones included, is one paragraph: an empty text still gives one.
    qsizetype start = 0;
    // E.g. "a\n\nb" gives three paragraphs, "a", "" and "b"; a text ending in LF ends with an
    // empty paragraph.
    while (true) {
        const qsizetype end = utf8.indexOf('\n', start);
        // xml:space="preserve" keeps the leading and trailing spaces of each line.
        xml.append("<w:p><w:r><w:t xml:space=\"preserve\">");
        xml.append(QByteArrayView(utf8).sliced(start, (end < 0 ? utf8.size() : end) - start));
        xml.append("</w:t></w:r></w:p>");
        if (end < 0)
            break;
        start = end + 1;
    }
    xml.append("</w:body>\n</w:document>");
    return xml;
}

std::optional<QByteArray> docxPackage(QStringView text)
{
    // The parts go into the archive in this order, with the content types part first.
    return zipArchive({{QStringLiteral("[Content_Types].xml"), docxContentTypes()},
                       {QStringLiteral("_rels/.rels"), docxRelationships()},
                       {QStringLiteral("word/document.xml"), docxDocumentXml(text)}});
}

}  // namespace pdf
