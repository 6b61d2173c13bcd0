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
// The text chunks in which some writers hide EXIF, IPTC and XMP: the metadata library reads those.
bool holdsLibraryMetadata(QByteArrayView keyword)
{
    return keyword.startsWith("Raw profile type") || keyword == "XML:com.adobe.xmp";
}

// The metadata library copies every text chunk whole, whatever it holds, so a comment of tens of
// megabytes would keep it busy for many seconds; it gets the file without the text it does not read
// (ours below shows that text, bounded) and without other bulky chunks, the colour profile and EXIF
// kept.
QByteArray pngForLibrary(const QByteArray& png)
{
    return walk::pngWithout(
        png,
        [](QByteArrayView type, QByteArrayView data) {
            if (walk::isPngTextChunk(type))
                return !holdsLibraryMetadata(data.first(std::max<qsizetype>(data.indexOf('\0'), 0)));
            return walk::isAncillaryPngChunk(type) && data.size() > walk::bulkyPngChunkBytes && type != "iCCP" &&
                   type != "eXIf";
        },
        walk::bulkyPngChunkBytes);
}

void addPngText(QVariantMap& root, const QByteArray& bytes)
{
    walk::pngChunks(bytes, [&](QByteArrayView type, QByteArrayView data) {
        const std::optional<walk::PngText> text = walk::pngText(type, data);
        if (!text || holdsLibraryMetadata(QByteArrayView(text->keyword.toLatin1())))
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
        functions->addLibraryMetadata(
            root, header.container == ImageContainer::png ? pngForLibrary(bytes) : bytes, header.container);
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
