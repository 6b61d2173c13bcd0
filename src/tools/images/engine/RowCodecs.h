#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <memory>
#include <optional>

// Pictures a row at a time: a JPEG decoded row by row from its bytes, PNG and JPEG written row by row.
// A conversion through them holds a few rows of pixels instead of the whole picture. Safe on any
// thread; each object is used by one thread. Nothing is printed, whatever the libraries meet.
namespace images::rows {

// How the samples of a row lie: 8 bits each, grey or red-green-blue.
enum class Layout { gray, rgb };
int samplesPerPixel(Layout layout);

// The compression level the PNG writers use: zlib's fast end keeps a photo's PNG within the time of
// the usual command-line converters, and with the adaptive row filters it is still smaller than
// what they write at their default level without filters.
inline constexpr int pngCompressionLevel = 3;

// A baseline or progressive JPEG holding grey or colour (YCbCr or RGB) samples. Anything else (CMYK,
// YCCK, a broken header) is not opened: `isOpen()` is false and the caller decodes it otherwise.
// The rows come out exactly as Qt's own JPEG reader decodes them.
class JpegRowReader {
public:
    // The bytes must outlive the reader.
    explicit JpegRowReader(QByteArrayView bytes);
    ~JpegRowReader();
    JpegRowReader(const JpegRowReader&) = delete;
    JpegRowReader& operator=(const JpegRowReader&) = delete;

    bool isOpen() const;
    int width() const;
    int height() const;
    Layout layout() const;
    // The embedded ICC profile, joined from its pieces; empty when there is none.
    const QByteArray& iccProfile() const;
    // Decodes the next row into `row` (width × samples bytes); false on damage past the header.
    bool readRow(std::uint8_t* row);
    // Ends the decode after the last row; false when the data after it is damaged.
    bool finish();

private:
    struct State;
    std::unique_ptr<State> m;
};

// What goes into a written file beside the pixels.
struct RowPicture {
    int width = 0;
    int height = 0;
    Layout layout = Layout::rgb;
    // The colour profile, as Qt writes it: its bytes and (PNG only) the name it goes by.
    QByteArray iccProfile;
    QByteArray iccName;
};

// A PNG written row by row into memory: no interlacing, 8 bits a sample, 72 dpi, the profile when
// given, the adaptive row filters and `pngCompressionLevel`.
class PngRowWriter {
public:
    explicit PngRowWriter(const RowPicture& picture);
    ~PngRowWriter();
    PngRowWriter(const PngRowWriter&) = delete;
    PngRowWriter& operator=(const PngRowWriter&) = delete;

    bool writeRow(const std::uint8_t* row);
    // The file once every row is in; nothing when any step failed.
    std::optional<QByteArray> finish();

private:
    struct State;
    std::unique_ptr<State> m;
};

// A JPEG written row by row into memory, with the settings of Qt's JPEG writer: baseline, 4:2:0 for
// colour, the JFIF header at 72 dpi and the profile (colour pictures only).
class JpegRowWriter {
public:
    JpegRowWriter(const RowPicture& picture, int quality);
    ~JpegRowWriter();
    JpegRowWriter(const JpegRowWriter&) = delete;
    JpegRowWriter& operator=(const JpegRowWriter&) = delete;

    bool writeRow(const std::uint8_t* row);
    std::optional<QByteArray> finish();

private:
    struct State;
    std::unique_ptr<State> m;
};

}  // namespace images::rows
