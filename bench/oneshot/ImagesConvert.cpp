// Format Converter as a one-shot program: `farrowby_images_convert IN OUT` opens IN the way the screen
// does, converts it to the format OUT's extension names (jpg, png, heic or gif; JPEG at the screen's
// default quality) and saves it the way the screen does, so the whole process can be timed and its
// peak memory read beside `vips copy IN OUT`.
#include "common/AtomicSave.h"
#include "tools/images/engine/FormatConverter.h"
#include "tools/images/engine/ImageDecoder.h"

#include <QFileInfo>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN OUT\n", argv[0]);
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const std::optional<images::ImageFormat> format = images::imageFormatFromRawValue(QFileInfo(out).suffix());
    if (!format) {
        std::fprintf(stderr, "OUT must end in .jpg, .png, .heic or .gif\n");
        return 2;
    }
    // As the screen opens a file: the figures and a small copy, the file's bytes kept.
    images::DecodeOptions options;
    options.fitWithin = images::converterOpeningSide;
    const images::DecodedImage opened = images::decodeFile(in, options);
    if (!opened.ok()) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    const std::optional<QByteArray> bytes = images::convertBytes(opened.bytes, *format, images::defaultJpegQuality);
    if (!bytes || !saveFileAtomically(out, *bytes)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
