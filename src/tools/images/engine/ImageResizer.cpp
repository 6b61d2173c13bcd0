/*
 * Holds the resizer screen's typed texts and turns them into a target size, then scales and
 * encodes the picture. The screen calls load with the source size and then the edit handlers, and
 * lockedWrite keeps the two sides in the source's ratio while the lock is on. The target sides are
 * derived afresh from the texts on each call, and canSave and limitNote decide on them whether
 * saving is offered. renderResized decodes when given bytes, scales through resizedPicture and
 * encodes through encodeResized; each step returns nothing on failure.
 */
#include "tools/images/engine/ImageResizer.h"

#include "common/Numbers.h"
#include "tools/images/engine/ImageEncoder.h"
#include "tools/images/engine/ImageLimits.h"
#include "tools/images/engine/ImageToolFrame.h"

#include <cmath>

namespace images {

namespace {

// target clamps to this again, so a percentage text that never passed through setPercentValue
// still cannot exceed tenfold.
constexpr double percentCap = 1000.0;
constexpr int resizerJpegQuality = 90;

// Going through qlonglong makes the call resolve to one QString::number overload, whatever type
// std::int64_t is on the platform.
QString decimal(std::int64_t value) { return QString::number(static_cast<qlonglong>(value)); }

// A point size that numbers::toInt64 rejects becomes 0, the same as before any load.
std::int64_t truncatedSide(double points)
{
    return numbers::toInt64(points).value_or(0);
}

}  // namespace

void ResizerModel::load(QSizeF pointSize)
{
    m_sourceWidth = truncatedSide(pointSize.width());
    m_sourceHeight = truncatedSide(pointSize.height());
    // Written by the tool itself, so the lock does not run on them.
    m_newWidth = decimal(m_sourceWidth);
    m_newHeight = decimal(m_sourceHeight);
    m_percentValue = QStringLiteral("100");
}

void ResizerModel::lockedWrite(const QString& text, bool editingWidth)
{
    // Only an edit of one side, with the lock on and percentage mode off, writes the other side.
    // While that write runs, the written field's guard is set, so an edit of that field arriving
    // during it returns here instead of writing back.
    if (!m_maintainAspectRatio || m_usePercentage || (editingWidth ? m_isUpdatingWidth : m_isUpdatingHeight))
        return;
    const std::optional<double> typed = numbers::readDecimal(text);
    const std::int64_t from = editingWidth ? m_sourceWidth : m_sourceHeight;
    const std::int64_t to = editingWidth ? m_sourceHeight : m_sourceWidth;
    // !(*typed > 0) also rejects NaN, zero and negative values; a source side of 0 (nothing
    // loaded) would otherwise divide by zero below.
    if (!typed || !(*typed > 0) || from <= 0)
        return;
    // Example: a 1920 × 1080 source with width typed "960" gives ratio 1080 / 1920 = 0.5625 and
    // height 960 × 0.5625 = 540, written as "540".
    const double ratio = double(to) / double(from);
    // A typed "inf" or a twenty-digit number gives a side beyond any integer: the lock leaves the
    // other field alone rather than write a value that means nothing.
    const std::optional<std::int64_t> other = numbers::toInt64(*typed * ratio);
    if (!other)
        return;
    bool& guard = editingWidth ? m_isUpdatingHeight : m_isUpdatingWidth;
    guard = true;
    (editingWidth ? m_newHeight : m_newWidth) = decimal(*other);
    guard = false;
}

void ResizerModel::widthEdited(const QString& text)
{
    m_newWidth = text;
    // The typed text is stored first, whatever it holds, so the target reads exactly what the user
    // sees; lockedWrite may then change only the other side.
    lockedWrite(text, true);
}

void ResizerModel::heightEdited(const QString& text)
{
    m_newHeight = text;
    lockedWrite(text, false);
}

void ResizerModel::setPercentValue(const QString& text)
{
    m_percentValue = text;
    const std::optional<double> value = numbers::readDecimal(text);
    // Only a readable value above the cap is rewritten: "1500" becomes "1000", while "abc" or
    // "nan" stay as typed and target treats them as 100%.
    if (value && *value > percentCap)
        m_percentValue = QStringLiteral("1000");
}

std::optional<std::int64_t> ResizerModel::target(const QString& sideText, std::int64_t sourceSide) const
{
    // A side text that readWholeNumber rejects falls back to the source side, so the result keeps
    // the original size on that axis.
    if (!m_usePercentage)
        return numbers::readWholeNumber(sideText).value_or(sourceSide);
    std::optional<double> percent = numbers::readDecimal(m_percentValue);
    // "nan" reads as a number but is none; like an unreadable text it means the whole picture.
    if (!percent || std::isnan(*percent))
        percent = 100.0;
    // Example: a 1920 source at "50" gives 960; "2000" is clamped to 1000 and gives 19200; "inf"
    // is not NaN, so it clamps to 1000 as well. A negative percentage yields a negative side,
    // which canSave refuses.
    const double p = std::min(*percent, percentCap);
    return numbers::toInt64(double(sourceSide) * p / 100.0);
}

std::optional<std::int64_t> ResizerModel::targetWidth() const { return target(m_newWidth, m_sourceWidth); }

std::optional<std::int64_t> ResizerModel::targetHeight() const { return target(m_newHeight, m_sourceHeight); }

QString ResizerModel::originalSizeText() const
{
    return numbers::format("%lld x %lld", static_cast<long long>(m_sourceWidth), static_cast<long long>(m_sourceHeight));
}

QString ResizerModel::targetSizeText() const
{
    const auto side = [](const std::optional<std::int64_t>& value) {
        return value ? numbers::format("%lld", static_cast<long long>(*value)) : QStringLiteral("--");
    };
    return side(targetWidth()) + QStringLiteral(" x ") + side(targetHeight());
}

bool ResizerModel::canSave(bool hasImage) const
{
    const auto w = targetWidth();
    const auto h = targetHeight();
    // The targets are recomputed here rather than stored, so the answer always matches the current
    // texts; both sides must exist and be at least 1 before the pixel limit is asked.
    return hasImage && w && h && *w >= 1 && *h >= 1 && withinPixelLimit(*w, *h);
}

QString ResizerModel::limitNote() const
{
    const auto w = targetWidth();
    const auto h = targetHeight();
    // A missing or non-positive side turns saving off without a note. The note appears only when
    // both sides are valid but too large, e.g. 20000 × 10000 (200 megapixels), and reads "at most
    // 100 megapixels and 65535 pixels a side".
    if (!w || !h || *w < 1 || *h < 1 || withinPixelLimit(*w, *h))
        return {};
    return numbers::format("Too large to save: at most %lld megapixels and %d pixels a side.",
                           static_cast<long long>(maxPixelCount / 1'000'000), maxSide);
}

ImageContainer resizerOutputContainer(QStringView sourceFileName)
{
    // Compared in lower case, so "PHOTO.JPEG" gives JPEG; any other extension, or none as in
    // "scan", gives PNG.
    const QString extension = lastExtension(sourceFileName).toLower();
    return extension == u"jpg" || extension == u"jpeg" ? ImageContainer::jpeg : ImageContainer::png;
}

QString resizerProposedName(QStringView sourceFileName, std::int64_t width, std::int64_t height)
{
    // The extension follows the output container, not the source: "scan.heic" at 800 × 600 gives
    // the suffix "_800x600." plus the PNG extension.
    const QString extension = canonicalExtension(resizerOutputContainer(sourceFileName));
    return proposedName(sourceFileName, QStringLiteral("_") + decimal(width) + QStringLiteral("x") + decimal(height) +
                                            QStringLiteral(".") + extension);
}

QImage resizedPicture(const QImage& source, int width, int height)
{
    if (source.isNull() || !withinPixelLimit(width, height))
        return {};
    // A source already at the exact size is returned unscaled, which spares a smooth rescale when
    // the decoder has already produced the target size.
    if (source.width() == width && source.height() == height)
        return source;
    return source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

namespace {

std::optional<EncodedOutput> encodeResized(const QImage& picture, QStringView sourceFileName, std::int64_t width,
                                           std::int64_t height)
{
    // A picture that is not exactly the requested size, including the null one resizedPicture
    // returns on failure, is refused, so the figures in the proposed name always match the pixels.
    if (picture.isNull() || picture.width() != width || picture.height() != height)
        return std::nullopt;
    const ImageContainer container = resizerOutputContainer(sourceFileName);
    std::optional<QByteArray> bytes =
        container == ImageContainer::jpeg ? encodeJpeg(picture, resizerJpegQuality) : encodePng(picture);
    if (!bytes)
        return std::nullopt;
    return EncodedOutput{std::move(*bytes), container, resizerProposedName(sourceFileName, width, height)};
}

}  // namespace

std::optional<EncodedOutput> renderResized(const QByteArray& sourceBytes, QStringView sourceFileName,
                                           std::int64_t width, std::int64_t height, const CancelCheck& cancelled)
{
    if (!withinPixelLimit(width, height))
        return std::nullopt;
    DecodeOptions options;
    // The limit check above bounds each side by maxSide (65535), so these int casts cannot
    // truncate; the decoder is asked for the target size directly.
    options.scaledSize = QSize(int(width), int(height));
    options.cancelled = cancelled;
    const DecodedImage decoded = decodeBytes(sourceBytes, options);
    if (!decoded.ok())
        return std::nullopt;
    // The other overload scales only if the decoder did not already reach the target size, and it
    // checks the limit again.
    return renderResized(decoded.image, sourceFileName, width, height, cancelled);
}

std::optional<EncodedOutput> renderResized(const QImage& source, QStringView sourceFileName, std::int64_t width,
                                           std::int64_t height, const CancelCheck& cancelled)
{
    if (!withinPixelLimit(width, height))
        return std::nullopt;
    const QImage picture = resizedPicture(source, int(width), int(height));
    // Cancellation is checked after the costly scale and before encoding; in the byte-array
    // overload the same check was also handed to the decoder.
    if (cancelled && cancelled())
        return std::nullopt;
    return encodeResized(picture, sourceFileName, width, height);
}

}  // namespace images
