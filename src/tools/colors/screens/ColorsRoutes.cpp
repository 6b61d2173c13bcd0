/*
 * Lists the colour screens, nine in all, each under the catalog name it is reached by. Each name
 * is paired with makeToolScreen instantiated for that screen's view class. The entries come back
 * in the order written here, from Color Picker to Random Color. Adding a screen to the colour area
 * means adding its header include above and one more name–factory pair to this list.
 */
#include "tools/colors/screens/ColorsRoutes.h"

#include "tools/colors/screens/ColorConverterView.h"
#include "tools/colors/screens/ColorOppositeView.h"
#include "tools/colors/screens/ColorPickerToolView.h"
#include "tools/colors/screens/ComplementaryColorsView.h"
#include "tools/colors/screens/ContrastCheckerView.h"
#include "tools/colors/screens/GradientGeneratorView.h"
#include "tools/colors/screens/PaletteGeneratorView.h"
#include "tools/colors/screens/RandomColorView.h"
#include "tools/colors/screens/TintShadeView.h"

QList<ToolRoute> colorsRoutes()
{
    return {
        {QStringLiteral("Color Picker"), makeToolScreen<ColorPickerToolView>},
        {QStringLiteral("Color Converter"), makeToolScreen<ColorConverterView>},
        {QStringLiteral("Contrast Checker"), makeToolScreen<ContrastCheckerView>},
        {QStringLiteral("Color Palette"), makeToolScreen<PaletteGeneratorView>},
        {QStringLiteral("Gradient Generator"), makeToolScreen<GradientGeneratorView>},
        {QStringLiteral("Tint & Shade"), makeToolScreen<TintShadeView>},
        {QStringLiteral("Complementary Colors"), makeToolScreen<ComplementaryColorsView>},
        {QStringLiteral("Color Opposite"), makeToolScreen<ColorOppositeView>},
        {QStringLiteral("Random Color"), makeToolScreen<RandomColorView>},
    };
}
