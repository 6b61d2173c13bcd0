#include "tools/images/engine/MetadataReader.h"

#include "tools/images/engine/ContainerWalk.h"
#include "tools/images/engine/HeifCodec.h"
#include "tools/images/engine/ImageHeader.h"
#include "tools/images/engine/ImagesModule.h"
#include "tools/images/engine/MetadataProperties.h"

namespace images::metadata {

namespace {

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
}  // namespace

void initializeLibrary()
{
    if (const module::Functions* functions = module::load())
        functions->initializeMetadataLibrary();
}

QVariantMap readProperties(const QByteArray& bytes)
{
    initializeLibrary();
    QVariantMap root;
    const HeaderInfo header = readHeader(bytes);
    addImageFigures(root, bytes, header);
    // Everything the metadata library can tell; any exception it throws only leaves its dictionaries out.
    if (const module::Functions* functions = module::load())
        functions->addLibraryMetadata(root, bytes, header.container);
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
