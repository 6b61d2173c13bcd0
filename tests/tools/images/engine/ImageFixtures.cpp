/*
 * Builds the inputs for the image engine tests: synthetic pictures, PNG and JPEG bytes written by
 * Qt, hand-assembled EXIF blocks, PNG chunks and bare PNG headers, plus wrappers that run exiftool
 * and ImageMagick's convert and read or write files. The byte builders compose. exifBlock produces
 * a TIFF-structured block, which withExif wraps into a JPEG APP1 segment and withPngChunk inserts
 * as an eXIf chunk, leaving the rest of the file's bytes in place. Helpers report failure only
 * through their return values.
 */
#include "ImageFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

#include <zlib.h>

namespace fixtures {

QImage pattern(int width, int height, bool withAlpha)
{
    // The alpha variant uses Format_ARGB32 so that the clear left half survives; the other variant
    // is fully opaque.
    QImage image(width, height, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha = withAlpha ? (x < width / 2 ? 0 : 255) : 255;
            // Each channel is a different linear mix of x and y masked to one byte, so
            // neighbouring pixels differ in every channel. For example, (1,0) gives 37,5,97 and
            // (0,1) gives 11,53,29.
            image.setPixel(x, y, qRgba((x * 37 + y * 11) & 0xFF, (x * 5 + y * 53) & 0xFF, (x * 97 + y * 29) & 0xFF, alpha));
        }
    }
    return image;
}

QByteArray encode(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    // The result of write is not checked, so a format Qt cannot write shows up later as bytes that
    // fail to decode in the test that uses them.
    writer.write(image);
    return bytes;
}

namespace {
QByteArray be32(std::uint32_t v)
{
    // Big-endian order, as PNG lengths, CRCs and IHDR sizes use.
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
}
}  // namespace

QByteArray png(const QImage& image) { return encode(image, "png", -1); }

QByteArray jpeg(const QImage& image, int quality) { return encode(image, "jpeg", quality); }

QImage decode(const QByteArray& bytes)
{
    // QBuffer takes a non-const QByteArray, so it reads from a copy and the caller's bytes stay
    // untouched.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // With auto-transform off, the pixels come back as stored and any EXIF orientation is ignored,
    // so tests compare raw stored pixels against the engine's upright result.
    reader.setAutoTransform(false);
    return reader.read();
}

QByteArray exifBlock(const ExifFields& fields)
{
    struct Entry {
        // Tag, type, count and value-or-offset, which make up one 12-byte IFD entry in the TIFF
        // layout.
        std::uint16_t tag, type;
        std::uint32_t count, value;
    };
    std::vector<Entry> entries;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> rationals;
    // put16 and put32 follow fields.littleEndian, so the same entries can be written as an "II" or
    // an "MM" TIFF.
    const auto put16 = [&](QByteArray& out, std::uint16_t v) {
        if (fields.littleEndian)
            out.append(char(v)).append(char(v >> 8));
        else
            out.append(char(v >> 8)).append(char(v));
    };
    const auto put32 = [&](QByteArray& out, std::uint32_t v) {
        if (fields.littleEndian)
            out.append(char(v)).append(char(v >> 8)).append(char(v >> 16)).append(char(v >> 24));
        else
            out.append(be32(v));
    };
    // Tag 0x0112 is the EXIF orientation, stored as a SHORT (type 3).
    if (fields.orientation)
        entries.push_back({0x0112, 3, 1, std::uint32_t(fields.orientation)});
    // The entry count has to be known before any rational is placed, because the rational values
    // sit after the IFD: an 8-byte header, a 2-byte entry count, 12 bytes per entry and a 4-byte
    // next-IFD offset. With orientation, both resolutions and a unit that is 8+2+48+4 = 62, so the
    // x rational sits at 62 and the y rational at 70.
    int count = int(entries.size()) + (fields.xResolution ? 1 : 0) + (fields.yResolution ? 1 : 0) +
                (fields.resolutionUnit ? 1 : 0);
    const std::uint32_t dataStart = 8 + 2 + std::uint32_t(count) * 12 + 4;
    if (fields.xResolution) {
        // A RATIONAL (type 5) takes eight bytes, too many for the entry's value field, so the
        // entry holds the offset of its numerator and denominator pair instead.
        entries.push_back({0x011A, 5, 1, dataStart + std::uint32_t(rationals.size()) * 8});
        rationals.push_back(*fields.xResolution);
    }
    if (fields.yResolution) {
        entries.push_back({0x011B, 5, 1, dataStart + std::uint32_t(rationals.size()) * 8});
        rationals.push_back(*fields.yResolution);
    }
    if (fields.resolutionUnit)
        entries.push_back({0x0128, 3, 1, std::uint32_t(fields.resolutionUnit)});
    QByteArray out = fields.littleEndian ? QByteArray("II", 2) : QByteArray("MM", 2);
    put16(out, 42);
    put32(out, 8);
    put16(out, std::uint16_t(entries.size()));
    for (const Entry& e : entries) {
        put16(out, e.tag);
        put16(out, e.type);
        put32(out, e.count);
        // A SHORT fills the first two bytes of the four-byte value field, padded with zeros, which
        // reads correctly in either byte order.
        if (e.type == 3) {
            put16(out, std::uint16_t(e.value));
            put16(out, 0);
        } else {
            put32(out, e.value);
        }
    }
    // A next-IFD offset of 0 ends the chain after this one IFD. The rationals then follow in the
    // order their offsets were assigned.
    put32(out, 0);
    for (const auto& [n, d] : rationals) {
        put32(out, n);
        put32(out, d);
    }
    return out;
}

QByteArray withExif(const QByteArray& jpeg, const QByteArray& tiff)
{
    // The "Exif\0\0" prefix marks the APP1 segment as EXIF.
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // A JPEG segment's length counts its own two length bytes but not the FF E1 marker.
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char(length >> 8)).append(char(length)).append(payload);
    // The segment goes right after the two-byte SOI marker, ahead of whatever segments Qt wrote.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray withPngChunk(const QByteArray& png, const QByteArray& type, const QByteArray& data)
{
    QByteArray chunk = be32(std::uint32_t(data.size())) + type + data;
    // The PNG CRC covers the type and the data but not the length, hence the skip of 4 bytes.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.constData() + 4), uInt(chunk.size() - 4));
    chunk += be32(std::uint32_t(crc));
    // The first occurrence of "IDAT" is taken as the chunk type. Stepping back 4 bytes lands on
    // that chunk's length field, so the new chunk goes in front of the whole IDAT chunk.
    const qsizetype idat = png.indexOf("IDAT") - 4;
    return png.left(idat) + chunk + png.mid(idat);
}

QByteArray pngHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    const auto chunk = [](const QByteArray& type, const QByteArray& data) {
        QByteArray c = be32(std::uint32_t(data.size())) + type + data;
        return c + be32(std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(c.constData() + 4), uInt(c.size() - 4))));
    };
    QByteArray ihdr = be32(width) + be32(height);
    // After width and height come bit depth 8 and colour type 6 (RGBA), then compression, filter
    // and interlace, all 0.
    ihdr.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));
    // The IDAT is empty, so the file carries no pixel data. A decoder has to judge the claimed
    // size from the header alone, which the decoder tests expect to give tooLarge.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", QByteArray()) + chunk("IEND", QByteArray());
}

bool haveExiftool() { return !QStandardPaths::findExecutable(QStringLiteral("exiftool")).isEmpty(); }

std::optional<QJsonObject> exiftoolRead(const QString& path, const QStringList& extraArgs)
{
    if (!haveExiftool())
        return std::nullopt;
    QProcess process;
    // -j asks for JSON output, -G1 for group names, -n for numeric values and -a for duplicate
    // tags. exiftool prints an array holding one object per file.
    process.start(QStringLiteral("exiftool"), QStringList{"-j", "-G1", "-n", "-a"} + extraArgs + QStringList{path});
    // The wait lasts at most a minute. Output that is empty or not JSON parses to an empty array
    // and gives nullopt.
    process.waitForFinished(60000);
    const QJsonArray array = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    if (array.isEmpty())
        return std::nullopt;
    return array.first().toObject();
}

bool exiftoolWrite(const QString& path, const QStringList& args)
{
    QProcess process;
    // -q given twice also silences warnings, and -overwrite_original edits the file in place
    // without keeping a backup.
    process.start(QStringLiteral("exiftool"), QStringList{"-q", "-q", "-overwrite_original"} + args + QStringList{path});
    process.waitForFinished(60000);
    // Success needs a normal exit with code 0, so a crash counts as failure.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool imagemagick(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral("convert"), args);
    process.waitForFinished(60000);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // The result of open is not checked, and the path is returned either way so that a call can
    // sit inside an expression, as the atomic-save test does.
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

}  // namespace fixtures
