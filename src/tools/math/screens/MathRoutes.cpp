#include "tools/math/screens/MathRoutes.h"

#include "tools/math/screens/RandomNumberView.h"
#include "tools/math/screens/RomanNumeralView.h"
#include "tools/math/screens/UnitConverterView.h"
#include "tools/math/screens/UnixTimestampView.h"

QList<ToolRoute> mathRoutes()
{
    return {
        {QStringLiteral("Unit Converter"), makeToolScreen<UnitConverterView>},
        {QStringLiteral("Unix Timestamp"), makeToolScreen<UnixTimestampView>},
        {QStringLiteral("Roman Numerals"), makeToolScreen<RomanNumeralView>},
        {QStringLiteral("Random Number"), makeToolScreen<RandomNumberView>},
    };
}
