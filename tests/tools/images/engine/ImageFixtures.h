#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Small pictures and files made by the tests themselves.
namespace fixtures {

// A picture whose every pixel differs from its neighbours, so moves and crops show.
QImage pattern(int width, int height, bool withAlpha = false);
// The picture in a format Qt writes, at a quality (-1: the writer's default).
QByteArray encode(const QImage& image, const char* format, int quality = -1);
QByteArray png(const QImage& image);
QByteArray jpeg(const QImage& image, int quality = 95);
// The first image's pixels, decoded by Qt; empty when the bytes do not decode.
QImage decode(const QByteArray& bytes);

// A TIFF-structured EXIF block with an orientation (0 leaves it out) and, when given, a resolution.
struct ExifFields {
    int orientation = 0;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> xResolution;  // numerator, denominator
    std::optional<std::pair<std::uint32_t, std::uint32_t>> yResolution;
    int resolutionUnit = 0;  // 0 leaves it out
    bool littleEndian = false;
};
QByteArray exifBlock(const ExifFields& fields);
// The JPEG with an APP1 EXIF segment right after its start.
QByteArray withExif(const QByteArray& jpeg, const QByteArray& tiff);
// A PNG with a chunk inserted right before its first IDAT.
QByteArray withPngChunk(const QByteArray& png, const QByteArray& type, const QByteArray& data);
// Only a PNG signature and header claiming this size, plus an empty IDAT and IEND: a bomb's header.
QByteArray pngHeaderOnly(std::uint32_t width, std::uint32_t height);

// exiftool's reading of a file as one JSON object (-G1 group names, numbers as numbers), or nothing
// when exiftool is not installed.
bool haveExiftool();
std::optional<QJsonObject> exiftoolRead(const QString& path, const QStringList& extraArgs = {});
// Runs exiftool with arguments on a file, in place; answers whether it succeeded.
bool exiftoolWrite(const QString& path, const QStringList& args);
// Runs ImageMagick's convert; answers whether it succeeded.
bool imagemagick(const QStringList& args);

QString writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

}  // namespace fixtures
