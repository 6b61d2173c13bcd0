/*
 * Supplies the fixed texts the shared image-tool frame shows: per-tool specs, banner messages, a
 * file size text and the names proposed for saving. imageToolSpec looks up a static table by the
 * tool's enum value. The name helpers split off the last extension and pass the base name with a
 * tool's suffix to common::fittedFileName.
 */
#include "tools/images/engine/ImageToolFrame.h"

#include "common/FileNames.h"
#include "common/Numbers.h"
#include "tools/images/engine/ImageLimits.h"

namespace images {

const ImageToolSpec& imageToolSpec(ImageTool tool)
{
    // Rows are indexed by the enum's underlying value, so their order must follow ImageTool's
    // declaration, blackAndWhite first and watermark last; a new tool needs a row at its matching
    // position. The Format Converter, Image Compressor, Image Resizer and Strip EXIF rows carry an
    // empty suffix.
    static const ImageToolSpec specs[] = {
        {"Black & White", "circle.lefthalf.filled", true, "Select an image to convert to black & white", true,
         "Change Image", "_bw.png"},
        {"Crop Image", "crop", false, "Select an image to crop", false, "Select New Image", "_cropped.png"},
        {"Flip & Rotate", "arrow.left.and.right.and.arrow.up.and.down", false, "Select an image to flip or rotate", false,
         "Select New Image", "_edited.png"},
        {"Format Converter", "arrow.triangle.2.circlepath", true, "Select an image to convert", true, "Change", ""},
        {"Image Compressor", "arrow.down.right.and.arrow.up.left", true, "Select an image to compress", true,
         "Change Image", ""},
        {"Image Resizer", "photo.badge.arrow.down", true, "Select an image to resize", true, "Change Image", ""},
        {"Strip EXIF", "photo.badge.minus", false, "Select an image to view and strip EXIF metadata", false,
         "Select New Image", ""},
        {"Watermark", "textformat.alt", false, "Select an image to add a watermark", false, "Select New Image",
         "_watermarked.png"},
    };
    return specs[static_cast<int>(tool)];
}

QString unsupportedFileMessage() { return QStringLiteral("Unsupported file type. Please select an image file."); }

QString compressorUnsupportedMessage() { return QStringLiteral("Unsupported format. Please use JPEG, PNG, or HEIC."); }

QString tooLargeMessage()
{
    // Derived from maxPixelCount, so the message reads 100 megapixels and changes along with the
    // limit.
    return numbers::format("This image is too large to open. The limit is %lld megapixels.",
                           static_cast<long long>(maxPixelCount / 1'000'000));
}

QString dropHint() { return QStringLiteral("or drop image here"); }

QString selectImageTitle() { return QStringLiteral("Select Image"); }

QString fileSizeText(std::int64_t bytes)
{
    // Examples: 1023 gives "1023 B", 2048 gives "2 KB", 3040870 gives "2.9 MB"; the thresholds are
    // 1024 and 1024² bytes, and a negative count takes this bytes branch.
    if (bytes < 1024)
        return numbers::format("%lld B", static_cast<long long>(bytes));
    if (bytes < 1048576)
        return numbers::format("%.0f KB", double(bytes) / 1024.0);
    return numbers::format("%.1f MB", double(bytes) / 1048576.0);
}

namespace {

// Where the last extension's dot stands, or -1. A dot at the very start names a hidden file.
qsizetype extensionDot(QStringView fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // Example: "scan." has its dot at 4, giving base "scan" and an empty extension; ".bashrc" has
    // its only dot at 0, so the whole name is the base.
    return dot > 0 ? dot : -1;
}

}  // namespace

QString baseName(QStringView fileName)
{
    const qsizetype dot = extensionDot(fileName);
    return (dot < 0 ? fileName : fileName.left(dot)).toString();
}

QString lastExtension(QStringView fileName)
{
    const qsizetype dot = extensionDot(fileName);
    return dot < 0 ? QString() : fileName.mid(dot + 1).toString();
}

QString proposedName(QStringView fileName, QStringView suffix) { return common::fittedFileName(baseName(fileName), suffix); }

}  // namespace images
