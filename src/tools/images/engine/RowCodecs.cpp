/*
 * Drives libjpeg and libpng a row at a time over bytes in memory: one JPEG reader and two writers,
 * each keeping its library structures in a private State whose start, read or write, and end
 * members hold every call that can fail. Each object is used in order: construct, pass one row per
 * call until the height is reached, then finish. A failed step clears the open or ok flag, so
 * every later call answers false or nothing, and the State destructor releases whatever the
 * library had created.
 */
#include "tools/images/engine/RowCodecs.h"

#include "tools/images/engine/ImageLimits.h"

#include <cstdio>  // jpeglib.h needs FILE declared first

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <new>

// libjpeg and libpng report a failure by jumping back to where the call began. Every call that can fail
// therefore sits in a small member function that sets the jump point and holds no object with a
// destructor, so the jump skips nothing that needed cleaning up.
namespace images::rows {

namespace {

// 72 dpi, as JFIF's dots per inch and as PNG's dots per metre.
constexpr int outputDpi = 72;
constexpr png_uint_32 outputDotsPerMeter = 2835;

// The error manager first, so libjpeg's pointer to it leads back to the jump point.
struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Installed as error_exit, which libjpeg expects never to return: the jump makes the pending
// setjmp in a State member answer 1, and that member returns false.
[[noreturn]] void jumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1); }

// Warnings (a file cut short, a stray byte) are dropped: the decode goes on as Qt's reader does.
void keepQuiet(j_common_ptr) {}

// Goes into info.err before jpeg_create_decompress or jpeg_create_compress, so an error during
// creation already jumps back instead of exiting.
jpeg_error_mgr* quietErrors(JpegFailure& failure)
{
    jpeg_error_mgr* manager = jpeg_std_error(&failure.manager);
    manager->error_exit = jumpBack;
    manager->output_message = keepQuiet;
    return manager;
}

}  // namespace

// A row buffer holds width × this many bytes: 1 for grey, 3 for RGB.
int samplesPerPixel(Layout layout) { return layout == Layout::gray ? 1 : 3; }

// ---------------------------------------------------------------------------------------------------

struct JpegRowReader::State {
    jpeg_decompress_struct info{};
    JpegFailure failure{};
    // Set only after jpeg_create_decompress returns, so the destructor never destroys a structure
    // whose creation jumped back.
    bool created = false;
    bool open = false;
    Layout layout = Layout::rgb;
    QByteArray icc;
    // The profile's pieces joined by libjpeg, owned by us once handed over.
    JOCTET* iccData = nullptr;
    unsigned int iccSize = 0;

    ~State()
    {
        // Frees the profile buffer that jpeg_read_icc_profile handed over.
        std::free(iccData);
        if (created)
            jpeg_destroy_decompress(&info);
    }

    bool start(QByteArrayView bytes)
    {
        info.err = quietErrors(failure);
        // setjmp answers 0 on the first pass; an error in any libjpeg call below lands back here
        // with 1 and start returns false.
        if (setjmp(failure.jump))
            return false;
        jpeg_create_decompress(&info);
        created = true;
        // Reads the caller's bytes in place, which is why they must outlive the reader.
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
        // Must come before the header is read: APP2 markers are kept whole so
        // jpeg_read_icc_profile can join the profile later.
        jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
        if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
            return false;
        // The limit is checked before the decoder takes any memory for the pixels.
        if (!withinPixelLimit(info.image_width, info.image_height))
            return false;
        // Only one-component grey and three-component YCbCr or RGB pass; anything else fails start
        // and isOpen stays false.
        if (info.num_components == 1 && info.jpeg_color_space == JCS_GRAYSCALE) {
            layout = Layout::gray;
            info.out_color_space = JCS_GRAYSCALE;
        } else if (info.num_components == 3 && (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB)) {
            layout = Layout::rgb;
            info.out_color_space = JCS_RGB;
        } else {
            return false;
        }
        // No profile is not a failure: the reset leaves nothing to free or copy.
        if (!jpeg_read_icc_profile(&info, &iccData, &iccSize)) {
            iccData = nullptr;
            iccSize = 0;
        }
        jpeg_start_decompress(&info);
        // Confirms the decoder kept the size and sample count asked for, so each scanline fills
        // exactly width × samplesPerPixel(layout) bytes.
        return info.output_components == samplesPerPixel(layout) && info.output_width == info.image_width &&
               info.output_height == info.image_height;
    }

    bool read(std::uint8_t* row)
    {
        // Each member sets its own jump point, since the one set in start is gone once start has
        // returned.
        if (setjmp(failure.jump))
            return false;
        JSAMPROW rows[1] = {row};
        return jpeg_read_scanlines(&info, rows, 1) == 1;
    }

    bool end()
    {
        if (setjmp(failure.jump))
            return false;
        return jpeg_finish_decompress(&info) == TRUE;
    }
};

JpegRowReader::JpegRowReader(QByteArrayView bytes) : m(std::make_unique<State>())
{
    m->open = m->start(bytes);
    if (m->open && m->iccData && m->iccSize > 0)
        m->icc = QByteArray(reinterpret_cast<const char*>(m->iccData), qsizetype(m->iccSize));
}

JpegRowReader::~JpegRowReader() = default;

bool JpegRowReader::isOpen() const { return m->open; }
// Zero until the decode has started (the structure starts zeroed); kept once it has ended.
int JpegRowReader::width() const { return int(m->info.output_width); }
int JpegRowReader::height() const { return int(m->info.output_height); }
Layout JpegRowReader::layout() const { return m->layout; }
const QByteArray& JpegRowReader::iccProfile() const { return m->icc; }

bool JpegRowReader::readRow(std::uint8_t* row)
{
    // output_scanline counts rows handed out, so a call past the last row answers false.
    if (!m->open || m->info.output_scanline >= m->info.output_height)
        return false;
    // After one failed read the reader stays closed; later calls never reach libjpeg.
    if (!m->read(row))
        m->open = false;
    return m->open;
}

bool JpegRowReader::finish()
{
    // Every row must be read first; open is cleared before end runs, so a second finish answers
    // false.
    if (!m->open || m->info.output_scanline != m->info.output_height)
        return false;
    m->open = false;
    return m->end();
}

// ---------------------------------------------------------------------------------------------------

namespace {

// Appends without letting an exception into the C library's frames.
bool appendTo(QByteArray& out, const void* data, size_t size)
{
    // An exception through the libraries' C frames would skip their cleanup, so bad_alloc becomes
    // false and the caller turns it into the library's own error jump.
    try {
        out.append(static_cast<const char*>(data), qsizetype(size));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void pngAppend(png_structp png, png_bytep data, size_t size)
{
    // A failed append becomes png_error, which reaches pngFail and jumps back to the pending
    // setjmp.
    if (!appendTo(*static_cast<QByteArray*>(png_get_io_ptr(png)), data, size))
        png_error(png, "out of memory");
}
void pngFlush(png_structp) {}
[[noreturn]] void pngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarning(png_structp, png_const_charp) {}

}  // namespace

struct PngRowWriter::State {
    png_structp png = nullptr;
    png_infop info = nullptr;
    QByteArray out;
    bool ok = false;
    // Counts down from the height; writeRow refuses once it is zero and finish refuses until it
    // is.
    int rowsLeft = 0;

    ~State()
    {
        // The info structure is passed only when png_create_info_struct succeeded.
        if (png)
            png_destroy_write_struct(&png, info ? &info : nullptr);
    }

    bool start(const RowPicture& picture)
    {
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_set_write_fn(png, &out, pngAppend, pngFlush);
        // A profile libpng finds fault with is left out, with a warning nobody sees, as Qt's writer does.
        png_set_benign_errors(png, 1);
        png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8,
                     picture.layout == Layout::gray ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        if (!picture.iccProfile.isEmpty())
            png_set_iCCP(png, info, picture.iccName.constData(), PNG_COMPRESSION_TYPE_BASE,
                         reinterpret_cast<png_const_bytep>(picture.iccProfile.constData()),
                         png_uint_32(picture.iccProfile.size()));
        png_set_pHYs(png, info, outputDotsPerMeter, outputDotsPerMeter, PNG_RESOLUTION_METER);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
        png_set_compression_level(png, pngCompressionLevel);
        png_write_info(png, info);
        return true;
    }

    bool write(const std::uint8_t* row)
    {
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_write_row(png, row);
        return true;
    }

    bool end()
    {
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_write_end(png, nullptr);
        return true;
    }
};

PngRowWriter::PngRowWriter(const RowPicture& picture) : m(std::make_unique<State>())
{
    // A bad size or one over the pixel limit leaves ok false, so libpng is never created and every
    // later call fails.
    if (picture.width <= 0 || picture.height <= 0 || !withinPixelLimit(picture.width, picture.height))
        return;
    m->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngWarning);
    if (!m->png)
        return;
    m->info = png_create_info_struct(m->png);
    if (!m->info)
        return;
    m->rowsLeft = picture.height;
    m->ok = m->start(picture);
}

PngRowWriter::~PngRowWriter() = default;

bool PngRowWriter::writeRow(const std::uint8_t* row)
{
    if (!m->ok || m->rowsLeft <= 0 || !m->write(row))
        return m->ok = false;
    --m->rowsLeft;
    return true;
}

std::optional<QByteArray> PngRowWriter::finish()
{
    if (!m->ok || m->rowsLeft != 0 || !m->end())
        return std::nullopt;
    m->ok = false;
    // ok was cleared first, so a second finish gives nothing rather than the moved-from array.
    return std::move(m->out);
}

// ---------------------------------------------------------------------------------------------------

namespace {

// libjpeg's output gathered in a block at a time into the bytes; the manager first, so libjpeg's
// pointer to it leads back here.
struct JpegDestination {
    jpeg_destination_mgr manager;
    QByteArray* out;
    JOCTET block[64 * 1024];
};

JpegDestination* destinationOf(j_compress_ptr info) { return reinterpret_cast<JpegDestination*>(info->dest); }

void startBlock(j_compress_ptr info)
{
    JpegDestination* destination = destinationOf(info);
    destination->manager.next_output_byte = destination->block;
    // Hands libjpeg the whole empty block; libjpeg calls blockFull once free_in_buffer reaches
    // zero.
    destination->manager.free_in_buffer = sizeof destination->block;
}

void appendBlock(j_compress_ptr info, size_t size)
{
    JpegDestination* destination = destinationOf(info);
    if (!appendTo(*destination->out, destination->block, size))
        jumpBack(reinterpret_cast<j_common_ptr>(info));
}

boolean blockFull(j_compress_ptr info)
{
    // Called only with the block full, so all of it is appended before the block restarts.
    appendBlock(info, sizeof destinationOf(info)->block);
    startBlock(info);
    return TRUE;
}

void lastBlock(j_compress_ptr info)
{
    JpegDestination* destination = destinationOf(info);
    // Only the used part goes in: with 100 bytes still free, 65436 of 65536 are appended.
    appendBlock(info, sizeof destination->block - destination->manager.free_in_buffer);
}

}  // namespace

struct JpegRowWriter::State {
    jpeg_compress_struct info{};
    JpegFailure failure{};
    // Part of State, so the address handed to libjpeg stays fixed.
    JpegDestination destination{};
    QByteArray out;
    bool created = false;
    bool ok = false;

    ~State()
    {
        if (created)
            jpeg_destroy_compress(&info);
    }

    bool start(const RowPicture& picture, int quality)
    {
        info.err = quietErrors(failure);
        if (setjmp(failure.jump))
            return false;
        jpeg_create_compress(&info);
        created = true;
        destination.out = &out;
        destination.manager.init_destination = startBlock;
        destination.manager.empty_output_buffer = blockFull;
        destination.manager.term_destination = lastBlock;
        info.dest = &destination.manager;
        const bool gray = picture.layout == Layout::gray;
        info.image_width = JDIMENSION(picture.width);
        info.image_height = JDIMENSION(picture.height);
        info.input_components = samplesPerPixel(picture.layout);
        info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
        // jpeg_set_defaults reads in_color_space, so it follows that line, and it would overwrite
        // the density and quality set after it.
        jpeg_set_defaults(&info);
        info.density_unit = 1;  // dots per inch
        info.X_density = outputDpi;
        info.Y_density = outputDpi;
        // TRUE keeps the quantisation tables within baseline limits.
        jpeg_set_quality(&info, quality, TRUE);
        jpeg_start_compress(&info, TRUE);
        // The profile has to follow jpeg_start_compress and precede the first scanline; grey
        // pictures never get one.
        if (!gray && !picture.iccProfile.isEmpty())
            jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET*>(picture.iccProfile.constData()),
                                   unsigned(picture.iccProfile.size()));
        return true;
    }

    bool write(const std::uint8_t* row)
    {
        if (setjmp(failure.jump))
            return false;
        JSAMPROW rows[1] = {const_cast<JSAMPROW>(row)};
        return jpeg_write_scanlines(&info, rows, 1) == 1;
    }

    bool end()
    {
        if (setjmp(failure.jump))
            return false;
        jpeg_finish_compress(&info);
        return true;
    }
};

JpegRowWriter::JpegRowWriter(const RowPicture& picture, int quality) : m(std::make_unique<State>())
{
    if (picture.width <= 0 || picture.height <= 0 || picture.width > JPEG_MAX_DIMENSION ||
        picture.height > JPEG_MAX_DIMENSION || !withinPixelLimit(picture.width, picture.height))
        return;
    // Quality is clamped to libjpeg's range: 0 writes at 1, 150 at 100.
    m->ok = m->start(picture, std::clamp(quality, 1, 100));
}

JpegRowWriter::~JpegRowWriter() = default;

bool JpegRowWriter::writeRow(const std::uint8_t* row)
{
    // next_scanline counts rows written; a row past the height closes the writer.
    if (!m->ok || m->info.next_scanline >= m->info.image_height || !m->write(row))
        return m->ok = false;
    return true;
}

std::optional<QByteArray> JpegRowWriter::finish()
{
    // jpeg_finish_compress calls lastBlock, which appends the final partial block before the bytes
    // are moved out.
    if (!m->ok || m->info.next_scanline != m->info.image_height || !m->end())
        return std::nullopt;
    m->ok = false;
    return std::move(m->out);
}

}  // namespace images::rows
