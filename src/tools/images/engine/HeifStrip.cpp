/*
 * Removes the Exif items, and the mime items whose content type is application/rdf+xml, from a
 * HEIF file while keeping the file's length and the position of every byte outside the meta box.
 * The top-level boxes and the single meta box's catalogue are parsed, and the metadata items are
 * picked from iinf. Their extents are read from iloc and checked to touch no kept item's bytes and
 * to lie in an mdat payload or the idat data. Then iinf, iloc, iref and ipma are rebuilt without
 * those items, a free box fills the room saved, and the metadata bytes are zeroed; any structure
 * not understood gives nothing.
 */
#include "tools/images/engine/HeifStrip.h"

#include "tools/images/engine/ByteReader.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace images::strip {

namespace {

// Boxes past this count in one container, or item extents past it in the catalogue, mean a file made
// to be slow, not a picture.
constexpr std::size_t maxBoxes = 100'000;
// The metadata items lie in one stretch each, or a few; more is not a camera's file, and each of them
// is checked against every extent kept.
constexpr std::size_t maxWipedExtents = 64;

// Positions are offsets into the whole file, so a box found inside another can be sliced or copied
// straight from the file's bytes.
struct Box {
    qsizetype begin = 0;    // the size field
    qsizetype payload = 0;  // after size, type (and large size, extended type)
    qsizetype end = 0;      // one past the last byte
    QByteArrayView type;
};

// The box at `at`, which must end by `limit`.
std::optional<Box> boxAt(QByteArrayView bytes, qsizetype at, qsizetype limit)
{
    const ByteReader reader(bytes);
    // Eight bytes of size and type must fit before the limit; that check is what lets the size be
    // read below without testing the optional.
    if (at < 0 || limit > bytes.size() || limit - at < 8)
        return std::nullopt;
    const std::uint32_t size32 = *reader.u32(at);
    std::uint64_t size = size32;
    qsizetype header = 8;
    // A size of 1 means a 64-bit size follows the type, making the header 16 bytes.
    if (size32 == 1) {
        const auto high = reader.u32(at + 8);
        const auto low = reader.u32(at + 12);
        if (!high || !low)
            return std::nullopt;
        size = std::uint64_t(*high) << 32 | *low;
        header = 16;
    } else if (size32 == 0) {
        size = std::uint64_t(limit - at);  // to the end of its container
    }
    Box box;
    box.begin = at;
    box.type = bytes.sliced(at + 4, 4);
    if (box.type == "uuid")
        header += 16;
    // A box must hold its own header and end by the limit. Example: at 100 with limit 120, a size
    // of 24 would end at 124 and is refused.
    if (size < std::uint64_t(header) || size > std::uint64_t(limit - at))
        return std::nullopt;
    box.payload = at + header;
    box.end = at + qsizetype(size);
    return box;
}

// The boxes that fill [from, to) exactly; nothing when one does not fit.
std::optional<std::vector<Box>> boxesIn(QByteArrayView bytes, qsizetype from, qsizetype to)
{
    std::vector<Box> boxes;
    // Every accepted box is at least 8 bytes, so each step moves forward and the loop ends. A
    // trailing piece too short for a box refuses the whole range.
    for (qsizetype at = from; at < to;) {
        const std::optional<Box> box = boxAt(bytes, at, to);
        if (!box || boxes.size() >= maxBoxes)
            return std::nullopt;
        boxes.push_back(*box);
        at = box->end;
    }
    return boxes;
}

// A number of 0, 4 or 8 bytes (iloc's sizes); 0 bytes read as 0.
std::optional<std::uint64_t> sized(const ByteReader& reader, qsizetype at, int width)
{
    // Any width other than 0, 4 or 8 gives nothing, so iloc fields of other sizes refuse the file.
    if (width == 0)
        return 0;
    if (width == 4) {
        const auto value = reader.u32(at);
        return value ? std::optional<std::uint64_t>(*value) : std::nullopt;
    }
    if (width == 8) {
        const auto high = reader.u32(at);
        const auto low = reader.u32(at + 4);
        if (!high || !low)
            return std::nullopt;
        return std::uint64_t(*high) << 32 | *low;
    }
    return std::nullopt;
}

// An item number of 2 or 4 bytes.
std::optional<std::uint32_t> itemId(const ByteReader& reader, qsizetype at, int width)
{
    if (width == 2) {
        const auto id = reader.u16(at);
        return id ? std::optional<std::uint32_t>(*id) : std::nullopt;
    }
    return reader.u32(at);
}

// A text ending in a zero byte (or at the end of its box).
QByteArrayView textAt(QByteArrayView bytes, qsizetype at, qsizetype end, qsizetype* after)
{
    // Example: for the bytes a, b, c, a zero byte, then d, the text is abc and after lands on d.
    // With no zero byte, the rest of the box is the text and after is its end.
    if (at >= end) {
        *after = end;
        return {};
    }
    const QByteArrayView rest = bytes.sliced(at, end - at);
    const qsizetype zero = rest.indexOf('\0');
    *after = zero < 0 ? end : at + zero + 1;
    return zero < 0 ? rest : rest.first(zero);
}

void put16(QByteArray& out, std::uint32_t value) { out.append(char(value >> 8)).append(char(value)); }
void put32(QByteArray& out, std::uint32_t value)
{
    out.append(char(value >> 24)).append(char(value >> 16)).append(char(value >> 8)).append(char(value));
}

// Always a compact header: a 32-bit size of 8 plus the payload, and only the type's first four
// bytes.
QByteArray box(QByteArrayView type, QByteArrayView payload)
{
    QByteArray out;
    put32(out, std::uint32_t(8 + payload.size()));
    out.append(type.data(), 4);
    out.append(payload.data(), payload.size());
    return out;
}

struct Extent {
    std::uint64_t offset = 0;  // in the file (construction 0) or in the idat data (construction 1)
    std::uint64_t length = 0;
};

struct Location {
    std::uint32_t item = 0;
    // 0 for bytes in the file, 1 for bytes in idat, other values as the file states; readLocations
    // sets -1 for data in another file.
    int construction = 0;
    std::vector<Extent> extents;
    // Kept so an unchanged entry can be copied byte for byte into the new iloc.
    qsizetype begin = 0, end = 0;  // the entry in the iloc box
};

struct ParsedLocations {
    QByteArray header;  // version, flags, the field sizes
    int itemIdWidth = 2;
    std::vector<Location> locations;
};

// One past an extent's last byte; an extent that would run past the largest offset runs to it.
std::uint64_t endOf(const Extent& e) { return e.length > UINT64_MAX - e.offset ? UINT64_MAX : e.offset + e.length; }

// Reads every entry of an iloc of version 0 to 2, resolving each extent to base plus offset and
// recording each entry's byte range. A read past the box, an unknown field width or an overflowing
// sum gives nothing.
std::optional<ParsedLocations> readLocations(QByteArrayView bytes, const Box& iloc)
{
    const ByteReader reader(bytes);
    const qsizetype p = iloc.payload;
    // The header needs version and flags (4 bytes), two size bytes and at least a 2-byte item
    // count.
    if (iloc.end - p < 8)
        return std::nullopt;
    const auto version = reader.u8(p);
    const auto sizes = reader.u8(p + 4);
    const auto moreSizes = reader.u8(p + 5);
    if (!version || !sizes || !moreSizes || *version > 2)
        return std::nullopt;
    // Each size is a nibble: a sizes byte of 0x44 means 4-byte offsets and 4-byte lengths. The
    // index size exists only from version 1.
    const int offsetSize = *sizes >> 4, lengthSize = *sizes & 15, baseSize = *moreSizes >> 4;
    const int indexSize = *version >= 1 ? (*moreSizes & 15) : 0;
    ParsedLocations parsed;
    parsed.itemIdWidth = *version < 2 ? 2 : 4;
    parsed.header = bytes.sliced(p, 6).toByteArray();
    qsizetype at = p + 6;
    const std::optional<std::uint32_t> items = itemId(reader, at, parsed.itemIdWidth);
    if (!items)
        return std::nullopt;
    at += parsed.itemIdWidth;
    // Fields of no bytes at all (sizes of 0) give extents that take no room in the box, so their
    // number is bounded here rather than by the box's size.
    std::size_t extents = 0;
    for (std::uint32_t i = 0; i < *items; ++i) {
        Location location;
        location.begin = at;
        const std::optional<std::uint32_t> id = itemId(reader, at, parsed.itemIdWidth);
        if (!id)
            return std::nullopt;
        location.item = *id;
        at += parsed.itemIdWidth;
        if (*version >= 1) {
            const auto method = reader.u16(at);
            if (!method)
                return std::nullopt;
            location.construction = *method & 15;
            at += 2;
        }
        const auto reference = reader.u16(at);
        const std::optional<std::uint64_t> base = sized(reader, at + 2, baseSize);
        if (!reference || !base)
            return std::nullopt;
        at += 2 + baseSize;
        const auto extentCount = reader.u16(at);
        if (!extentCount)
            return std::nullopt;
        at += 2;
        // Data in another file cannot be wiped here.
        if (*reference != 0 && location.construction == 0)
            location.construction = -1;
        extents += *extentCount;
        // The declared extents must fit in what is left of the box before any is read, and the
        // running total across all items is capped at maxBoxes.
        if (extents > maxBoxes || at + qsizetype(*extentCount) * (indexSize + offsetSize + lengthSize) > iloc.end)
            return std::nullopt;
        for (int e = 0; e < *extentCount; ++e) {
            if (indexSize > 0 && !sized(reader, at, indexSize))
                return std::nullopt;
            at += indexSize;
            const std::optional<std::uint64_t> offset = sized(reader, at, offsetSize);
            const std::optional<std::uint64_t> length = sized(reader, at + offsetSize, lengthSize);
            if (!offset || !length || *offset > UINT64_MAX - *base)
                return std::nullopt;
            at += offsetSize + lengthSize;
            location.extents.push_back({*base + *offset, *length});
        }
        if (at > iloc.end)
            return std::nullopt;
        location.end = at;
        parsed.locations.push_back(location);
    }
    return parsed;
}

// Ranges are half-open: [10, 20) and [20, 30) do not overlap. By this test a zero-length extent
// overlaps nothing, which is why a kept zero-length extent is checked separately.
bool overlaps(const Extent& a, const Extent& b) { return a.offset < endOf(b) && b.offset < endOf(a); }

}  // namespace

std::optional<QByteArray> stripHeifMetadataItems(QByteArrayView heif)
{
    const ByteReader reader(heif);
    const std::optional<std::vector<Box>> top = boxesIn(heif, 0, heif.size());
    // The file must split exactly into boxes, and the first of them must be ftyp.
    if (!top || top->empty() || top->front().type != "ftyp")
        return std::nullopt;
    const Box* meta = nullptr;
    for (const Box& b : *top) {
        if (b.type == "meta") {
            if (meta)
                return std::nullopt;  // one item catalogue only
            meta = &b;
        }
    }
    // meta is a full box, so four bytes of version and flags come before its children.
    if (!meta || meta->end - meta->payload < 4)
        return std::nullopt;
    const std::optional<std::vector<Box>> parts = boxesIn(heif, meta->payload + 4, meta->end);
    if (!parts)
        return std::nullopt;
    const Box *iinf = nullptr, *iloc = nullptr, *iref = nullptr, *iprp = nullptr, *idat = nullptr;
    for (const Box& b : *parts) {
        const Box** slot = b.type == "iinf" ? &iinf
                           : b.type == "iloc" ? &iloc
                           : b.type == "iref" ? &iref
                           : b.type == "iprp" ? &iprp
                           : b.type == "idat" ? &idat
                                              : nullptr;
        // A second box of any of these five types refuses the file, as does a missing iinf or
        // iloc; iref, iprp and idat are optional.
        if (slot) {
            if (*slot)
                return std::nullopt;
            *slot = &b;
        }
    }
    if (!iinf || !iloc)
        return std::nullopt;

    // The item information: which items are metadata.
    const auto infoVersion = reader.u8(iinf->payload);
    if (!infoVersion)
        return std::nullopt;
    // After version and flags, the entry count takes 2 bytes in version 0 and 4 otherwise, so the
    // entries start 6 or 8 bytes in.
    const qsizetype entriesAt = iinf->payload + (*infoVersion == 0 ? 6 : 8);
    if (entriesAt > iinf->end)
        return std::nullopt;
    const std::optional<std::vector<Box>> entries = boxesIn(heif, entriesAt, iinf->end);
    if (!entries)
        return std::nullopt;
    std::set<std::uint32_t> removed;
    QByteArray keptEntries;
    std::uint32_t keptCount = 0;
    for (const Box& entry : *entries) {
        bool metadata = false;
        const auto version = reader.u8(entry.payload);
        // Only infe entries of version 2 and up are examined; any other entry is kept as it is.
        if (entry.type == "infe" && version && *version >= 2) {
            const qsizetype idAt = entry.payload + 4;
            // The item number is 2 bytes in version 2 and 4 beyond, followed by a 2-byte
            // protection index and then the 4-byte item type.
            const qsizetype typeAt = idAt + (*version == 2 ? 2 : 4) + 2;
            const std::optional<std::uint32_t> id = itemId(reader, idAt, *version == 2 ? 2 : 4);
            if (!id || typeAt + 4 > entry.end)
                return std::nullopt;
            const QByteArrayView type = heif.sliced(typeAt, 4);
            qsizetype after = 0;
            // The name is skipped only to find the content type, which a mime item stores after
            // it.
            textAt(heif, typeAt + 4, entry.end, &after);  // the item's name
            const QByteArrayView contentType = type == "mime" ? textAt(heif, after, entry.end, &after) : QByteArrayView();
            metadata = type == "Exif" || (type == "mime" && contentType == "application/rdf+xml");
            if (metadata)
                removed.insert(*id);
        }
        // keptCount counts infe entries only, because that is the number written into the new
        // iinf.
        if (!metadata) {
            keptEntries.append(heif.sliced(entry.begin, entry.end - entry.begin));
            if (entry.type == "infe")
                ++keptCount;
        }
    }
    // With nothing to remove, the bytes come back unchanged before iloc is even read.
    if (removed.empty())
        return heif.toByteArray();

    // Where the metadata lies, and that no other item shares those bytes.
    const std::optional<ParsedLocations> locations = readLocations(heif, *iloc);
    if (!locations)
        return std::nullopt;
    std::vector<Extent> wipeInFile, wipeInData;
    std::vector<Extent> keptInFile, keptInData;
    QByteArray keptLocations;
    std::uint32_t keptLocationCount = 0;
    for (const Location& location : locations->locations) {
        const bool gone = removed.count(location.item) > 0;
        // Data in another file is not wiped; an item made of other items' data (construction 2), or
        // in a way not known here, may be made of the metadata's, which is to be wiped.
        if (location.construction > 1 || (gone && location.construction < 0))
            return std::nullopt;
        for (const Extent& extent : location.extents) {
            if (gone && extent.length == 0)
                return std::nullopt;  // "to the end": no bounds to wipe
            // Construction 1 goes to the idat lists and every other value to the file lists. Only
            // 0 and 1 are added, so a kept item's data in another file stays out of the checks.
            std::vector<Extent>& list = location.construction == 1 ? (gone ? wipeInData : keptInData)
                                                                    : (gone ? wipeInFile : keptInFile);
            if (location.construction == 0 || location.construction == 1)
                list.push_back(extent);
        }
        if (!gone) {
            keptLocations.append(heif.sliced(location.begin, location.end - location.begin));
            ++keptLocationCount;
        }
    }
    // Bounded because the check below compares every wiped extent with every kept one.
    if (wipeInFile.size() + wipeInData.size() > maxWipedExtents)
        return std::nullopt;
    const auto shared = [](const std::vector<Extent>& wiped, const std::vector<Extent>& kept) {
        for (const Extent& w : wiped)
            for (const Extent& k : kept)
                if (overlaps(w, k) || (k.length == 0 && endOf(w) > k.offset))
                    return true;
        return false;
    };
    if (shared(wipeInFile, keptInFile) || shared(wipeInData, keptInData))
        return std::nullopt;
    for (const Extent& extent : wipeInFile) {
        // Only bytes inside a media-data box are wiped.
        const bool inMediaData = std::any_of(top->begin(), top->end(), [&](const Box& b) {
            // Written so no sum can overflow: the extent's start must lie in an mdat's payload and
            // its length must fit in what remains of that box.
            return b.type == "mdat" && extent.offset >= std::uint64_t(b.payload) &&
                   extent.offset <= std::uint64_t(b.end) && extent.length <= std::uint64_t(b.end) - extent.offset;
        });
        if (!inMediaData)
            return std::nullopt;
    }
    const qsizetype dataSize = idat ? idat->end - idat->payload : 0;
    for (const Extent& extent : wipeInData) {
        // idat extents are relative to the idat payload and must fit inside it; zeroing them later
        // relies on this.
        if (!idat || extent.offset > std::uint64_t(dataSize) || extent.length > std::uint64_t(dataSize) - extent.offset)
            return std::nullopt;
    }

    // The new catalogue's boxes.
    QByteArray info = heif.sliced(iinf->payload, 4).toByteArray();
    // Version 0 counts entries in 16 bits, so more than 0xFFFF kept entries cannot be written.
    if (*infoVersion == 0) {
        if (keptCount > 0xFFFF)
            return std::nullopt;
        put16(info, keptCount);
    } else {
        put32(info, keptCount);
    }
    info.append(keptEntries);

    QByteArray locationPayload = locations->header;
    if (locations->itemIdWidth == 2)
        put16(locationPayload, keptLocationCount);
    else
        put32(locationPayload, keptLocationCount);
    locationPayload.append(keptLocations);

    const auto readId = [&](qsizetype at, int width) { return itemId(reader, at, width); };
    const auto putId = [](QByteArray& out, std::uint32_t id, int width) { width == 2 ? put16(out, id) : put32(out, id); };

    // References from or to the metadata go; a reference left with no target goes too.
    QByteArray references;
    if (iref) {
        const auto version = reader.u8(iref->payload);
        if (!version)
            return std::nullopt;
        const int width = *version == 0 ? 2 : 4;
        if (iref->payload + 4 > iref->end)
            return std::nullopt;
        const std::optional<std::vector<Box>> kinds = boxesIn(heif, iref->payload + 4, iref->end);
        if (!kinds)
            return std::nullopt;
        references = heif.sliced(iref->payload, 4).toByteArray();
        for (const Box& kind : *kinds) {
            const std::optional<std::uint32_t> from = readId(kind.payload, width);
            const auto count = reader.u16(kind.payload + width);
            // Each reference kind is a from item, a 16-bit count and that many targets, all of
            // which must fit in the kind's box.
            if (!from || !count || kind.payload + width + 2 + qsizetype(*count) * width > kind.end)
                return std::nullopt;
            if (removed.count(*from))
                continue;
            QByteArray targets;
            std::uint32_t kept = 0;
            for (int i = 0; i < *count; ++i) {
                const std::uint32_t to = readId(kind.payload + width + 2 + qsizetype(i) * width, width).value_or(0);
                if (removed.count(to))
                    continue;
                putId(targets, to, width);
                ++kept;
            }
            // A reference left with no targets is dropped rather than written with a count of 0.
            if (kept == 0)
                continue;
            QByteArray payload;
            putId(payload, *from, width);
            put16(payload, kept);
            payload.append(targets);
            references.append(box(kind.type, payload));
        }
    }

    // Property associations of the metadata items go.
    QByteArray properties;
    if (iprp) {
        const std::optional<std::vector<Box>> inside = boxesIn(heif, iprp->payload, iprp->end);
        if (!inside)
            return std::nullopt;
        for (const Box& part : *inside) {
            if (part.type != "ipma") {
                properties.append(heif.sliced(part.begin, part.end - part.begin));
                continue;
            }
            const auto version = reader.u8(part.payload);
            const auto flags = reader.u32(part.payload);
            const auto count = reader.u32(part.payload + 4);
            if (part.end - part.payload < 8 || !version || !flags || !count)
                return std::nullopt;
            // The u32 at the payload holds version and flags together. Bit 0 of the flags makes
            // each association 2 bytes instead of 1, and version 0 uses 2-byte item numbers.
            const int width = *version < 1 ? 2 : 4;
            const int associationSize = (*flags & 1) ? 2 : 1;
            QByteArray kept;
            std::uint32_t keptEntriesCount = 0;
            qsizetype at = part.payload + 8;
            for (std::uint32_t i = 0; i < *count; ++i) {
                const std::optional<std::uint32_t> id = readId(at, width);
                const auto associations = reader.u8(at + width);
                if (!id || !associations)
                    return std::nullopt;
                // Example: 2-byte item numbers and three 1-byte associations make an entry of 2 +
                // 1 + 3 = 6 bytes.
                const qsizetype entryEnd = at + width + 1 + qsizetype(*associations) * associationSize;
                if (entryEnd > part.end)
                    return std::nullopt;
                if (!removed.count(*id)) {
                    kept.append(heif.sliced(at, entryEnd - at));
                    ++keptEntriesCount;
                }
                at = entryEnd;
            }
            QByteArray payload = heif.sliced(part.payload, 4).toByteArray();
            put32(payload, keptEntriesCount);
            payload.append(kept);
            payload.append(heif.sliced(at, part.end - at));  // whatever followed the entries
            properties.append(box("ipma", payload));
        }
    }

    // The catalogue again, its parts in their order, and the room it no longer needs as free space.
    QByteArray catalogue = heif.sliced(meta->payload, 4).toByteArray();  // meta's version and flags
    // Children are written in their original order; any box other than the five named is copied
    // unchanged.
    for (const Box& part : *parts) {
        if (&part == iinf)
            catalogue.append(box("iinf", info));
        else if (&part == iloc)
            catalogue.append(box("iloc", locationPayload));
        else if (&part == iref)
            catalogue.append(box("iref", references));
        else if (&part == iprp)
            catalogue.append(box("iprp", properties));
        else if (&part == idat) {
            // The wiped idat ranges were checked to fit this payload, so the zeroing stays inside
            // the copy.
            QByteArray data = heif.sliced(idat->payload, dataSize).toByteArray();
            for (const Extent& extent : wipeInData)
                std::fill_n(data.begin() + qsizetype(extent.offset), qsizetype(extent.length), '\0');
            catalogue.append(box("idat", data));
        } else {
            catalogue.append(heif.sliced(part.begin, part.end - part.begin));
        }
    }
    // meta keeps its exact size, so no byte after it moves and every file offset in iloc, kept
    // items' included, stays true.
    const qsizetype metaSize = meta->end - meta->begin;
    // Room is the old size less the new 8-byte meta header and the new content, and the free box
    // needs 8 of it for its own header. Example: a 1000-byte meta with 900 bytes of new content
    // leaves 92, a free box of 92 bytes holding 84 zeros.
    const qsizetype room = metaSize - 8 - catalogue.size();
    if (room < 8)
        return std::nullopt;
    catalogue.append(box("free", QByteArray(room - 8, '\0')));

    QByteArray out;
    out.reserve(heif.size());
    out.append(heif.first(meta->begin));
    out.append(box("meta", catalogue));
    out.append(heif.sliced(meta->end));
    if (out.size() != heif.size())
        return std::nullopt;
    // Offsets are unchanged by the rewrite and were checked to lie in an mdat payload, so this
    // zeroes only the metadata's bytes there.
    for (const Extent& extent : wipeInFile)
        std::fill_n(out.begin() + qsizetype(extent.offset), qsizetype(extent.length), '\0');
    return out;
}

}  // namespace images::strip
