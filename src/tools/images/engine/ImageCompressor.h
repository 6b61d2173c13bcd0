#pragma once

#include "tools/images/engine/ImageDecoder.h"
#include "tools/images/engine/ImageFileTypes.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// The Image Compressor: the file recompressed toward a byte budget of `quality` percent of its size.
namespace images {

inline constexpr double defaultCompressorQuality = 70;
// A slider value must rest this long before it is compressed.
inline constexpr int compressorDebounceMs = 150;
// The bisection's rounds; with whole-number qualities most rounds reuse an encoding already made.
inline constexpr int bisectionRounds = 20;

// One encoding of the picture at a quality of 1 to 100, or nothing when the encoder fails.
using QualityEncoder = std::function<std::optional<QByteArray>(int quality)>;

struct BisectionResult {
    std::optional<QByteArray> data;
    int encodes = 0;  // how many times the encoder really ran
    bool cancelled = false;
};

// Searches the compression factor from 0 to 1 by halving toward the budget (`budget` bytes or fewer).
// Each factor is used as the nearest whole-percent quality, and an encoding made once at a quality is
// reused. The encoding at the middle of the final bracket is the result; when it is above the budget,
// the encoding at the highest factor that fitted takes its place, and only when none fitted does the
// result stay above the budget. When the final encoding fails, the latest encoding that succeeded.
BisectionResult bisectToBudget(std::int64_t budget, const QualityEncoder& encode, const CancelCheck& cancelled = {});

// What the compressor starts from: the file's bytes, its kind (by name) and its upright picture.
struct CompressorSource {
    QByteArray bytes;
    CompressorKind kind = CompressorKind::none;
    QImage picture;
};

// The compressed bytes at a quality of 10 to 100 percent: at 100 the file itself; a PNG re-encoded as
// PNG; a JPEG or HEIC searched toward bytes × quality / 100 in its own format, upright, without
// orientation tag. Nothing when the encoder fails (or the work is cancelled).
BisectionResult compressImage(const CompressorSource& source, double quality, const CancelCheck& cancelled = {});

// (1 − compressed / original) × 100 truncated toward zero; 0 when either size is 0 or less.
std::int64_t savingsPercent(std::int64_t originalSize, std::int64_t compressedSize);
// The "Savings" value: "30%", or "--" while nothing is compressed.
QString savingsText(std::int64_t originalSize, std::int64_t compressedSize);
// The "Compressed Size" value: the size text, or "--" while nothing is compressed.
QString compressedSizeText(std::int64_t compressedSize);
// "70%": the slider's value as a whole number.
QString compressorQualityText(double quality);
// The note that replaces the slider for PNG sources.
QString pngCompressionNote();
// "photo_compressed.jpg": the source's own extension after "_compressed.".
QString compressorProposedName(QStringView sourceFileName);

}  // namespace images
