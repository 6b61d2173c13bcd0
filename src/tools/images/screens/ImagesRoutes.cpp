/*
 * Builds the route list for the image area. Each of the eight entries pairs a catalog name with
 * `makeToolScreen` instantiated for that tool's view class, so the list holds factories that have
 * not been called and builds no screens itself.
 */
#include "tools/images/screens/ImagesRoutes.h"

#include "tools/images/screens/ColorToBlackWhiteView.h"
#include "tools/images/screens/CropImageView.h"
#include "tools/images/screens/FlipRotateView.h"
#include "tools/images/screens/FormatConverterView.h"
#include "tools/images/screens/ImageCompressorView.h"
#include "tools/images/screens/ImageResizerView.h"
#include "tools/images/screens/StripEXIFView.h"
#include "tools/images/screens/WatermarkView.h"

QList<ToolRoute> imagesRoutes()
{
    // There is one entry per view header included above, so a view added to the area needs both
    // its include and a line here.
    return {
        {QStringLiteral("Image Resizer"), makeToolScreen<ImageResizerView>},
        {QStringLiteral("Image Compressor"), makeToolScreen<ImageCompressorView>},
        {QStringLiteral("Format Converter"), makeToolScreen<FormatConverterView>},
        {QStringLiteral("Crop Image"), makeToolScreen<CropImageView>},
        {QStringLiteral("Flip & Rotate"), makeToolScreen<FlipRotateView>},
        {QStringLiteral("Strip EXIF"), makeToolScreen<StripEXIFView>},
        {QStringLiteral("Watermark"), makeToolScreen<WatermarkView>},
        {QStringLiteral("Black & White"), makeToolScreen<ColorToBlackWhiteView>},
    };
}
