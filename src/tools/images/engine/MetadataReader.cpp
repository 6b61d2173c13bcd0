#include "tools/images/engine/MetadataReader.h"

#include "common/Numbers.h"
#include "tools/images/engine/ContainerWalk.h"
#include "tools/images/engine/HeifCodec.h"
#include "tools/images/engine/ImageHeader.h"

#include <QColorSpace>

#include <cmath>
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

// One value's text is shown on one row; a longer one (a whole embedded document) is cut here.
constexpr qsizetype maxValueLength = 2000;
// Binary values longer than this show as their size.
constexpr long maxListedValues = 64;

std::mutex& xmpLock()
{
    static std::mutex lock;
    return lock;
}

void lockUnlock(void*, bool lock)
{
    if (lock)
        xmpLock().lock();
    else
        xmpLock().unlock();
}

QString shortened(QString text)
{
    if (text.size() > maxValueLength)
        text = text.left(maxValueLength) + QStringLiteral("…");
    return text;
}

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
    case Exiv2::undefined: return true;
    default: return false;
    }
}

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
        if (isGpsCoordinate(tag) && count == 3)
            return rationalAt(value, 0) + rationalAt(value, 1) / 60.0 + rationalAt(value, 2) / 3600.0;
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
    return numbers::format("%ld bytes", long(datum.size()));
}

// Keys that only point at other structures or hold whole embedded blocks: not metadata a person reads.
bool isStructural(const std::string& group, const std::string& tag)
{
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
    if (group == "Iop" || group == "Thumbnail" || group.rfind("Image", 0) == 0 || group.rfind("SubImage", 0) == 0 ||
        group.rfind("SubThumb", 0) == 0 || group == "MpfInfo")
        return {};
    // A maker's own notes: "{MakerCanon}", "{MakerNikon3}" …
    return QStringLiteral("{Maker") + QString::fromStdString(group) + QStringLiteral("}");
}

QString exifName(const std::string& group, const std::string& tag)
{
    static const std::map<std::string, const char*> renamed = {
        {"FocalLengthIn35mmFilm", "FocalLenIn35mmFilm"},
        {"SubSecTime", "SubsecTime"},
        {"SubSecTimeOriginal", "SubsecTimeOriginal"},
        {"SubSecTimeDigitized", "SubsecTimeDigitized"},
    };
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

// Inserts a value; a key seen again (IPTC keywords repeat) collects its values into one list.
void insertValue(QVariantMap& map, const QString& key, const QVariant& value)
{
    auto found = map.find(key);
    if (found == map.end()) {
        map.insert(key, value);
        return;
    }
    QVariantList list = found->typeId() == QMetaType::QVariantList ? found->toList() : QVariantList{*found};
    list.append(value);
    *found = list;
}

void insertNested(QVariantMap& root, const QString& dictionary, const QString& key, const QVariant& value)
{
    QVariantMap inner = root.value(dictionary).toMap();
    insertValue(inner, key, value);
    root.insert(dictionary, inner);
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
        QVariantMap xmpMap = root.value(QStringLiteral("{XMP}")).toMap();
        insertNested(xmpMap, QString::fromStdString(prefix), name, value);
        root.insert(QStringLiteral("{XMP}"), xmpMap);
    }
}

// Figures of the picture itself, from our own header reader: no decoder runs (a damaged file can make a
// decoder's header read slow), and no pixel is decoded.
void addImageFigures(QVariantMap& root, const QByteArray& bytes, const HeaderInfo& header)
{
    QSize stored = header.storedSize;
    if (header.container == ImageContainer::heic) {
        if (const std::optional<QSize> size = heif::uprightSize(bytes))
            stored = *size;
    }
    if (stored.isValid() && !stored.isEmpty()) {
        root.insert(QStringLiteral("PixelWidth"), stored.width());
        root.insert(QStringLiteral("PixelHeight"), stored.height());
    }
    if (header.resolution) {
        root.insert(QStringLiteral("DPIWidth"), header.resolution->dpiX);
        root.insert(QStringLiteral("DPIHeight"), header.resolution->dpiY);
    }
    if (header.hasExif)
        root.insert(QStringLiteral("Orientation"), header.orientation);
    switch (header.colorModel) {
    case HeaderInfo::ColorModel::rgb: root.insert(QStringLiteral("ColorModel"), QStringLiteral("RGB")); break;
    case HeaderInfo::ColorModel::gray: root.insert(QStringLiteral("ColorModel"), QStringLiteral("Gray")); break;
    case HeaderInfo::ColorModel::cmyk: root.insert(QStringLiteral("ColorModel"), QStringLiteral("CMYK")); break;
    case HeaderInfo::ColorModel::unknown: return;
    }
    if (header.bitsPerComponent > 0)
        root.insert(QStringLiteral("Depth"), header.bitsPerComponent);
    root.insert(QStringLiteral("HasAlpha"), header.hasAlpha);
}

void addProfileName(QVariantMap& root, const QByteArray& icc)
{
    if (icc.isEmpty())
        return;
    const QColorSpace space = QColorSpace::fromIccProfile(icc);
    const QString name = space.isValid() ? space.description() : QString();
    if (!name.isEmpty())
        root.insert(QStringLiteral("ProfileName"), shortened(name));
}

void addPngText(QVariantMap& root, const QByteArray& bytes)
{
    walk::pngChunks(bytes, [&](QByteArrayView type, QByteArrayView data) {
        const std::optional<walk::PngText> text = walk::pngText(type, data);
        // exiv2 already read the EXIF, IPTC and XMP that some writers hide in text chunks.
        if (!text || text->keyword.startsWith(QLatin1String("Raw profile type")) ||
            text->keyword == QLatin1String("XML:com.adobe.xmp"))
            return;
        insertNested(root, QStringLiteral("{PNG}"), text->keyword, shortened(text->text));
    });
}

// Everything exiv2 can tell; any exception it throws only leaves these dictionaries out.
void addExiv2(QVariantMap& root, const QByteArray& bytes, const HeaderInfo& header)
{
    try {
        if (header.container == ImageContainer::heic) {
            const heif::MetadataBlocks blocks = heif::metadata(bytes);
            if (!blocks.exif.isEmpty()) {
                Exiv2::ExifData exif;
                Exiv2::ExifParser::decode(exif, reinterpret_cast<const Exiv2::byte*>(blocks.exif.constData()),
                                          uint32_t(blocks.exif.size()));
                addExif(root, exif);
            }
            if (!blocks.xmp.isEmpty()) {
                Exiv2::XmpData xmp;
                if (Exiv2::XmpParser::decode(xmp, blocks.xmp.toStdString()) == 0)
                    addXmp(root, xmp);
            }
            addProfileName(root, blocks.icc);
            return;
        }
        if (header.container == ImageContainer::gif || header.container == ImageContainer::bmp ||
            header.container == ImageContainer::unknown)
            return;  // exiv2 reads no metadata from these
        Exiv2::Image::AutoPtr image =
            Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.constData()), long(bytes.size()));
        if (!image.get())
            return;
        image->readMetadata();
        addExif(root, image->exifData());
        addIptc(root, image->iptcData());
        addXmp(root, image->xmpData());
        if (header.container == ImageContainer::jpeg && !image->comment().empty())
            root.insert(QStringLiteral("Comment"), fromStd(image->comment()));
        if (const Exiv2::DataBuf* icc = image->iccProfile(); icc && icc->size_ > 0)
            addProfileName(root, QByteArray(reinterpret_cast<const char*>(icc->pData_), icc->size_));
    } catch (...) {
        // A corrupt block: what was read before it stays.
    }
}

}  // namespace

void initializeLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::LogMsg::setHandler(nullptr);
        Exiv2::XmpParser::initialize(lockUnlock, nullptr);
    });
}

QVariantMap readProperties(const QByteArray& bytes)
{
    initializeLibrary();
    QVariantMap root;
    const HeaderInfo header = readHeader(bytes);
    addImageFigures(root, bytes, header);
    addExiv2(root, bytes, header);
    if (header.container == ImageContainer::png)
        addPngText(root, bytes);
    if (header.container == ImageContainer::gif) {
        for (const QByteArray& comment : walk::gifComments(bytes))
            insertValue(root, QStringLiteral("Comment"), shortened(QString::fromLatin1(comment)));
    }
    if (header.container == ImageContainer::heic && root.contains(QStringLiteral("PixelWidth"))) {
        root.insert(QStringLiteral("ColorModel"), QStringLiteral("RGB"));
        root.insert(QStringLiteral("Depth"), 8);
    }
    return root;
}

std::vector<Entry> readMetadata(const QByteArray& bytes)
{
    std::vector<Entry> entries;
    flattenProperties(readProperties(bytes), QString(), entries);
    sortEntries(entries);
    return entries;
}

}  // namespace images::metadata
