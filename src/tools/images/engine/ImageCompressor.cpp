/*
 * Recompresses a picture toward a byte budget and formats the compressor's display texts.
 * compressImage chooses the path by kind: the file itself at quality 100, a PNG re-encoded once,
 * or a JPEG or HEIC passed to bisectToBudget with an encoder over a picture prepared once.
 * bisectToBudget keeps each encoding by whole quality, so a factor that rounds to a quality
 * already tried costs nothing. Its result also counts the encodes that really ran and says whether
 * the cancel check stopped the search.
 */
#include "tools/images/engine/ImageCompressor.h"

#include "common/Numbers.h"
#include "tools/images/engine/HeifCodec.h"
#include "tools/images/engine/ImageEncoder.h"
#include "tools/images/engine/ImageToolFrame.h"

#include <map>

namespace images {

BisectionResult bisectToBudget(std::int64_t budget, const QualityEncoder& encode, const CancelCheck& cancelled)
{
    BisectionResult result;
    // Keyed by whole quality, failed encodings included, so a quality that failed once is not
    // tried again.
    std::map<int, std::optional<QByteArray>> made;
    // The returned reference points into the map and stays valid after later emplaces, so
    // `encoded` and `final` outlive further calls.
    const auto encodingAt = [&](double factor) -> const std::optional<QByteArray>& {
        const int quality = jpegQuality(factor);
        auto found = made.find(quality);
        if (found == made.end()) {
            ++result.encodes;
            found = made.emplace(quality, encode(quality)).first;
        }
        return found->second;
    };
    double low = 0.0;
    double high = 1.0;
    std::optional<QByteArray> latest;
    for (int round = 0; round < bisectionRounds; ++round) {
        if (cancelled && cancelled()) {
            result.cancelled = true;
            return result;
        }
        // The first round tries 0.5; when that is too big, high becomes 0.5 and the next round
        // tries 0.25.
        const double mid = (high + low) * 0.5;
        const std::optional<QByteArray>& encoded = encodingAt(mid);
        // A failed encode ends the search, and `latest` keeps the last success as the fallback.
        if (!encoded)
            break;
        latest = encoded;
        if (encoded->size() > budget)
            high = mid;
        else
            low = mid;
    }
    // Checked again because the final encode may be a new, costly one.
    if (cancelled && cancelled()) {
        result.cancelled = true;
        return result;
    }
    const std::optional<QByteArray>& final = encodingAt((high + low) * 0.5);
    result.data = final ? final : latest;
    // Whole-number qualities make the factors a staircase: the bracket closes on the step between the
    // best quality that fits and the next one, and its middle may round up onto the step that does not
    // fit, by as much as a whole quality step weighs. The encoding at `low` fitted and is already made.
    if (final && final->size() > budget && low > 0.0)
        result.data = encodingAt(low);
    return result;
}

BisectionResult compressImage(const CompressorSource& source, double quality, const CancelCheck& cancelled)
{
    if (source.bytes.isEmpty())
        return {};
    // The untouched file, with zero encodes.
    if (quality >= 100)
        return {source.bytes, 0, false};
    if (source.picture.isNull())
        return {};
    switch (source.kind) {
    case CompressorKind::png: {
        // PNG is lossless, so quality plays no part: one encode.
        BisectionResult result{encodePng(source.picture), 1, false};
        return result;
    }
    case CompressorKind::jpeg:
    case CompressorKind::heic: {
        // For example, 1,000,000 bytes at 70 gives a budget of 700,000.
        const std::optional<std::int64_t> budget = numbers::toInt64(double(source.bytes.size()) * quality / 100.0);
        if (!budget)
            return {};
        // Made ready for writing once, not once per encode.
        const QImage picture = forOutput(source.picture);
        QualityEncoder encoder;
        if (source.kind == CompressorKind::heic)
            encoder = [picture](int q) { return heif::encode(picture, q, heif::Effort::quick); };
        else
            encoder = [picture](int q) { return encodeJpeg(picture, q); };
        return bisectToBudget(*budget, encoder, cancelled);
    }
    case CompressorKind::none: break;
    }
    return {};
}

std::int64_t savingsPercent(std::int64_t originalSize, std::int64_t compressedSize)
{
    if (originalSize <= 0 || compressedSize <= 0)
        return 0;
    // 1000 bytes compressed to 700 gives 30; compressed to 1200 it gives −20.
    return numbers::toInt64((1.0 - double(compressedSize) / double(originalSize)) * 100.0).value_or(0);
}

QString savingsText(std::int64_t originalSize, std::int64_t compressedSize)
{
    // Only the compressed size decides "--"; an original size of 0 or less still shows "0%".
    if (compressedSize < 1)
        return QStringLiteral("--");
    return numbers::format("%lld%%", static_cast<long long>(savingsPercent(originalSize, compressedSize)));
}

QString compressedSizeText(std::int64_t compressedSize)
{
    return compressedSize >= 1 ? fileSizeText(compressedSize) : QStringLiteral("--");
}

QString compressorQualityText(double quality)
{
    return numbers::format("%lld%%", static_cast<long long>(numbers::toInt64(quality).value_or(0)));
}

QString pngCompressionNote() { return QStringLiteral("PNG uses lossless compression - file size reduction is limited."); }

QString compressorProposedName(QStringView sourceFileName)
{
    return proposedName(sourceFileName, QStringLiteral("_compressed.") + lastExtension(sourceFileName));
}

}  // namespace images
