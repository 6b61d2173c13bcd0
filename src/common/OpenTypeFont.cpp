/*
 * Builds a copy of a font in which character-joining substitutions are switched off and the family
 * is renamed, working directly on big-endian table bytes. withoutLigatures takes the font's tables
 * keyed by tag and rewrites the name table through renamedNameTable. It empties the joining
 * features of GSUB through gsubWithoutLigatures, then lays out a fresh sfnt file with its table
 * directory and checksums. Every read goes through the bounds-checked helpers, and any unreadable
 * structure makes a step return an empty array. The caller treats that as failure, or, for GSUB,
 * as a reason to drop the table.
 */
#include "common/OpenTypeFont.h"

#include <QHash>
#include <QtEndian>
#include <QList>
#include <QSet>

#include <algorithm>
#include <bit>
#include <optional>
#include <cstdint>

namespace OpenTypeFont {

namespace {

// Big-endian reads and writes that check their bounds; a read outside the data gives nothing.
std::optional<std::uint32_t> read(const QByteArray& data, qsizetype at, int bytes)
{
    // Written as at > size - bytes so that at + bytes cannot overflow; two bytes at 9 in a 10-byte
    // array fail.
    if (at < 0 || bytes > data.size() || at > data.size() - bytes)
        return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | std::uint8_t(data[at + i]);
    return value;
}
std::optional<std::uint32_t> u16(const QByteArray& data, qsizetype at) { return read(data, at, 2); }
std::optional<std::uint32_t> u32(const QByteArray& data, qsizetype at) { return read(data, at, 4); }

// Expects the whole range inside the array: callers write only where a read has just succeeded, or
// into room they resized for.
void put(QByteArray& data, qsizetype at, std::uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        data[at + i] = char(value & 0xFF);
}
void append(QByteArray& data, std::uint32_t value, int bytes)
{
    const qsizetype at = data.size();
    data.resize(at + bytes);
    put(data, at, value, bytes);
}

// Standard, contextual, discretionary and historical ligatures plus contextual alternates: the
// features this code switches off.
bool joinsCharacters(QByteArrayView tag)
{
    return tag == "liga" || tag == "clig" || tag == "dlig" || tag == "hlig" || tag == "calt";
}

// A feature table keeps its parameters; with no lookups it substitutes nothing.
bool emptyFeature(QByteArray& gsub, qsizetype feature)
{
    // In a Feature table the lookup index count follows the 16-bit parameters offset; a count of 0
    // leaves the old indexes in the bytes but unused.
    if (!u16(gsub, feature + 2))
        return false;
    put(gsub, feature + 2, 0, 2);
    return true;
}

}  // namespace

// Returns a patched copy, or an empty array when any structure it needs cannot be read.
QByteArray gsubWithoutLigatures(const QByteArray& gsub)
{
    // Edits go to a copy while every offset is read from the original, which keeps the same
    // layout.
    QByteArray out = gsub;
    const auto major = u16(gsub, 0), minor = u16(gsub, 2), featureList = u16(gsub, 6);
    // GSUB header: version at 0 and 2, FeatureList offset at 6; only major version 1 is handled.
    if (!major || *major != 1 || !minor || !featureList)
        return {};
    const auto featureCount = u16(gsub, *featureList);
    if (!featureCount)
        return {};
    QSet<std::uint32_t> joining;
    for (std::uint32_t i = 0; i < *featureCount; ++i) {
        // FeatureRecords are 6 bytes, a tag then an offset from the FeatureList; a successful
        // offset read also proves that the tag lies inside the data.
        const qsizetype record = *featureList + 2 + qsizetype(i) * 6;
        const auto offset = u16(gsub, record + 4);
        if (!offset)
            return {};
        if (!joinsCharacters(QByteArrayView(gsub).sliced(record, 4)))
            continue;
        if (!emptyFeature(out, *featureList + *offset))
            return {};
        // Kept by feature index, since variation records name features by index.
        joining.insert(i);
    }

    // A variable font may put other feature tables in place of these at some positions of its axes.
    if (*minor < 1)
        return out;
    // Version 1.1 adds a 32-bit FeatureVariations offset at 10; zero means the font has none.
    const auto variations = u32(gsub, 10);
    if (!variations)
        return {};
    if (*variations == 0)
        return out;
    // The record count follows two 16-bit version fields; each 8-byte record ends with a
    // substitution-table offset from the FeatureVariations start, zero when the record has none.
    const auto recordCount = u32(gsub, qsizetype(*variations) + 4);
    if (!recordCount)
        return {};
    for (std::uint32_t i = 0; i < *recordCount; ++i) {
        const auto substitutionOffset = u32(gsub, qsizetype(*variations) + 8 + qsizetype(i) * 8 + 4);
        if (!substitutionOffset)
            return {};
        if (*substitutionOffset == 0)
            continue;
        const qsizetype substitution = *variations + qsizetype(*substitutionOffset);
        // A substitution table holds its count after a 32-bit version, then 6-byte records: a
        // feature index and a 32-bit offset, from that table, to the alternate feature.
        const auto count = u16(gsub, substitution + 4);
        if (!count)
            return {};
        for (std::uint32_t j = 0; j < *count; ++j) {
            const qsizetype record = substitution + 6 + qsizetype(j) * 6;
            const auto featureIndex = u16(gsub, record), alternate = u32(gsub, record + 2);
            if (!featureIndex || !alternate)
                return {};
            // Alternates of emptied features are emptied too, so that no axis position brings a
            // joining feature back.
            if (joining.contains(*featureIndex) && !emptyFeature(out, substitution + qsizetype(*alternate)))
                return {};
        }
    }
    return out;
}

QByteArray renamedNameTable(const QByteArray& name, const QString& newFamily)
{
    // Name table header: format, record count, storage offset; only formats 0 and 1 are handled.
    const auto format = u16(name, 0), count = u16(name, 2), storage = u16(name, 4);
    if (!format || *format > 1 || !count || !storage)
        return {};
    // The 12-byte name records follow the header; format 1 then adds a language-tag count and
    // 4-byte tag records.
    const qsizetype recordsEnd = 6 + qsizetype(*count) * 12;
    std::uint32_t languageTags = 0;
    if (*format == 1) {
        const auto tags = u16(name, recordsEnd);
        if (!tags)
            return {};
        languageTags = *tags;
    }

    // A string lies at the storage offset plus its record's offset; one running past the table end
    // makes the whole rename fail.
    const auto stringAt = [&](std::uint32_t length, std::uint32_t offset) -> std::optional<QByteArray> {
        const qsizetype at = qsizetype(*storage) + offset;
        if (at + qsizetype(length) > name.size())
            return std::nullopt;
        return name.mid(at, length);
    };
    struct Record {
        std::uint32_t platform = 0;
        std::uint32_t nameId = 0;
        QByteArray bytes;
    };
    QList<Record> records;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        // Platform at 0, name ID at 6, length at 8, offset at 10; the encoding and language IDs at
        // 2 and 4 are copied later unchanged.
        const auto platform = u16(name, record), nameId = u16(name, record + 6), length = u16(name, record + 8),
                   offset = u16(name, record + 10);
        if (!platform || !nameId || !length || !offset)
            return {};
        const auto text = stringAt(*length, *offset);
        if (!text)
            return {};
        records.append({*platform, *nameId, *text});
    }

    // Names in Unicode (platforms 0 and 3) and in the old Macintosh encoding, whose names are ASCII.
    const auto decoded = [](const Record& record) -> std::optional<QString> {
        // Macintosh names are read byte for byte as Latin-1; Unicode and Windows names are
        // UTF-16BE, so an odd length is refused.
        if (record.platform == 1)
            return QString::fromLatin1(record.bytes);
        if ((record.platform != 0 && record.platform != 3) || record.bytes.size() % 2)
            return std::nullopt;
        QString text;
        for (qsizetype i = 0; i < record.bytes.size(); i += 2)
            text.append(QChar(char16_t(*u16(record.bytes, i))));
        return text;
    };
    // The family is the typographic family (name 16) where the face has one: the legacy family (name 1)
    // of a medium or light face carries its weight ("… Medium").
    QStringList families;
    for (const std::uint32_t familyId : {16u, 1u}) {
        for (const Record& record : records)
            if (const auto text = decoded(record); record.nameId == familyId && text && !text->isEmpty())
                families.append(*text);
        if (!families.isEmpty())
            break;
    }
    families.removeDuplicates();
    // A face names its family in a few languages at most; a table that claims thousands is not a font's.
    families = families.mid(0, 16);
    // Longest first, so "Foo Mono" is tried before "Foo" at each position.
    std::ranges::sort(families, [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QStringList compactFamilies;
    // The same names without spaces, for texts that drop them; the indexes line up with
    // `families`.
    for (const QString& family : families)
        compactFamilies.append(QString(family).remove(u' '));
    const QString newCompact = QString(newFamily).remove(u' ');
    const auto renamed = [&](const Record& record) {
        // The name IDs whose text is rewritten; every other record keeps its bytes as they are.
        static const QSet<std::uint32_t> familyNames = {1, 3, 4, 6, 16, 18, 21};
        auto text = decoded(record);
        if (!familyNames.contains(record.nameId) || !text)
            return record.bytes;
        // One pass, longest name first, so that a new name is never itself taken for an old one.
        QString result;
        // Example: family "Foo Mono", new family "Bar": "Foo Mono Bold" becomes "Bar Bold", and
        // "FooMono-Bold" matches the compact form and becomes "Bar-Bold".
        for (qsizetype at = 0; at < text->size();) {
            const auto matches = [&](const QString& name) { return !name.isEmpty() && QStringView(*text).sliced(at).startsWith(name); };
            bool replaced = false;
            for (qsizetype i = 0; i < families.size() && !replaced; ++i) {
                if (matches(families[i])) {
                    result += newFamily;
                    at += families[i].size();
                    replaced = true;
                } else if (matches(compactFamilies[i])) {
                    result += newCompact;
                    at += compactFamilies[i].size();
                    replaced = true;
                }
            }
            if (!replaced)
                result += text->at(at++);
        }
        // Encoded again the way it was decoded: Latin-1 for Macintosh records, UTF-16BE otherwise.
        if (record.platform == 1)
            return result.toLatin1();
        QByteArray out;
        for (const QChar c : result)
            append(out, c.unicode(), 2);
        return out;
    };

    // Strings are laid out anew, each distinct one once, since a new name may be longer than the old.
    QByteArray strings;
    QHash<QByteArray, qsizetype> placed;
    // Identical byte strings share one copy in storage; both the offset and the length must fit in
    // 16 bits.
    const auto place = [&](const QByteArray& bytes) -> std::optional<std::uint32_t> {
        auto found = placed.constFind(bytes);
        if (found == placed.constEnd()) {
            found = placed.insert(bytes, strings.size());
            strings.append(bytes);
        }
        if (*found > 0xFFFF || bytes.size() > 0xFFFF)
            return std::nullopt;
        return std::uint32_t(*found);
    };

    QByteArray head;
    append(head, *format, 2);
    append(head, *count, 2);
    // The storage offset is the size of the header, the records and the format-1 tag block, none
    // of which change size.
    const qsizetype headerSize = recordsEnd + (*format == 1 ? 2 + qsizetype(languageTags) * 4 : 0);
    if (headerSize > 0xFFFF)
        return {};
    append(head, std::uint32_t(headerSize), 2);
    for (qsizetype i = 0; i < records.size(); ++i) {
        const qsizetype record = 6 + i * 12;
        const QByteArray bytes = renamed(records[i]);
        const auto placedAt = place(bytes);
        if (!placedAt)
            return {};
        // The first 8 record bytes (platform, encoding, language and name IDs) are copied; the
        // length and offset are new.
        head.append(name.mid(record, 8));
        append(head, std::uint32_t(bytes.size()), 2);
        append(head, *placedAt, 2);
    }
    if (*format == 1) {
        append(head, languageTags, 2);
        // Language-tag strings are copied unchanged into the new storage, sharing space with equal
        // name strings.
        for (std::uint32_t i = 0; i < languageTags; ++i) {
            const qsizetype record = recordsEnd + 2 + qsizetype(i) * 4;
            const auto length = u16(name, record), offset = u16(name, record + 2);
            if (!length || !offset)
                return {};
            const auto text = stringAt(*length, *offset);
            if (!text)
                return {};
            const auto placedAt = place(*text);
            if (!placedAt)
                return {};
            append(head, *length, 2);
            append(head, *placedAt, 2);
        }
    }
    return head + strings;
}

// Tables must include cmap, name and a head of at least 12 bytes, since its check adjustment sits
// at 8; tags that are not 4 bytes and empty tables are dropped first.
QByteArray withoutLigatures(const QMap<QByteArray, QByteArray>& tables, const QString& newFamily)
{
    QMap<QByteArray, QByteArray> changed;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it)
        if (it.key().size() == 4 && !it.value().isEmpty())
            changed.insert(it.key(), it.value());
    if (!changed.contains("cmap") || changed.value("head").size() < 12 || !changed.contains("name"))
        return {};
    changed["name"] = renamedNameTable(changed["name"], newFamily);
    if (changed["name"].isEmpty())
        return {};
    // A substitution table that cannot be read is left out: without it nothing is joined either.
    if (changed.contains("GSUB")) {
        const QByteArray gsub = gsubWithoutLigatures(changed["GSUB"]);
        if (gsub.isEmpty())
            changed.remove("GSUB");
        else
            changed["GSUB"] = gsub;
    }
    // The check adjustment is zeroed before the head table's own checksum is taken, as the format
    // defines it.
    put(changed["head"], 8, 0, 4);

    // The sum of the data's big-endian 32-bit words, the last one padded with zeros.
    const auto checksum = [](const QByteArray& data) {
        std::uint32_t sum = 0;
        // Example: 5 bytes sum one full word plus the fifth byte shifted to the top, as if three
        // zero bytes followed.
        const qsizetype whole = data.size() / 4 * 4;
        for (qsizetype i = 0; i < whole; i += 4)
            sum += qFromBigEndian<std::uint32_t>(data.constData() + i);
        std::uint32_t last = 0;
        for (qsizetype i = whole; i < whole + 4; ++i)
            last = (last << 8) | (i < data.size() ? std::uint8_t(data[i]) : 0);
        return sum + (whole < data.size() ? last : 0);
    };

    // Table directory search fields: with 10 tables, entrySelector is 3, searchRange 8 × 16 = 128
    // and rangeShift 160 − 128 = 32.
    const auto tableCount = std::uint32_t(changed.size());
    const std::uint32_t entrySelector = std::bit_width(tableCount) - 1;
    const std::uint32_t searchRange = (1u << entrySelector) * 16;
    QByteArray font;
    // 'OTTO' marks CFF outlines, 0x00010000 TrueType ones.
    append(font, changed.contains("CFF ") || changed.contains("CFF2") ? 0x4F54544F : 0x00010000, 4);
    append(font, tableCount, 2);
    append(font, searchRange, 2);
    append(font, entrySelector, 2);
    append(font, tableCount * 16 - searchRange, 2);
    // Table data starts after the 12-byte header and one 16-byte directory entry per table; QMap
    // iterates tags in byte order, the sorted order the directory needs.
    qsizetype offset = font.size() + qsizetype(tableCount) * 16;
    QByteArray body;
    qsizetype head = 0;
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        if (it.key() == "head")
            head = offset + body.size();
        font.append(it.key());
        append(font, checksum(it.value()), 4);
        append(font, std::uint32_t(offset + body.size()), 4);
        // The recorded length excludes the zero padding that keeps every following table 4-byte
        // aligned.
        append(font, std::uint32_t(it.value().size()), 4);
        body.append(it.value());
        body.append((4 - body.size() % 4) % 4, '\0');
    }
    font.append(body);
    // The head table's check adjustment makes the whole file sum to the magic number.
    put(font, head + 8, 0xB1B0AFBA - checksum(font), 4);
    return font;
}

}  // namespace OpenTypeFont
