/*
 * Reads and writes HEIF images held in memory through libheif. open() is the shared entry for
 * reading: it turns away non-HEIF data cheaply, caps libheif's image size at maxSide, and returns
 * the context with its primary image handle. Both are held by unique_ptr types, so every early
 * return frees them. nativeUprightSize, nativeDecode and nativeMetadata all start from open().
 * Decoding produces 8-bit interleaved RGB or RGBA, copied row by row into a QImage carrying the
 * file's ICC colour space. nativeEncode goes the other way: QImage rows become a libheif image,
 * which is HEVC-encoded and written into a QByteArray through a writer callback.
 */
#include "tools/images/module/ModuleParts.h"

#include "tools/images/engine/ImageLimits.h"

#include <QColorSpace>

#include <libheif/heif.h>

#if defined(__SANITIZE_ADDRESS__)
// Defined only in address-sanitizer builds, detected through GCC's macro or Clang's __has_feature,
// so the leak-checker header and calls exist only there.
#define FARROWBY_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FARROWBY_LEAK_CHECKED 1
#endif
#endif
#ifdef FARROWBY_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#include <cstring>
#include <memory>
#include <vector>

namespace images::heif {

namespace {

// Owners for libheif's handles, so every early return frees them.
struct ContextFree {
    // Each deleter calls the libheif free or release function that matches its type; unique_ptr
    // never calls a deleter for a null pointer.
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleFree {
    void operator()(const heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageFree {
    void operator()(const heif_image* i) const { heif_image_release(i); }
};
struct EncoderFree {
    void operator()(heif_encoder* e) const { heif_encoder_release(e); }
};
struct DecodingOptionsFree {
    void operator()(heif_decoding_options* o) const { heif_decoding_options_free(o); }
};
struct EncodingOptionsFree {
    void operator()(heif_encoding_options* o) const { heif_encoding_options_free(o); }
};
using Context = std::unique_ptr<heif_context, ContextFree>;

// Debian's x265, driven by libheif, loses about a kilobyte per encode. In builds with the leak checker
// the encoder call is looked away from, so the checker keeps watching everything else.
struct ForeignLeaksIgnored {
#ifdef FARROWBY_LEAK_CHECKED
    // While the object lives, allocations are kept out of leak reports; the destructor turns
    // reporting back on. Without the sanitizer the struct is empty.
    ForeignLeaksIgnored() { __lsan_disable(); }
    ~ForeignLeaksIgnored() { __lsan_enable(); }
#endif
};
using Handle = std::unique_ptr<const heif_image_handle, HandleFree>;
using Image = std::unique_ptr<const heif_image, ImageFree>;

// heif_error_Ok is the only code treated as success.
bool failed(const heif_error& error) { return error.code != heif_error_Ok; }

// The context over the bytes and its primary image, with libheif's own size limit set to ours.
struct Opened {
    Context context;
    Handle handle;
};
std::optional<Opened> open(QByteArrayView bytes)
{
    // Fewer than 12 bytes are refused before the file-type check; that check reads at most the
    // first 64 bytes.
    if (bytes.size() < 12)
        return std::nullopt;
    // A file that is not HEIF at all is told apart cheaply, before libheif parses anything.
    const heif_filetype_result type = heif_check_filetype(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                          int(std::min<qsizetype>(bytes.size(), 64)));
    // A "maybe" result passes, leaving the final decision to libheif's full parse.
    if (type == heif_filetype_no || type == heif_filetype_yes_unsupported)
        return std::nullopt;
    Context context(heif_context_alloc());
    if (!context)
        return std::nullopt;
    // Set before reading, so an oversized image is refused while the file is parsed.
    heif_context_set_maximum_image_size_limit(context.get(), maxSide);
    // Without copy, the context points into the caller's bytes, which must outlive the Opened.
    // Every caller here drops it before returning.
    if (failed(heif_context_read_from_memory_without_copy(context.get(), bytes.data(), size_t(bytes.size()), nullptr)))
        return std::nullopt;
    heif_image_handle* raw = nullptr;
    if (failed(heif_context_get_primary_image_handle(context.get(), &raw)) || !raw)
        return std::nullopt;
    return Opened{std::move(context), Handle(raw)};
}

QByteArray iccOf(const heif_image_handle* handle)
{
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    // Only prof and rICC profiles carry raw ICC bytes; nclx and missing profiles give an empty
    // array.
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC)
        return {};
    const size_t size = heif_image_handle_get_raw_color_profile_size(handle);
    // A size of zero or over 16 MiB is refused before any allocation.
    if (size == 0 || size > 16 * 1024 * 1024)
        return {};
    QByteArray icc(qsizetype(size), Qt::Uninitialized);
    if (failed(heif_image_handle_get_raw_color_profile(handle, icc.data())))
        return {};
    return icc;
}

QColorSpace colorSpaceOf(const heif_image_handle* handle)
{
    const QByteArray icc = iccOf(handle);
    return icc.isEmpty() ? QColorSpace() : QColorSpace::fromIccProfile(icc);
}

}  // namespace

std::optional<QSize> nativeUprightSize(QByteArrayView bytes)
{
    const std::optional<Opened> opened = open(bytes);
    if (!opened)
        return std::nullopt;
    // The handle's size already has the file's rotation applied.
    return QSize(heif_image_handle_get_width(opened->handle.get()), heif_image_handle_get_height(opened->handle.get()));
}

Decoded nativeDecode(QByteArrayView bytes)
{
    std::optional<Opened> opened = open(bytes);
    if (!opened)
        return {DecodeStatus::notHeif, {}};
    const heif_image_handle* handle = opened->handle.get();
    const int width = heif_image_handle_get_width(handle);
    const int height = heif_image_handle_get_height(handle);
    // Checked before decoding, so an image over the pixel limit never gets a decode buffer.
    if (!withinPixelLimit(width, height))
        return {DecodeStatus::tooLarge, {}};
    const bool alpha = heif_image_handle_has_alpha_channel(handle) != 0;
    std::unique_ptr<heif_decoding_options, DecodingOptionsFree> options(heif_decoding_options_alloc());
    // High-bit-depth images are reduced to 8 bits per sample, matching the 8-bit QImage formats
    // below.
    options->convert_hdr_to_8bit = 1;
    heif_image* raw = nullptr;
    if (failed(heif_decode_image(handle, &raw, heif_colorspace_RGB,
                                 alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get())) ||
        !raw)
        return {DecodeStatus::failed, {}};
    const Image decoded(raw);
    const int planeWidth = heif_image_get_width(decoded.get(), heif_channel_interleaved);
    const int planeHeight = heif_image_get_height(decoded.get(), heif_channel_interleaved);
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(decoded.get(), heif_channel_interleaved, &stride);
    // The decoded plane's size is checked again, since it may differ from the handle's size.
    if (!plane || planeWidth <= 0 || planeHeight <= 0 || !withinPixelLimit(planeWidth, planeHeight))
        return {DecodeStatus::failed, {}};
    QImage image(planeWidth, planeHeight, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (image.isNull())
        return {DecodeStatus::failed, {}};
    // Example: a 1000-pixel-wide RGBA row is 4000 bytes. libheif's stride may add padding past
    // that, so rows are copied one by one.
    const qsizetype rowBytes = qsizetype(planeWidth) * (alpha ? 4 : 3);
    if (stride < rowBytes)
        return {DecodeStatus::failed, {}};
    for (int y = 0; y < planeHeight; ++y)
        std::memcpy(image.scanLine(y), plane + qsizetype(y) * stride, size_t(rowBytes));
    image.setColorSpace(colorSpaceOf(handle));
    return {DecodeStatus::ok, std::move(image)};
}

MetadataBlocks nativeMetadata(QByteArrayView bytes)
{
    MetadataBlocks blocks;
    const std::optional<Opened> opened = open(bytes);
    if (!opened)
        return blocks;
    const heif_image_handle* handle = opened->handle.get();
    blocks.icc = iccOf(handle);
    const int count = heif_image_handle_get_number_of_metadata_blocks(handle, nullptr);
    // A count of zero or below, or above 64, returns the blocks with only the ICC profile filled.
    if (count <= 0 || count > 64)
        return blocks;
    std::vector<heif_item_id> ids(static_cast<size_t>(count));
    heif_image_handle_get_list_of_metadata_block_IDs(handle, nullptr, ids.data(), count);
    for (heif_item_id id : ids) {
        const size_t size = heif_image_handle_get_metadata_size(handle, id);
        if (size == 0 || size > 16 * 1024 * 1024)
            continue;
        QByteArray data(qsizetype(size), Qt::Uninitialized);
        if (failed(heif_image_handle_get_metadata(handle, id, data.data())))
            continue;
        const char* type = heif_image_handle_get_metadata_type(handle, id);
        const char* contentType = heif_image_handle_get_metadata_content_type(handle, id);
        // The first valid Exif block and the first RDF/XML block are kept; any later ones are
        // ignored.
        if (type && std::strcmp(type, "Exif") == 0 && blocks.exif.isEmpty()) {
            // The block starts with a big-endian offset to the TIFF header that follows it.
            if (data.size() < 4)
                continue;
            // Example: leading bytes 00 00 00 06, then six header bytes, then TIFF data. The
            // offset is 6, and exif starts at index 10.
            const quint32 offset = (quint32(uchar(data[0])) << 24) | (quint32(uchar(data[1])) << 16) |
                                   (quint32(uchar(data[2])) << 8) | quint32(uchar(data[3]));
            // Keeps mid() inside the data; an offset equal to size-4 yields an empty exif.
            if (offset > quint32(data.size() - 4))
                continue;
            blocks.exif = data.mid(4 + qsizetype(offset));
        } else if (contentType && std::strcmp(contentType, "application/rdf+xml") == 0 && blocks.xmp.isEmpty()) {
            blocks.xmp = data;
        }
    }
    return blocks;
}

std::optional<QByteArray> nativeEncode(const QImage& source, int quality, Effort effort)
{
    if (source.isNull() || !withinPixelLimit(source.width(), source.height()))
        return std::nullopt;
    const bool alpha = source.hasAlphaChannel();
    // Both formats store bytes in R, G, B(, A) order, which matches libheif's interleaved chroma
    // layouts.
    const QImage image = source.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (image.isNull())
        return std::nullopt;
    Context context(heif_context_alloc());
    if (!context)
        return std::nullopt;
    heif_encoder* rawEncoder = nullptr;
    if (failed(heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &rawEncoder)) || !rawEncoder)
        return std::nullopt;
    const std::unique_ptr<heif_encoder, EncoderFree> encoder(rawEncoder);
    // Quality is clamped into range: 0 becomes 1, and 150 becomes 100.
    heif_encoder_set_lossy_quality(encoder.get(), std::clamp(quality, 1, 100));
    heif_encoder_set_parameter_string(encoder.get(), "preset", effort == Effort::quick ? "veryfast" : "medium");

    heif_image* rawImage = nullptr;
    if (failed(heif_image_create(image.width(), image.height(), heif_colorspace_RGB,
                                 alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &rawImage)) ||
        !rawImage)
        return std::nullopt;
    const Image heifImage(rawImage);
    // The 8 is the bit depth of each sample in the interleaved plane.
    if (failed(heif_image_add_plane(rawImage, heif_channel_interleaved, image.width(), image.height(), 8)))
        return std::nullopt;
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(rawImage, heif_channel_interleaved, &stride);
    const qsizetype rowBytes = qsizetype(image.width()) * (alpha ? 4 : 3);
    // The stride may exceed the packed row width, so the row copy below honours it.
    if (!plane || stride < rowBytes)
        return std::nullopt;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(plane + qsizetype(y) * stride, image.constScanLine(y), size_t(rowBytes));
    if (image.colorSpace().isValid()) {
        const QByteArray icc = image.colorSpace().iccProfile();
        // Stored as a "prof" profile, which iccOf reads back when the file is decoded.
        if (!icc.isEmpty())
            heif_image_set_raw_color_profile(rawImage, "prof", icc.constData(), size_t(icc.size()));
    }

    std::unique_ptr<heif_encoding_options, EncodingOptionsFree> options(heif_encoding_options_alloc());
    options->save_alpha_channel = alpha ? 1 : 0;
    {
        // Scoped to the encode call alone, so leak checking resumes for the writer and everything
        // after it.
        [[maybe_unused]] const ForeignLeaksIgnored ignored;
        if (failed(heif_context_encode_image(context.get(), rawImage, encoder.get(), options.get(), nullptr)))
            return std::nullopt;
    }

    QByteArray out;
    heif_writer writer{};
    writer.writer_api_version = 1;
    // A captureless lambda converts to the plain function pointer libheif expects; target is &out,
    // and each chunk is appended in turn.
    writer.write = [](heif_context*, const void* data, size_t size, void* target) -> heif_error {
        static_cast<QByteArray*>(target)->append(static_cast<const char*>(data), qsizetype(size));
        return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
    };
    // Empty output counts as failure.
    if (failed(heif_context_write(context.get(), &writer, &out)) || out.isEmpty())
        return std::nullopt;
    return out;
}

}  // namespace images::heif
