#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

// Which files the image tools take, and what a file really holds.
namespace images {

// The container a file's bytes hold, told by its first bytes and never by its name.
enum class ImageContainer { unknown, jpeg, png, gif, webp, heic, tiff, bmp };

// The type test of a dropped file: whether its name's extension (any case) names an image type.
// Common extensions come from our own table; others are asked of the MIME database by extension.
bool isImageFileName(QStringView fileName);

// The container that a name's extension declares, or unknown.
ImageContainer containerForFileName(QStringView fileName);

// The Image Compressor takes only these three.
enum class CompressorKind { none, jpeg, png, heic };
CompressorKind compressorKindForFileName(QStringView fileName);

// The container of these bytes, judged by their magic numbers.
ImageContainer sniffContainer(QByteArrayView head);

// The usual extension for a container ("jpg", "png", "gif", "webp", "heic", "tif", "bmp").
QString canonicalExtension(ImageContainer container);
// A save dialog's filter for one container, such as "PNG image (*.png)".
QString nameFilter(ImageContainer container);
QString mimeType(ImageContainer container);

// The open dialog's filters: every image type of our table ("Images (*.jpg *.JPG …)"), or the
// compressor's three. Both cases are listed, as the dialog matches names as they are written.
QStringList imageOpenFilters();
QStringList compressorOpenFilters();

}  // namespace images
