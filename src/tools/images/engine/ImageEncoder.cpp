/*
 * Turns pixels into PNG, JPEG, GIF or other Qt-written bytes. PNG, JPEG and the other formats go
 * through writeWithQt, which writes the picture as forOutput makes it and counts an empty result
 * as failure; JPEG first lays any transparency on white. GIF is built here with giflib. An exact
 * palette is tried first, and reducedPalette runs median cut and dithering only when the picture
 * holds too many distinct opaque colours. Clear pixels then point at one extra white entry, and
 * the table is padded to a power of two before the rows are written.
 */
#include "tools/images/engine/ImageEncoder.h"

#include "tools/images/engine/ImageLimits.h"
#include "tools/images/engine/RowCodecs.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>
#include <QPainter>

#include <gif_lib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

namespace images {

namespace {

// 72 dpi expressed per metre, as PNG, JPEG and BMP headers store it.
constexpr int dotsPerMeterAt72Dpi = 2835;

// Qt's PNG writer takes its compression as a percentage and hands zlib about a ninth of it; this one
// lands on the level the row writer uses, so every PNG the tools write is made alike.
constexpr int qtPngCompression = 37;
// With a compression of 37, 37 × 9 = 333, and both 333 / 100 and 333 / 91 give 3, so this compiles
// only while the row writer's level is 3; changing either constant means checking both divisions
// again.
static_assert(qtPngCompression * 9 / 100 == rows::pngCompressionLevel && qtPngCompression * 9 / 91 == rows::pngCompressionLevel);

// Shared by the Qt-based encoders. A quality or compression below 0 leaves the writer's own
// default. The bytes collect in memory through a QBuffer. A null picture, a buffer that will not
// open, a failed write or an empty result each give nothing rather than partial bytes.
std::optional<QByteArray> writeWithQt(const QImage& image, const char* format, int quality, int compression = -1)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (compression >= 0)
        writer.setCompression(compression);
    // The picture is written as forOutput makes it, so each file written here states 72 dpi
    // whatever the source stored.
    if (!writer.write(forOutput(image)) || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

}  // namespace

// Returns the picture as it is when both axes already hold 2835 dots per metre, and otherwise a
// copy with both set. 2835 per metre is 72.009 dpi, which snapped in the header reader turns back
// into 72.
QImage forOutput(const QImage& image)
{
    if (image.dotsPerMeterX() == dotsPerMeterAt72Dpi && image.dotsPerMeterY() == dotsPerMeterAt72Dpi)
        return image;
    QImage out = image;
    out.setDotsPerMeterX(dotsPerMeterAt72Dpi);
    out.setDotsPerMeterY(dotsPerMeterAt72Dpi);
    return out;
}

// NaN and the infinities are handled first, since clamp and lround give no usable answer for NaN.
// Positive infinity gives 100; negative infinity and NaN give 1, because NaN > 0 is false.
// Otherwise 0.5 gives 50, and 0.004 rounds to 0 and is lifted to 1.
int jpegQuality(double factor)
{
    if (!std::isfinite(factor))
        return factor > 0 ? 100 : 1;
    return int(std::clamp<long>(std::lround(std::clamp(factor, 0.0, 1.0) * 100.0), 1, 100));
}

// A picture without an alpha channel comes back as it is. Otherwise the copy is RGB32 filled white
// and carries the source's colour space and resolution. The source is painted over it with
// source-over blending, so half-clear pixels blend toward white. A null copy (the allocation
// failed) makes the later write give nothing.
QImage flattenedOnWhite(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    if (flat.isNull())
        return {};
    flat.fill(Qt::white);
    flat.setColorSpace(image.colorSpace());
    flat.setDotsPerMeterX(image.dotsPerMeterX());
    flat.setDotsPerMeterY(image.dotsPerMeterY());
    QPainter painter(&flat);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

std::optional<QByteArray> encodePng(const QImage& image) { return writeWithQt(image, "png", -1, qtPngCompression); }

std::optional<QByteArray> encodeJpeg(const QImage& image, int quality)
{
    const QImage flat = flattenedOnWhite(image);
    // Quality is clamped again here, so a caller passing 0 or 150 still writes at 1 or 100.
    return writeWithQt(flat, "jpeg", std::clamp(quality, 1, 100));
}

std::optional<QByteArray> encodeWithQt(const QImage& image, const char* format) { return writeWithQt(image, format, -1); }

namespace {

// Below this alpha a pixel counts as clear in a GIF, which knows only clear or opaque.
constexpr int clearBelowAlpha = 128;

// What the palette builders hand to encodeGif: colours lists the entries in index order, and
// transparentIndex stays -1 until encodeGif appends the clear entry.
struct Palette {
    std::vector<GifColorType> colours;
    std::vector<GifPixelType> indices;  // one per pixel, row by row
    int transparentIndex = -1;
};

// The palette of a picture with few colours: exact, no colour changes.
std::optional<Palette> exactPalette(const QImage& argb, bool hasClear)
{
    // With clear pixels present, one slot is held back for the white transparent entry that
    // encodeGif appends, so the table never passes 256.
    const int limit = hasClear ? 255 : 256;
    Palette palette;
    // Clear pixels keep index 0 from this zero fill; encodeGif overwrites them once the
    // transparent index is known.
    palette.indices.resize(size_t(argb.width()) * size_t(argb.height()));
    std::unordered_map<QRgb, GifPixelType> index;
    size_t at = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x, ++at) {
            if (qAlpha(row[x]) < clearBelowAlpha)
                continue;  // filled in once the clear entry's place is known
            // Alpha is forced opaque so that pixels differing only in alpha share one entry.
            const QRgb colour = row[x] | 0xFF000000u;
            auto found = index.find(colour);
            if (found == index.end()) {
                // One colour past the limit abandons the exact palette, and encodeGif falls back
                // to reducedPalette.
                if (int(index.size()) >= limit)
                    return std::nullopt;
                found = index.emplace(colour, GifPixelType(index.size())).first;
                palette.colours.push_back(GifColorType{GifByteType(qRed(colour)), GifByteType(qGreen(colour)),
                                                       GifByteType(qBlue(colour))});
            }
            palette.indices[at] = found->second;
        }
    }
    return palette;
}

// The palette of a photo: median cut over a 5-bit-per-channel histogram of the opaque pixels, then
// each pixel mapped to its nearest entry with Floyd–Steinberg error diffusion, so gradients do not band.
struct HistogramBin {
    std::uint32_t index;  // r5 << 10 | g5 << 5 | b5
    std::uint64_t count;
    std::uint64_t red, green, blue;  // sums of the full 8-bit values
};

// Splits ranges of bins until there are colours boxes or no box has two bins left, then averages
// each box into one entry. All boxes are ranges of the same vector. Sorting one box's range
// reorders only that range, so the other boxes stay valid. The result can hold fewer entries than
// asked: pixels that fall into three bins yield three entries.
std::vector<GifColorType> medianCut(std::vector<HistogramBin> bins, int colours)
{
    struct Box {
        size_t begin, end;  // a range of `bins`
    };
    // Axis 0 is red (bits 10 to 14), 1 is green and 2 is blue, each a value from 0 to 31.
    const auto channel = [](const HistogramBin& bin, int axis) { return int(bin.index >> (10 - 5 * axis)) & 31; };
    std::vector<Box> boxes{{0, bins.size()}};
    // The widest channel of a box and its extent.
    const auto widest = [&](const Box& box) {
        int bestAxis = 0, bestRange = -1;
        for (int axis = 0; axis < 3; ++axis) {
            int low = 31, high = 0;
            for (size_t i = box.begin; i < box.end; ++i) {
                low = std::min(low, channel(bins[i], axis));
                high = std::max(high, channel(bins[i], axis));
            }
            if (high - low > bestRange) {
                bestRange = high - low;
                bestAxis = axis;
            }
        }
        return std::pair{bestAxis, bestRange};
    };
    while (int(boxes.size()) < colours) {
        // Split the box that spans the most, weighted by how many pixels it holds.
        size_t chosen = boxes.size();
        double bestScore = 0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            // A single bin cannot be split. Any box of two or more bins scores above 0, because
            // its bins differ in index and so in some channel, and reducedPalette has already
            // removed the empty bins.
            if (boxes[b].end - boxes[b].begin < 2)
                continue;
            std::uint64_t pixels = 0;
            for (size_t i = boxes[b].begin; i < boxes[b].end; ++i)
                pixels += bins[i].count;
            const double score = double(widest(boxes[b]).second) * std::sqrt(double(pixels));
            if (score > bestScore) {
                bestScore = score;
                chosen = b;
            }
        }
        // No box is left to split, so the palette stops with fewer boxes than asked.
        if (chosen == boxes.size())
            break;
        const Box box = boxes[chosen];
        const int axis = widest(box).first;
        std::sort(bins.begin() + std::ptrdiff_t(box.begin), bins.begin() + std::ptrdiff_t(box.end),
                  [&](const HistogramBin& a, const HistogramBin& b) { return channel(a, axis) < channel(b, axis); });
        std::uint64_t total = 0;
        for (size_t i = box.begin; i < box.end; ++i)
            total += bins[i].count;
        std::uint64_t running = 0;
        // The split falls at the first bin where the running count reaches half the box's pixels,
        // kept between begin + 1 and end - 1 so both halves keep a bin. For counts 1, 1, 10 the
        // running sums 1 and 2 never reach half of 12, and split ends at the last bin, giving
        // boxes of two bins and one.
        size_t split = box.begin + 1;
        for (size_t i = box.begin; i < box.end - 1; ++i) {
            running += bins[i].count;
            split = i + 1;
            if (running * 2 >= total)
                break;
        }
        boxes[chosen] = {box.begin, split};
        boxes.push_back({split, box.end});
    }
    std::vector<GifColorType> palette;
    for (const Box& box : boxes) {
        std::uint64_t count = 0, red = 0, green = 0, blue = 0;
        for (size_t i = box.begin; i < box.end; ++i) {
            count += bins[i].count;
            red += bins[i].red;
            green += bins[i].green;
            blue += bins[i].blue;
        }
        if (count == 0)
            continue;
        // Each entry is the pixel-weighted mean of the box's 8-bit sums, rounded to nearest by
        // adding half the count: a red sum of 301 over 4 pixels gives (301 + 2) / 4 = 75.
        palette.push_back(GifColorType{GifByteType((red + count / 2) / count), GifByteType((green + count / 2) / count),
                                       GifByteType((blue + count / 2) / count)});
    }
    return palette;
}

// Builds the photo palette in two passes. The first fills a histogram of the opaque pixels over
// 32768 cells of 5 bits per channel, which medianCut reduces. The second maps each opaque pixel to
// an entry with error diffusion. Clear pixels are skipped in both passes and keep index 0 for
// encodeGif to replace.
std::optional<Palette> reducedPalette(const QImage& argb, bool hasClear)
{
    std::vector<HistogramBin> histogram(32768);
    for (std::uint32_t i = 0; i < histogram.size(); ++i)
        histogram[i].index = i;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(row[x]) < clearBelowAlpha)
                continue;
            // The cell index matches HistogramBin::index, so position i holds cell i until the
            // empty bins are erased.
            HistogramBin& bin = histogram[size_t((qRed(row[x]) >> 3) << 10 | (qGreen(row[x]) >> 3) << 5 | (qBlue(row[x]) >> 3))];
            ++bin.count;
            bin.red += qRed(row[x]);
            bin.green += qGreen(row[x]);
            bin.blue += qBlue(row[x]);
        }
    }
    std::erase_if(histogram, [](const HistogramBin& bin) { return bin.count == 0; });
    Palette palette;
    palette.colours = medianCut(std::move(histogram), hasClear ? 255 : 256);
    // When no opaque pixel was counted, one black entry is added so nearestEntry always has an
    // entry to return.
    if (palette.colours.empty())
        palette.colours.push_back(GifColorType{0, 0, 0});
    // Nearest entries, found once per 5-bit colour cell as pixels need them.
    std::vector<int> nearest(32768, -1);
    // The answer is cached per 5-bit cell of the wanted colour, so every colour in a cell gets the
    // entry found for the first one asked. The distance weighs green most, then blue, then red (4,
    // 3, 2).
    const auto nearestEntry = [&](int r, int g, int b) {
        int& cached = nearest[size_t((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3))];
        if (cached < 0) {
            int best = 0;
            int bestDistance = INT_MAX;
            for (size_t i = 0; i < palette.colours.size(); ++i) {
                const int dr = palette.colours[i].Red - r, dg = palette.colours[i].Green - g, db = palette.colours[i].Blue - b;
                const int distance = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = int(i);
                }
            }
            cached = best;
        }
        return cached;
    };
    const int width = argb.width();
    palette.indices.resize(size_t(width) * size_t(argb.height()));
    // Errors carried to this row and the next, three channels a pixel, one pixel of margin each side.
    std::vector<int> current(size_t(width + 2) * 3, 0), next(size_t(width + 2) * 3, 0);
    size_t at = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        // next starts each row empty. After the swap below it becomes the following row's current,
        // so errors never reach more than one row down.
        std::fill(next.begin(), next.end(), 0);
        for (int x = 0; x < width; ++x, ++at) {
            // A clear pixel neither takes the error stored at its slot nor passes any on.
            if (qAlpha(row[x]) < clearBelowAlpha)
                continue;
            int wanted[3] = {qRed(row[x]), qGreen(row[x]), qBlue(row[x])};
            // Stored errors are 16 times their size, so dividing here applies the 7/16, 3/16, 5/16
            // and 1/16 shares, truncated toward zero. Pixel x sits at slot x + 1 because of the
            // left margin.
            for (int c = 0; c < 3; ++c)
                wanted[c] = std::clamp(wanted[c] + current[size_t(x + 1) * 3 + size_t(c)] / 16, 0, 255);
            const int entry = nearestEntry(wanted[0], wanted[1], wanted[2]);
            palette.indices[at] = GifPixelType(entry);
            const int got[3] = {palette.colours[size_t(entry)].Red, palette.colours[size_t(entry)].Green,
                                palette.colours[size_t(entry)].Blue};
            for (int c = 0; c < 3; ++c) {
                // The error is taken against the clamped wanted value. For wanted 100 and an entry
                // of 96 the error is 4. The right neighbour gets 28, which reads back as 28 / 16 =
                // 1, and the three pixels below get 12, 20 and 4.
                const int error = wanted[c] - got[c];
                current[size_t(x + 2) * 3 + size_t(c)] += error * 7;
                next[size_t(x) * 3 + size_t(c)] += error * 3;
                next[size_t(x + 1) * 3 + size_t(c)] += error * 5;
                next[size_t(x + 2) * 3 + size_t(c)] += error;
            }
        }
        std::swap(current, next);
    }
    return palette;
}

// giflib's output callback. UserData is the QByteArray handed to EGifOpen, and returning length
// reports every byte as written.
int writeToBytes(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

}  // namespace

std::optional<QByteArray> encodeGif(const QImage& image)
{
    // GIF stores width and height in 16 bits, so larger sides are refused.
    if (image.isNull() || image.width() > 65535 || image.height() > 65535)
        return std::nullopt;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull())
        return std::nullopt;
    bool hasClear = false;
    // The scan stops at the first clear pixel. The flag decides both the palette limit and whether
    // a transparent entry is added.
    for (int y = 0; y < argb.height() && !hasClear; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(row[x]) < clearBelowAlpha) {
                hasClear = true;
                break;
            }
        }
    }
    std::optional<Palette> palette = exactPalette(argb, hasClear);
    if (!palette)
        palette = reducedPalette(argb, hasClear);
    if (!palette)
        return std::nullopt;
    if (hasClear) {
        // The clear entry goes after the last colour. Its index is at most 255, because both
        // builders stop at 255 colours when hasClear is set.
        palette->transparentIndex = int(palette->colours.size());
        palette->colours.push_back(GifColorType{255, 255, 255});
        size_t at = 0;
        for (int y = 0; y < argb.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x, ++at) {
                if (qAlpha(row[x]) < clearBelowAlpha)
                    palette->indices[at] = GifPixelType(palette->transparentIndex);
            }
        }
    }
    // GIF colour tables come in powers of two.
    int tableSize = 2;
    // The table grows to the next power of two from 2 and is padded with black: 6 entries become
    // 8, and a single colour still gets a table of 2.
    while (tableSize < int(palette->colours.size()))
        tableSize *= 2;
    palette->colours.resize(size_t(tableSize), GifColorType{0, 0, 0});

    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeToBytes, &error);
    if (!gif)
        return std::nullopt;
    bool ok = true;
    ColorMapObject* map = GifMakeMapObject(tableSize, palette->colours.data());
    ok = map != nullptr;
    // GIF89a is needed for the graphics control extension that carries the transparent index.
    EGifSetGifVersion(gif, true);
    // Colour resolution 8, background index 0, and the padded table as the global map. The image
    // descriptor below passes no local map and no interlacing, so this table serves every row.
    ok = ok && EGifPutScreenDesc(gif, argb.width(), argb.height(), 8, 0, map) == GIF_OK;
    // Written only when there is a clear entry. TransparentColor names that entry, with no delay
    // and no disposal set.
    if (ok && palette->transparentIndex >= 0) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.UserInputFlag = false;
        control.DelayTime = 0;
        control.TransparentColor = palette->transparentIndex;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, argb.width(), argb.height(), false, nullptr) == GIF_OK;
    // Rows go out one at a time from the flat index array, stopping at the first failed line.
    for (int y = 0; ok && y < argb.height(); ++y)
        ok = EGifPutLine(gif, palette->indices.data() + size_t(y) * size_t(argb.width()), argb.width()) == GIF_OK;
    if (map)
        GifFreeMapObject(map);
    // The file is closed even after an earlier failure, which releases the giflib handle; a failed
    // close also counts as failure.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    if (!ok || out.isEmpty())
        return std::nullopt;
    return out;
}

}  // namespace images
