/*
 * Turns the metadata exiv2 can read from an image's bytes into nested QVariantMap dictionaries
 * such as "{TIFF}", "{Exif}", "{GPS}", "{IPTC}", "{XMP}" and "{ExifAux}", plus a ProfileName and a
 * JPEG Comment. nativeAddLibraryMetadata chooses the path. For HEIC it takes the raw EXIF, XMP and
 * ICC blocks from heif::nativeMetadata and decodes them itself. For other containers, except GIF,
 * BMP and unknown ones, exiv2 opens the whole file. Each entry is converted by exifValue or
 * fromStd and placed through insertNested. nativeInitializeLibrary sets up the XMP parser once
 * with lockUnlock, and every read holds an XmpNamespaceScope for its whole length.
 */
#include "tools/images/module/ModuleParts.h"

#include "common/Numbers.h"
#include "tools/images/engine/HeifCodec.h"
#include "tools/images/engine/MetadataProperties.h"

#include <QColorSpace>

#include <map>
#include <mutex>
#include <set>

// exiv2 0.27 still names std::auto_ptr in its headers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

namespace images::metadata {

namespace {

// Binary values longer than this show as their size.
constexpr long maxListedValues = 64;

// A function-local static, so the mutex exists on the first callback whatever the order of static
// initialization.
std::mutex& xmpLock()
{
    static std::mutex lock;
    return lock;
}

// Callback handed to XmpParser::initialize: true locks and false unlocks the shared XMP mutex; the
// data pointer is unused.
void lockUnlock(void*, bool lock)
{
    if (lock)
        xmpLock().lock();
    else
        xmpLock().unlock();
}

// exiv2 keeps every XMP namespace an image declares in one table for the life of the process, and
// forgets the strings of one declared again, so a long session (or a fuzzer) would grow without end.
// One read at a time, and each read's namespaces are released when it ends.
class XmpNamespaceScope
{
public:
    // Holding readLock for the object's whole life makes reads run one at a time, so unregisterNs
    // in the destructor cannot drop namespaces another read is still using.
    XmpNamespaceScope() : m_guard(readLock()) {}
    // Runs on every exit from nativeAddLibraryMetadata, including after a caught exception,
    // because the scope object is declared before the try.
    ~XmpNamespaceScope() { Exiv2::XmpProperties::unregisterNs(); }
    XmpNamespaceScope(const XmpNamespaceScope&) = delete;
    XmpNamespaceScope& operator=(const XmpNamespaceScope&) = delete;

private:
    // Kept apart from xmpLock: the parser's callback locks xmpLock while this lock is already
    // held, and one non-recursive std::mutex for both would deadlock.
    static std::mutex& readLock()
    {
        static std::mutex lock;
        return lock;
    }
    std::lock_guard<std::mutex> m_guard;
};

// Every string exiv2 hands over passes through shortened before it enters the map.
QString fromStd(const std::string& text) { return shortened(QString::fromStdString(text)); }

bool isRational(Exiv2::TypeId type) { return type == Exiv2::unsignedRational || type == Exiv2::signedRational; }

bool isInteger(Exiv2::TypeId type)
{
    switch (type) {
    case Exiv2::unsignedByte:
    case Exiv2::unsignedShort:
    case Exiv2::unsignedLong:
    case Exiv2::signedByte:
    case Exiv2::signedShort:
    case Exiv2::signedLong:
    // undefined counts as an integer type, so a short opaque block lists its byte values, while
    // one over 64 bytes falls through to the byte count.
    case Exiv2::undefined: return true;
    default: return false;
    }
}

// A zero denominator yields 0.0 instead of an infinity or NaN: 72/1 gives 72.0, and 5/0 gives 0.0.
double rationalAt(const Exiv2::Value& value, long n)
{
    const Exiv2::Rational r = value.toRational(n);
    return r.second == 0 ? 0.0 : double(r.first) / double(r.second);
}

// Degrees, minutes and seconds as one decimal number, the way maps read a position.
bool isGpsCoordinate(const std::string& tag)
{
    return tag == "GPSLatitude" || tag == "GPSLongitude" || tag == "GPSDestLatitude" || tag == "GPSDestLongitude";
}

// Strings come out as text, rationals as doubles and integers as qlonglong. One value gives a
// scalar, up to 64 values give a list, and more give only "N bytes".
QVariant exifValue(const Exiv2::Exifdatum& datum)
{
    const Exiv2::Value& value = datum.value();
    const Exiv2::TypeId type = datum.typeId();
    const long count = datum.count();
    const std::string tag = datum.tagName();
    if (type == Exiv2::asciiString)
        return fromStd(datum.toString());
    if (type == Exiv2::comment)
        return fromStd(static_cast<const Exiv2::CommentValue&>(value).comment());
    if (isRational(type)) {
        // Example: 40/1, 26/1, 4632/100 gives 40 + 0.43333 + 0.01287 = 40.44620. The hemisphere
        // sits in a separate Ref tag and no sign is applied here.
        if (isGpsCoordinate(tag) && count == 3)
            return rationalAt(value, 0) + rationalAt(value, 1) / 60.0 + rationalAt(value, 2) / 3600.0;
        // Example: 14/1, 5/1, 3099/100 gives "14:05:30", because int() truncates 30.99.
        if (tag == "GPSTimeStamp" && count == 3)
            return numbers::format("%02d:%02d:%02d", int(rationalAt(value, 0)), int(rationalAt(value, 1)),
                                   int(rationalAt(value, 2)));
        if (count == 1)
            return rationalAt(value, 0);
        if (count <= maxListedValues) {
            QVariantList list;
            for (long i = 0; i < count; ++i)
                list.append(rationalAt(value, i));
            return list;
        }
    } else if (isInteger(type)) {
        if (count == 1)
            return qlonglong(value.toLong(0));
        if (count <= maxListedValues) {
            QVariantList list;
            for (long i = 0; i < count; ++i)
                list.append(qlonglong(value.toLong(i)));
            return list;
        }
    } else if (count <= maxListedValues) {
        return fromStd(datum.toString());
    }
    // Reached by any type whose count is over 64, for example a 200-entry integer array.
    return numbers::format("%ld bytes", long(datum.size()));
}

// Keys that only point at other structures or hold whole embedded blocks: not metadata a person reads.
bool isStructural(const std::string& group, const std::string& tag)
{
    // Matched on the tag name alone: group is ignored, so a StripOffsets in any group is skipped.
    static const std::set<std::string> skipped = {
        "ExifTag", "GPSTag", "InteroperabilityTag", "MakerNote", "InterColorProfile", "XMLPacket", "IPTCNAA",
        "ImageResources", "PrintImageMatching", "DNGPrivateData", "JPEGInterchangeFormat",
        "JPEGInterchangeFormatLength", "StripOffsets", "StripByteCounts", "TileOffsets", "TileByteCounts"};
    (void)group;
    return skipped.count(tag) > 0;
}

// The dictionary an EXIF group belongs in, or empty for groups not listed (thumbnails, sub-images).
QString exifDictionary(const std::string& group)
{
    if (group == "Image")
        return QStringLiteral("{TIFF}");
    if (group == "Photo")
        return QStringLiteral("{Exif}");
    if (group == "GPSInfo")
        return QStringLiteral("{GPS}");
    // "Image" was already matched exactly above, so this prefix test only catches numbered groups
    // such as "Image2". "Canon" falls through to "{MakerCanon}".
    if (group == "Iop" || group == "Thumbnail" || group.rfind("Image", 0) == 0 || group.rfind("SubImage", 0) == 0 ||
        group.rfind("SubThumb", 0) == 0 || group == "MpfInfo")
        return {};
    // A maker's own notes: "{MakerCanon}", "{MakerNikon3}" …
    return QStringLiteral("{Maker") + QString::fromStdString(group) + QStringLiteral("}");
}

QString exifName(const std::string& group, const std::string& tag)
{
    // Tags missing from this table keep exiv2's name unchanged.
    static const std::map<std::string, const char*> renamed = {
        {"FocalLengthIn35mmFilm", "FocalLenIn35mmFilm"},
        {"SubSecTime", "SubsecTime"},
        {"SubSecTimeOriginal", "SubsecTimeOriginal"},
        {"SubSecTimeDigitized", "SubsecTimeDigitized"},
    };
    // "GPSLatitude" becomes "Latitude". A bare "GPS" is only three characters long and is kept
    // whole.
    if (group == "GPSInfo" && tag.rfind("GPS", 0) == 0 && tag.size() > 3)
        return QString::fromStdString(tag.substr(3));
    const auto found = renamed.find(tag);
    return found != renamed.end() ? QString::fromLatin1(found->second) : QString::fromStdString(tag);
}

QString iptcName(const std::string& tag)
{
    static const std::map<std::string, const char*> renamed = {
        {"Byline", "By-line"},
        {"BylineTitle", "By-lineTitle"},
        {"Caption", "Caption/Abstract"},
        {"Copyright", "CopyrightNotice"},
        {"CountryName", "CountryPrimaryLocationName"},
        {"CountryCode", "CountryPrimaryLocationCode"},
        {"Writer", "Writer/Editor"},
    };
    const auto found = renamed.find(tag);
    return found != renamed.end() ? QString::fromLatin1(found->second) : QString::fromStdString(tag);
}
void addExif(QVariantMap& root, const Exiv2::ExifData& exif)
{
    for (const Exiv2::Exifdatum& datum : exif) {
        const std::string group = datum.groupName();
        const std::string tag = datum.tagName();
        const QString dictionary = exifDictionary(group);
        if (dictionary.isEmpty() || isStructural(group, tag))
            continue;
        insertNested(root, dictionary, exifName(group, tag), exifValue(datum));
    }
}

void addIptc(QVariantMap& root, const Exiv2::IptcData& iptc)
{
    for (const Exiv2::Iptcdatum& datum : iptc) {
        // Only the Application2 record is listed, and its RecordVersion entry is left out.
        if (datum.recordName() != "Application2" || datum.tagName() == "RecordVersion")
            continue;
        insertNested(root, QStringLiteral("{IPTC}"), iptcName(datum.tagName()), fromStd(datum.toString()));
    }
}

void addXmp(QVariantMap& root, const Exiv2::XmpData& xmp)
{
    for (const Exiv2::Xmpdatum& datum : xmp) {
        const std::string prefix = datum.groupName();
        const QString name = QString::fromStdString(datum.tagName());
        const QVariant value = fromStd(datum.toString());
        // The auxiliary camera namespace is the one XMP dictionary other programs list beside EXIF.
        if (prefix == "aux") {
            insertNested(root, QStringLiteral("{ExifAux}"), name, value);
            continue;
        }
        // The {XMP} map is copied out, changed and written back for every entry, because a nested
        // QVariantMap can only be edited as a copy. For example, dc:title lands under {XMP} → dc →
        // title.
        QVariantMap xmpMap = root.value(QStringLiteral("{XMP}")).toMap();
        insertNested(xmpMap, QString::fromStdString(prefix), name, value);
        root.insert(QStringLiteral("{XMP}"), xmpMap);
    }
}
void addProfileName(QVariantMap& root, const QByteArray& icc)
{
    if (icc.isEmpty())
        return;
    const QColorSpace space = QColorSpace::fromIccProfile(icc);
    // An ICC profile that does not parse, or has no description, leaves ProfileName out.
    const QString name = space.isValid() ? space.description() : QString();
    if (!name.isEmpty())
        root.insert(QStringLiteral("ProfileName"), shortened(name));
}

}  // namespace

// Everything exiv2 can tell; any exception it throws only leaves these dictionaries out.
void nativeAddLibraryMetadata(QVariantMap& root, const QByteArray& bytes, ImageContainer container)
{
    // Declared before the try, so the read lock and the namespace release cover the HEIC path, the
    // exiv2 path and thrown exceptions alike.
    const XmpNamespaceScope namespaces;
    try {
        if (container == ImageContainer::heic) {
            const heif::MetadataBlocks blocks = heif::nativeMetadata(bytes);
            if (!blocks.exif.isEmpty()) {
                Exiv2::ExifData exif;
                // nativeMetadata has already removed the offset prefix, so the buffer begins at
                // the TIFF header that ExifParser::decode reads.
                Exiv2::ExifParser::decode(exif, reinterpret_cast<const Exiv2::byte*>(blocks.exif.constData()),
                                          uint32_t(blocks.exif.size()));
                addExif(root, exif);
            }
            if (!blocks.xmp.isEmpty()) {
                Exiv2::XmpData xmp;
                // A non-zero return skips XMP but keeps the EXIF entries already added.
                if (Exiv2::XmpParser::decode(xmp, blocks.xmp.toStdString()) == 0)
                    addXmp(root, xmp);
            }
            addProfileName(root, blocks.icc);
            // HEIC never reaches ImageFactory, so exiv2 does not open that container.
            return;
        }
        if (container == ImageContainer::gif || container == ImageContainer::bmp ||
            container == ImageContainer::unknown)
            return;  // exiv2 reads no metadata from these
        const auto image =
            Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.constData()), long(bytes.size()));
        // A null image leaves root as it was.
        if (!image.get())
            return;
        image->readMetadata();
        addExif(root, image->exifData());
        addIptc(root, image->iptcData());
        addXmp(root, image->xmpData());
        if (container == ImageContainer::jpeg && !image->comment().empty())
            root.insert(QStringLiteral("Comment"), fromStd(image->comment()));
        // The profile pointer may be null or empty; both skip the name.
        if (const Exiv2::DataBuf* icc = image->iccProfile(); icc && icc->size_ > 0)
            addProfileName(root, QByteArray(reinterpret_cast<const char*>(icc->pData_), icc->size_));
    } catch (...) {
        // A corrupt block: what was read before it stays.
    }
}
void nativeInitializeLibrary()
{
    static std::once_flag once;
    // call_once makes repeated or concurrent calls harmless. Logging is muted and given no handler
    // before the parser starts.
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::LogMsg::setHandler(nullptr);
        Exiv2::XmpParser::initialize(lockUnlock, nullptr);
    });
}
}  // namespace images::metadata
