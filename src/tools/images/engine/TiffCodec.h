#pragma once

#include <QByteArray>
#include <QByteArrayView>

// TIFF beyond what Qt's writer does; the work is in the images module.
namespace images::tiff {

// `plain`, a TIFF Qt wrote without compression, written again with the compression `source` uses: a
// lossless one (LZW, Deflate, PackBits, LZMA, Zstandard) with its predictor, or Deflate for a lossy or
// fax one. `plain` itself when the source is uncompressed or the module cannot do it.
QByteArray withCompressionOf(const QByteArray& plain, QByteArrayView source);

}  // namespace images::tiff
