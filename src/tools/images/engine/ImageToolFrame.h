#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// What every image tool shows and proposes, written once: the banner and alert texts, the size text
// and the names offered in the save dialog.
namespace images {

// The eight image tools, which share one frame.
enum class ImageTool { blackAndWhite, cropImage, flipRotate, formatConverter, imageCompressor, imageResizer, stripExif,
                       watermark };

// What the frame shows for one tool before and around its own work.
struct ImageToolSpec {
    const char* title;            // the header's title
    const char* symbol;           // the empty state's symbol
    bool symbolSecondary;         // secondary colour; otherwise the tertiary label colour
    const char* prompt;           // the empty state's prompt
    bool largeSelectButton;       // "Select Image" in the large control size
    const char* changeImageTitle; // the button that picks another image once one is shown
    const char* suffix;           // the proposed name's suffix, where it is fixed (else empty)
};
const ImageToolSpec& imageToolSpec(ImageTool tool);

// How long the unsupported-file banner stays; each rejection hides it after this long on its own.
inline constexpr int bannerLifetimeMs = 4000;

// The banner for a dropped file that is not an image.
QString unsupportedFileMessage();
// The Image Compressor's banner: it takes JPEG, PNG and HEIC only.
QString compressorUnsupportedMessage();
// The banner for a file past the decoding limit; it names the limit.
QString tooLargeMessage();
// The alert shown whenever an encode or a write fails.
// The hint under the empty state's button.
QString dropHint();
QString selectImageTitle();

// A byte count as "512 B", "2 KB" or "2.9 MB" (binary units, the number in the C locale).
QString fileSizeText(std::int64_t bytes);

// The file name without its last extension: "holiday.beach.jpeg" gives "holiday.beach", "scan" stays
// "scan". A leading dot starts a hidden file's name, not an extension.
QString baseName(QStringView fileName);
// The last extension without the dot, as written ("JPEG" stays upper case); empty when there is none.
QString lastExtension(QStringView fileName);
// The name proposed in the save dialog: the base name followed by the tool's suffix ("_bw.png").
QString proposedName(QStringView fileName, QStringView suffix);

}  // namespace images
