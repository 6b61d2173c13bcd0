/*
 * Exposes the HEIF, metadata and TIFF functions through one C-linkage entry point, which returns a
 * static table built once and valid for the life of the process.
 */
#include "tools/images/module/ModuleParts.h"

extern "C" Q_DECL_EXPORT const images::module::Functions* farrowby_images_module()
{
    static const images::module::Functions functions{
        .heifDecode = &images::heif::nativeDecode,
        .heifUprightSize = &images::heif::nativeUprightSize,
        .heifMetadata = &images::heif::nativeMetadata,
        .heifEncode = &images::heif::nativeEncode,
        .initializeMetadataLibrary = &images::metadata::nativeInitializeLibrary,
        .addLibraryMetadata = &images::metadata::nativeAddLibraryMetadata,
        .tiffRecompress = &images::tiff::nativeRecompress,
    };
    return &functions;
}
