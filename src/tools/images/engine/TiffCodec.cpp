/*
 * Asks the images module to recompress the TIFF; without the module, or when it answers nothing,
 * the plain bytes come back unchanged.
 */
#include "tools/images/engine/TiffCodec.h"

#include "tools/images/engine/ImagesModule.h"

namespace images::tiff {

QByteArray withCompressionOf(const QByteArray& plain, QByteArrayView source)
{
    const module::Functions* functions = module::load();
    if (!functions)
        return plain;
    return functions->tiffRecompress(plain, source).value_or(plain);
}

}  // namespace images::tiff
