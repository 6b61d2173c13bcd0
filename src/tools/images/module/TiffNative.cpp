#include "tools/images/module/ModuleParts.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

// A TIFF that Qt wrote without compression, written again with the compression of the file it was made
// from. Only the picture's own fields are copied (size, samples, colour model, resolution, orientation,
// colour profile): the copy carries no more metadata than Qt's file did.
namespace images::tiff {

namespace {

// libtiff reads and writes through these, over bytes in memory.
struct MemoryFile {
    QByteArrayView in;
    QByteArray* out = nullptr;
    qint64 at = 0;

    QByteArrayView data() const { return out ? QByteArrayView(*out) : in; }
};

MemoryFile* fileOf(thandle_t handle) { return static_cast<MemoryFile*>(handle); }

tmsize_t readMemory(thandle_t handle, void* buffer, tmsize_t size)
{
    MemoryFile* file = fileOf(handle);
    const QByteArrayView data = file->data();
    if (size < 0 || file->at >= data.size())
        return 0;
    const qint64 count = std::min<qint64>(size, data.size() - file->at);
    std::memcpy(buffer, data.data() + file->at, size_t(count));
    file->at += count;
    return tmsize_t(count);
}

tmsize_t writeMemory(thandle_t handle, void* buffer, tmsize_t size)
{
    MemoryFile* file = fileOf(handle);
    if (!file->out || size < 0)
        return -1;
    try {
        if (file->at + size > file->out->size())
            file->out->resize(qsizetype(file->at + size), '\0');
    } catch (const std::bad_alloc&) {
        return -1;
    }
    std::memcpy(file->out->data() + file->at, buffer, size_t(size));
    file->at += size;
    return size;
}

toff_t seekMemory(thandle_t handle, toff_t offset, int whence)
{
    MemoryFile* file = fileOf(handle);
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = file->at;
    else if (whence == SEEK_END)
        base = file->data().size();
    const qint64 target = base + qint64(offset);
    // Reading stays within the bytes; writing may seek past their end (the gap is filled on write).
    if (offset > toff_t(INT64_MAX / 2) || target < 0 || (!file->out && target > file->data().size()))
        return toff_t(-1);
    file->at = target;
    return toff_t(target);
}

int closeMemory(thandle_t) { return 0; }
toff_t sizeOfMemory(thandle_t handle) { return toff_t(fileOf(handle)->data().size()); }
int noMapping(thandle_t, void**, toff_t*) { return 0; }
void noUnmapping(thandle_t, void*, toff_t) {}

int keepQuiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffClose {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using Tiff = std::unique_ptr<TIFF, TiffClose>;

Tiff open(MemoryFile& file, const char* mode)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, keepQuiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, keepQuiet, nullptr);
    // One allocation past this is refused: no directory in a small file makes libtiff take gigabytes.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(512) * 1024 * 1024);
    TIFF* tiff = TIFFClientOpenExt("memory", mode, &file, readMemory, writeMemory, seekMemory, closeMemory,
                                   sizeOfMemory, noMapping, noUnmapping, options);
    TIFFOpenOptionsFree(options);
    return Tiff(tiff);
}

bool isLossless(uint16_t compression)
{
    switch (compression) {
    case COMPRESSION_LZW:
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_PACKBITS:
    case COMPRESSION_LZMA:
    case COMPRESSION_ZSTD: return true;
    default: return false;
    }
}

bool takesPredictor(uint16_t compression)
{
    return compression == COMPRESSION_LZW || compression == COMPRESSION_ADOBE_DEFLATE ||
           compression == COMPRESSION_LZMA || compression == COMPRESSION_ZSTD;
}

// The compression the copy is written with, and its predictor, from the source's first directory:
// a lossless one stays as it was; a lossy or fax one (JPEG, CCITT) becomes Deflate with the
// horizontal predictor rather than a second lossy generation; none stays none.
struct Scheme {
    uint16_t compression = COMPRESSION_NONE;
    uint16_t predictor = PREDICTOR_NONE;
};

std::optional<Scheme> schemeOf(QByteArrayView source)
{
    MemoryFile file{source};
    const Tiff tiff = open(file, "rm");
    if (!tiff)
        return std::nullopt;
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &compression);
    Scheme scheme;
    if (compression == COMPRESSION_NONE)
        return scheme;
    if (compression == COMPRESSION_DEFLATE)  // the old code of the same method
        compression = COMPRESSION_ADOBE_DEFLATE;
    if (isLossless(compression) && TIFFIsCODECConfigured(compression)) {
        scheme.compression = compression;
        uint16_t predictor = PREDICTOR_NONE;
        if (takesPredictor(compression) && TIFFGetField(tiff.get(), TIFFTAG_PREDICTOR, &predictor))
            scheme.predictor = predictor;
    } else {
        scheme.compression = COMPRESSION_ADOBE_DEFLATE;
        scheme.predictor = PREDICTOR_HORIZONTAL;
    }
    return scheme;
}

template <typename T>
bool copyField(TIFF* from, TIFF* to, ttag_t tag)
{
    T value{};
    return !TIFFGetField(from, tag, &value) || TIFFSetField(to, tag, value);
}

bool copyPictureFields(TIFF* from, TIFF* to)
{
    bool ok = copyField<uint32_t>(from, to, TIFFTAG_IMAGEWIDTH) && copyField<uint32_t>(from, to, TIFFTAG_IMAGELENGTH) &&
              copyField<uint16_t>(from, to, TIFFTAG_BITSPERSAMPLE) &&
              copyField<uint16_t>(from, to, TIFFTAG_SAMPLESPERPIXEL) &&
              copyField<uint16_t>(from, to, TIFFTAG_PHOTOMETRIC) && copyField<uint16_t>(from, to, TIFFTAG_PLANARCONFIG) &&
              copyField<uint16_t>(from, to, TIFFTAG_SAMPLEFORMAT) && copyField<uint16_t>(from, to, TIFFTAG_FILLORDER) &&
              copyField<uint16_t>(from, to, TIFFTAG_ORIENTATION) &&
              copyField<uint16_t>(from, to, TIFFTAG_RESOLUTIONUNIT) && copyField<float>(from, to, TIFFTAG_XRESOLUTION) &&
              copyField<float>(from, to, TIFFTAG_YRESOLUTION);
    uint16_t extraCount = 0;
    uint16_t* extra = nullptr;
    if (ok && TIFFGetField(from, TIFFTAG_EXTRASAMPLES, &extraCount, &extra))
        ok = TIFFSetField(to, TIFFTAG_EXTRASAMPLES, extraCount, extra);
    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    if (ok && TIFFGetField(from, TIFFTAG_COLORMAP, &red, &green, &blue))
        ok = TIFFSetField(to, TIFFTAG_COLORMAP, red, green, blue);
    uint32_t profileSize = 0;
    void* profile = nullptr;
    if (ok && TIFFGetField(from, TIFFTAG_ICCPROFILE, &profileSize, &profile))
        ok = TIFFSetField(to, TIFFTAG_ICCPROFILE, profileSize, profile);
    return ok;
}

}  // namespace

std::optional<QByteArray> nativeRecompress(QByteArrayView plain, QByteArrayView source)
{
    const std::optional<Scheme> scheme = schemeOf(source);
    if (!scheme)
        return std::nullopt;
    if (scheme->compression == COMPRESSION_NONE)
        return std::nullopt;  // the plain file is already what the source had

    MemoryFile input{plain};
    const Tiff from = open(input, "rm");
    if (!from || TIFFIsTiled(from.get()))
        return std::nullopt;
    uint16_t planar = PLANARCONFIG_CONTIG, bits = 8, format = SAMPLEFORMAT_UINT;
    TIFFGetFieldDefaulted(from.get(), TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(from.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(from.get(), TIFFTAG_SAMPLEFORMAT, &format);
    uint32_t height = 0;
    if (planar != PLANARCONFIG_CONTIG || !TIFFGetField(from.get(), TIFFTAG_IMAGELENGTH, &height))
        return std::nullopt;

    QByteArray bytes;
    MemoryFile output{{}, &bytes};
    Tiff to = open(output, "w");
    if (!to || !copyPictureFields(from.get(), to.get()) ||
        !TIFFSetField(to.get(), TIFFTAG_COMPRESSION, scheme->compression))
        return std::nullopt;
    // A predictor only where it fits the samples: differences of whole numbers of 8 to 32 bits, or of
    // floating-point ones.
    uint16_t predictor = scheme->predictor;
    if (predictor == PREDICTOR_HORIZONTAL && (format == SAMPLEFORMAT_IEEEFP || (bits != 8 && bits != 16 && bits != 32)))
        predictor = PREDICTOR_NONE;
    if (predictor == PREDICTOR_FLOATINGPOINT && format != SAMPLEFORMAT_IEEEFP)
        predictor = bits == 8 || bits == 16 || bits == 32 ? PREDICTOR_HORIZONTAL : PREDICTOR_NONE;
    if (predictor != PREDICTOR_NONE && !TIFFSetField(to.get(), TIFFTAG_PREDICTOR, predictor))
        return std::nullopt;
    if (!TIFFSetField(to.get(), TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(to.get(), uint32_t(-1))))
        return std::nullopt;

    const tmsize_t rowBytes = TIFFScanlineSize(from.get());
    if (rowBytes <= 0)
        return std::nullopt;
    std::vector<std::uint8_t> row(static_cast<size_t>(rowBytes));
    for (uint32_t y = 0; y < height; ++y) {
        if (TIFFReadScanline(from.get(), row.data(), y, 0) < 0 || TIFFWriteScanline(to.get(), row.data(), y, 0) < 0)
            return std::nullopt;
    }
    if (!TIFFWriteDirectory(to.get()))
        return std::nullopt;
    to.reset();
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

}  // namespace images::tiff
