#include "tools/images/engine/FormatConverter.h"

#include "common/Numbers.h"
#include "tools/images/engine/HeifCodec.h"
#include "tools/images/engine/ImageEncoder.h"
#include "tools/images/engine/ImageHeader.h"
#include "tools/images/engine/ImageToolFrame.h"
#include "tools/images/engine/RowCodecs.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace images {

const std::array<ImageFormat, 4>& allImageFormats()
{
    static constexpr std::array<ImageFormat, 4> formats = {ImageFormat::jpg, ImageFormat::png, ImageFormat::heic,
                                                           ImageFormat::gif};
    return formats;
}

QString rawValue(ImageFormat format)
{
    switch (format) {
    case ImageFormat::jpg: return QStringLiteral("jpg");
    case ImageFormat::png: return QStringLiteral("png");
    case ImageFormat::heic: return QStringLiteral("heic");
    case ImageFormat::gif: return QStringLiteral("gif");
    }
    return {};
}

std::optional<ImageFormat> imageFormatFromRawValue(QStringView raw)
{
    for (ImageFormat format : allImageFormats()) {
        if (raw == rawValue(format))
            return format;
    }
    return std::nullopt;
}

QString label(ImageFormat format)
{
    switch (format) {
    case ImageFormat::jpg: return QStringLiteral("JPEG");
    case ImageFormat::png: return QStringLiteral("PNG");
    case ImageFormat::heic: return QStringLiteral("HEIC");
    case ImageFormat::gif: return QStringLiteral("GIF");
    }
    return {};
}

ImageContainer containerOf(ImageFormat format)
{
    switch (format) {
    case ImageFormat::jpg: return ImageContainer::jpeg;
    case ImageFormat::png: return ImageContainer::png;
    case ImageFormat::heic: return ImageContainer::heic;
    case ImageFormat::gif: return ImageContainer::gif;
    }
    return ImageContainer::unknown;
}

QString convertButtonTitle(ImageFormat format) { return QStringLiteral("Convert & Save as ") + label(format); }

QString qualityPercentText(double factor)
{
    // The slider moves in steps of 0.05, which binary fractions hold only nearly: 0.55 × 100 is
    // 55.000000000000007 and 0.29 × 100 is 28.999999999999996. A nudge far below one percent keeps a
    // step from reading one percent low, while a real fraction of a percent is still dropped.
    const std::optional<std::int64_t> percent = numbers::toInt64(factor * 100.0 + 1e-9);
    return numbers::format("%lld%%", static_cast<long long>(percent.value_or(0)));
}

QString transparencyWarning()
{
    return QStringLiteral("JPEG does not support transparency. Transparent areas will become white.");
}

bool imageHasAlpha(const QImage& image) { return !image.isNull() && image.hasAlphaChannel(); }

QString dimensionsText(QSizeF pointSize)
{
    if (pointSize.isEmpty())
        return {};
    return numbers::format("%lld x %lld", static_cast<long long>(numbers::toInt64(pointSize.width()).value_or(0)),
                           static_cast<long long>(numbers::toInt64(pointSize.height()).value_or(0)));
}

std::optional<QByteArray> convertImage(const QImage& image, ImageFormat format, double jpegFactor)
{
    switch (format) {
    case ImageFormat::jpg: return encodeJpeg(image, jpegQuality(jpegFactor));
    case ImageFormat::png: return encodePng(image);
    case ImageFormat::heic: return heif::encode(image, heicQuality);
    case ImageFormat::gif: return encodeGif(image);
    }
    return std::nullopt;
}

namespace {

enum class RowResult { converted, notByRows, cancelled };

// Whether Qt's reader would turn this JPEG upright: only a picture that stands as stored is converted
// a row at a time, so the result is the one the whole decode gives.
bool standsAsStored(const QByteArray& bytes)
{
    QByteArray copy = bytes;  // shares the data
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer, "jpeg");
    return reader.transformation() == QImageIOHandler::TransformationNone;
}

// The profile as Qt's writers would write it for the picture Qt's reader makes of the file: only one
// Qt understands goes along, under the name Qt gives it.
void takeProfile(rows::RowPicture& picture, const QByteArray& icc)
{
    if (picture.layout != rows::Layout::rgb || icc.isEmpty())
        return;
    const QColorSpace space = QColorSpace::fromIccProfile(icc);
    if (!space.isValid())
        return;
    picture.iccProfile = space.iccProfile();
    picture.iccName = space.description().toLatin1().left(79);
    if (picture.iccName.isEmpty())
        picture.iccName = QByteArrayLiteral("Custom");
}

// Rows decoded on a thread of their own, a band at a time, while the calling thread encodes the bands
// before them: the decode and the encode overlap, and only a few bands are ever held.
class BandPipe {
public:
    static constexpr int bandRows = 16;
    static constexpr int bandsInFlight = 4;

    BandPipe(rows::JpegRowReader& reader) : m_reader(reader)
    {
        m_rowBytes = size_t(reader.width()) * size_t(rows::samplesPerPixel(reader.layout()));
        for (int i = 0; i < bandsInFlight; ++i)
            m_free.emplace_back(m_rowBytes * bandRows);
        m_decoder = std::thread([this] { decode(); });
    }
    ~BandPipe()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_decoder.join();
    }

    size_t rowBytes() const { return m_rowBytes; }

    // The next band and its row count; 0 rows once the picture is through (or the decode failed).
    int next(std::vector<std::uint8_t>& band)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_ready.empty() || m_finished; });
        if (m_ready.empty())
            return 0;
        auto [rowsInBand, bytes] = std::move(m_ready.front());
        m_ready.pop_front();
        band.swap(bytes);
        return rowsInBand;
    }
    // A band written, back for the decoder to fill.
    void giveBack(std::vector<std::uint8_t> band)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_free.push_back(std::move(band));
        }
        m_changed.notify_all();
    }
    // Whether every row decoded and the data after them was sound; asked once next() gave 0 rows.
    bool decodedCleanly()
    {
        const std::lock_guard lock(m_mutex);
        return m_finished && m_clean;
    }

private:
    void decode()
    {
        bool clean = true;
        for (int y = 0; clean && y < m_reader.height();) {
            std::vector<std::uint8_t> band;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return !m_free.empty() || m_stop; });
                if (m_stop)
                    break;
                band = std::move(m_free.back());
                m_free.pop_back();
            }
            const int count = std::min(bandRows, m_reader.height() - y);
            for (int r = 0; clean && r < count; ++r)
                clean = m_reader.readRow(band.data() + size_t(r) * m_rowBytes);
            y += count;
            if (clean) {
                {
                    const std::lock_guard lock(m_mutex);
                    m_ready.emplace_back(count, std::move(band));
                }
                m_changed.notify_all();
            }
        }
        clean = clean && m_reader.finish();
        {
            const std::lock_guard lock(m_mutex);
            m_clean = clean;
            m_finished = true;
        }
        m_changed.notify_all();
    }

    rows::JpegRowReader& m_reader;
    size_t m_rowBytes = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<int, std::vector<std::uint8_t>>> m_ready;
    std::vector<std::vector<std::uint8_t>> m_free;
    bool m_stop = false;
    bool m_finished = false;
    bool m_clean = false;
    std::thread m_decoder;
};

template <typename Writer>
RowResult copyRows(rows::JpegRowReader& reader, Writer& writer, const CancelCheck& cancelled,
                   std::optional<QByteArray>& out)
{
    BandPipe pipe(reader);
    std::vector<std::uint8_t> band;
    int written = 0;
    while (const int count = pipe.next(band)) {
        if (cancelled && cancelled())
            return RowResult::cancelled;
        for (int r = 0; r < count; ++r) {
            if (!writer.writeRow(band.data() + size_t(r) * pipe.rowBytes()))
                return RowResult::notByRows;
        }
        written += count;
        pipe.giveBack(std::move(band));
        band = {};
    }
    if (written != reader.height() || !pipe.decodedCleanly())
        return RowResult::notByRows;
    out = writer.finish();
    return out ? RowResult::converted : RowResult::notByRows;
}

// A JPEG to PNG or JPEG a row at a time. Whatever this path cannot take, or meets damaged, goes the
// whole way instead, which decides for it as for any other file.
RowResult convertJpegByRows(const QByteArray& bytes, ImageFormat format, double jpegFactor,
                            const CancelCheck& cancelled, std::optional<QByteArray>& out)
{
    if (format != ImageFormat::png && format != ImageFormat::jpg)
        return RowResult::notByRows;
    const HeaderInfo header = readHeader(bytes);
    if (header.container != ImageContainer::jpeg || header.damaged || !standsAsStored(bytes))
        return RowResult::notByRows;
    rows::JpegRowReader reader(bytes);
    if (!reader.isOpen())
        return RowResult::notByRows;
    rows::RowPicture picture;
    picture.width = reader.width();
    picture.height = reader.height();
    picture.layout = reader.layout();
    takeProfile(picture, reader.iccProfile());
    if (format == ImageFormat::png) {
        rows::PngRowWriter writer(picture);
        return copyRows(reader, writer, cancelled, out);
    }
    rows::JpegRowWriter writer(picture, jpegQuality(jpegFactor));
    return copyRows(reader, writer, cancelled, out);
}

}  // namespace

std::optional<QByteArray> convertJpegRowByRow(const QByteArray& bytes, ImageFormat format, double jpegFactor,
                                              const CancelCheck& cancelled)
{
    std::optional<QByteArray> out;
    return convertJpegByRows(bytes, format, jpegFactor, cancelled, out) == RowResult::converted ? out : std::nullopt;
}

std::optional<QByteArray> convertBytes(const QByteArray& bytes, ImageFormat format, double jpegFactor,
                                       const CancelCheck& cancelled)
{
    std::optional<QByteArray> out;
    switch (convertJpegByRows(bytes, format, jpegFactor, cancelled, out)) {
    case RowResult::converted: return out;
    case RowResult::cancelled: return std::nullopt;
    case RowResult::notByRows: break;
    }
    DecodeOptions options;
    options.cancelled = cancelled;
    const DecodedImage decoded = decodeBytes(bytes, options);
    if (!decoded.ok() || (cancelled && cancelled()))
        return std::nullopt;
    return convertImage(decoded.image, format, jpegFactor);
}

QString converterProposedName(QStringView sourceFileName, ImageFormat format)
{
    return proposedName(sourceFileName, QStringLiteral(".") + rawValue(format));
}

}  // namespace images
