/*
 * Decides which files the image tools take and what their bytes hold. A name is judged by its last
 * extension, lower-cased and looked up in one table that also feeds the open dialog's filter.
 * Extensions not in the table fall back to the MIME database. Contents are judged separately by
 * sniffContainer from magic numbers. The per-container switches give each known container its
 * extension, save filter and MIME type, and give unknown empty strings.
 */
#include "tools/images/engine/ImageFileTypes.h"

#include "tools/images/engine/ImageToolFrame.h"

#include <QMimeDatabase>

#include <array>

namespace images {

namespace {

struct ExtensionEntry {
    const char16_t* extension;
    ImageContainer container;
};

// Extensions of image types, lower case. Those of the containers we know in depth come first; the rest
// are images too (the type test takes them) although only Qt's readers decide whether they open.
constexpr std::array extensionTable = {
    ExtensionEntry{u"jpg", ImageContainer::jpeg},   ExtensionEntry{u"jpeg", ImageContainer::jpeg},
    ExtensionEntry{u"jpe", ImageContainer::jpeg},   ExtensionEntry{u"jfif", ImageContainer::jpeg},
    ExtensionEntry{u"png", ImageContainer::png},    ExtensionEntry{u"gif", ImageContainer::gif},
    ExtensionEntry{u"webp", ImageContainer::webp},  ExtensionEntry{u"heic", ImageContainer::heic},
    ExtensionEntry{u"heif", ImageContainer::heic},  ExtensionEntry{u"hif", ImageContainer::heic},
    ExtensionEntry{u"tif", ImageContainer::tiff},   ExtensionEntry{u"tiff", ImageContainer::tiff},
    ExtensionEntry{u"bmp", ImageContainer::bmp},    ExtensionEntry{u"dib", ImageContainer::bmp},
    ExtensionEntry{u"ico", ImageContainer::unknown}, ExtensionEntry{u"icns", ImageContainer::unknown},
    ExtensionEntry{u"cur", ImageContainer::unknown}, ExtensionEntry{u"tga", ImageContainer::unknown},
    ExtensionEntry{u"svg", ImageContainer::unknown}, ExtensionEntry{u"avif", ImageContainer::unknown},
    ExtensionEntry{u"jp2", ImageContainer::unknown}, ExtensionEntry{u"psd", ImageContainer::unknown},
    ExtensionEntry{u"pbm", ImageContainer::unknown}, ExtensionEntry{u"pgm", ImageContainer::unknown},
    ExtensionEntry{u"ppm", ImageContainer::unknown}, ExtensionEntry{u"xbm", ImageContainer::unknown},
    ExtensionEntry{u"xpm", ImageContainer::unknown}, ExtensionEntry{u"dng", ImageContainer::unknown},
};

// Lower-cases the name's last extension and searches the table in order. A name without an
// extension, or one the table lacks, gives null; "PHOTO.JPEG" finds the jpeg entry.
const ExtensionEntry* findExtension(QStringView fileName)
{
    const QString extension = lastExtension(fileName).toLower();
    if (extension.isEmpty())
        return nullptr;
    for (const ExtensionEntry& entry : extensionTable) {
        if (extension == QStringView(entry.extension))
            return &entry;
    }
    return nullptr;
}

}  // namespace

bool isImageFileName(QStringView fileName)
{
    // A name without an extension is refused before any lookup.
    if (lastExtension(fileName).isEmpty())
        return false;
    if (findExtension(fileName))
        return true;
    // Built once on the first call and reused. MatchExtension judges by the name only, never by
    // the file's content.
    static const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(fileName.toString(), QMimeDatabase::MatchExtension);
    // Any type under image/ counts, including types the table lacks.
    return type.isValid() && type.name().startsWith(QLatin1String("image/"));
}

ImageContainer containerForFileName(QStringView fileName)
{
    const ExtensionEntry* entry = findExtension(fileName);
    // Extensions the table lists as unknown, such as svg, and names outside the table both give
    // unknown.
    return entry ? entry->container : ImageContainer::unknown;
}

CompressorKind compressorKindForFileName(QStringView fileName)
{
    const QString extension = lastExtension(fileName).toLower();
    if (extension == u"jpg" || extension == u"jpeg" || extension == u"jpe" || extension == u"jfif")
        return CompressorKind::jpeg;
    if (extension == u"png")
        return CompressorKind::png;
    // A .heif file is the wider family, not HEIC itself, so the compressor leaves it.
    if (extension == u"heic")
        return CompressorKind::heic;
    return CompressorKind::none;
}

ImageContainer sniffContainer(QByteArrayView head)
{
    // True when magic sits at offset at. A head too short to hold it gives false, so a short head
    // is never read past its end.
    const auto startsWith = [&](std::initializer_list<unsigned char> magic, qsizetype at = 0) {
        if (head.size() < at + qsizetype(magic.size()))
            return false;
        qsizetype i = at;
        for (unsigned char byte : magic) {
            if (static_cast<unsigned char>(head[i++]) != byte)
                return false;
        }
        return true;
    };
    // JPEG: the start-of-image marker plus the first byte of the next marker.
    if (startsWith({0xFF, 0xD8, 0xFF}))
        return ImageContainer::jpeg;
    if (startsWith({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}))
        return ImageContainer::png;
    if (startsWith({'G', 'I', 'F', '8', '7', 'a'}) || startsWith({'G', 'I', 'F', '8', '9', 'a'}))
        return ImageContainer::gif;
    if (startsWith({'R', 'I', 'F', 'F'}) && startsWith({'W', 'E', 'B', 'P'}, 8))
        return ImageContainer::webp;
    // TIFF in either byte order: II then 42 little-endian, or MM then 42 big-endian.
    if (startsWith({'I', 'I', 42, 0}) || startsWith({'M', 'M', 0, 42}))
        return ImageContainer::tiff;
    // BM alone is only two letters. The 26-byte minimum also means the head reaches past the width
    // and height fields that readBmp reads at offsets 18 and 22.
    if (startsWith({'B', 'M'}) && head.size() >= 26)
        return ImageContainer::bmp;
    // An ISO base media file: ftyp at offset 4, preceded by the box size.
    if (startsWith({'f', 't', 'y', 'p'}, 4)) {
        // The major brand, and the compatible brands after it, name the HEIF family members.
        static constexpr std::array brands = {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1"};
        // The big-endian box size and the bytes present together bound the brand search. Taking
        // the max with 12 keeps the major brand checked even when the size field is 0 or tiny. For
        // a size of 24, the brands at 8, 16 and 20 are compared, and 12 is skipped.
        const qsizetype boxSize = qsizetype((static_cast<unsigned char>(head[0]) << 24) |
                                            (static_cast<unsigned char>(head[1]) << 16) |
                                            (static_cast<unsigned char>(head[2]) << 8) |
                                            static_cast<unsigned char>(head[3]));
        const qsizetype end = std::min(head.size(), std::max<qsizetype>(boxSize, 12));
        for (qsizetype at = 8; at + 4 <= end; at += 4) {
            if (at == 12)
                continue;  // the minor version
            const QByteArrayView brand = head.sliced(at, 4);
            for (const char* known : brands) {
                if (brand == QByteArrayView(known, 4))
                    return ImageContainer::heic;
            }
        }
    }
    return ImageContainer::unknown;
}

// unknown leaves the switch and gives an empty string; the two functions below share this shape.
QString canonicalExtension(ImageContainer container)
{
    switch (container) {
    case ImageContainer::jpeg: return QStringLiteral("jpg");
    case ImageContainer::png: return QStringLiteral("png");
    case ImageContainer::gif: return QStringLiteral("gif");
    case ImageContainer::webp: return QStringLiteral("webp");
    case ImageContainer::heic: return QStringLiteral("heic");
    case ImageContainer::tiff: return QStringLiteral("tif");
    case ImageContainer::bmp: return QStringLiteral("bmp");
    case ImageContainer::unknown: break;
    }
    return {};
}

QString nameFilter(ImageContainer container)
{
    switch (container) {
    case ImageContainer::jpeg: return QStringLiteral("JPEG image (*.jpg *.jpeg)");
    case ImageContainer::png: return QStringLiteral("PNG image (*.png)");
    case ImageContainer::gif: return QStringLiteral("GIF image (*.gif)");
    case ImageContainer::webp: return QStringLiteral("WebP image (*.webp)");
    case ImageContainer::heic: return QStringLiteral("HEIC image (*.heic)");
    case ImageContainer::tiff: return QStringLiteral("TIFF image (*.tif *.tiff)");
    case ImageContainer::bmp: return QStringLiteral("BMP image (*.bmp)");
    case ImageContainer::unknown: break;
    }
    return {};
}

QString mimeType(ImageContainer container)
{
    switch (container) {
    case ImageContainer::jpeg: return QStringLiteral("image/jpeg");
    case ImageContainer::png: return QStringLiteral("image/png");
    case ImageContainer::gif: return QStringLiteral("image/gif");
    case ImageContainer::webp: return QStringLiteral("image/webp");
    case ImageContainer::heic: return QStringLiteral("image/heic");
    case ImageContainer::tiff: return QStringLiteral("image/tiff");
    case ImageContainer::bmp: return QStringLiteral("image/bmp");
    case ImageContainer::unknown: break;
    }
    return {};
}

namespace {

// Each extension appears in lower and upper case, so "jpg" gives "*.jpg *.JPG".
QString patternsFor(std::initializer_list<QStringView> extensions)
{
    QStringList patterns;
    for (QStringView extension : extensions)
        patterns << QStringLiteral("*.") + extension.toString() << QStringLiteral("*.") + extension.toString().toUpper();
    return patterns.join(u' ');
}

}  // namespace

// One filter covering every table entry in table order, including those whose container is
// unknown.
QStringList imageOpenFilters()
{
    QStringList patterns;
    for (const ExtensionEntry& entry : extensionTable)
        patterns << patternsFor({QStringView(entry.extension)});
    return {QStringLiteral("Images (") + patterns.join(u' ') + u')'};
}

// These six extensions are exactly the ones compressorKindForFileName accepts.
QStringList compressorOpenFilters()
{
    return {QStringLiteral("JPEG, PNG or HEIC image (") + patternsFor({u"jpg", u"jpeg", u"jpe", u"jfif", u"png", u"heic"}) +
            u')'};
}

}  // namespace images
