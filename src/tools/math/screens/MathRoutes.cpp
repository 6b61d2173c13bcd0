/*
 * Lists the math area's tool screens as routes. Each route pairs the name shown in the catalog
 * with makeToolScreen instantiated for that view type, so a screen is built by calling its route's
 * factory rather than when this list is made.
 */
#include "tools/math/screens/MathRoutes.h"

#include "tools/math/screens/AgeCalculatorView.h"
#include "tools/math/screens/BasicCalculatorView.h"
#include "tools/math/screens/CoinFlipView.h"
#include "tools/math/screens/DaysBetweenView.h"
#include "tools/math/screens/DiceRollerView.h"
#include "tools/math/screens/NumberBaseView.h"
#include "tools/math/screens/PercentChangeView.h"
#include "tools/math/screens/PercentDifferenceView.h"
#include "tools/math/screens/PercentOfView.h"
#include "tools/math/screens/RandomNumberView.h"
#include "tools/math/screens/RomanNumeralView.h"
#include "tools/math/screens/UnitConverterView.h"
#include "tools/math/screens/UnixTimestampView.h"

QList<ToolRoute> mathRoutes()
{
    // A braced list of ToolRoute values in this order; the blank line only groups entries in the
    // source and adds no element.
    return {
        {QStringLiteral("Calculator"), makeToolScreen<BasicCalculatorView>},
        {QStringLiteral("Number Bases"), makeToolScreen<NumberBaseView>},
        {QStringLiteral("Percent Change"), makeToolScreen<PercentChangeView>},
        {QStringLiteral("Percent Difference"), makeToolScreen<PercentDifferenceView>},
        {QStringLiteral("Percent Of"), makeToolScreen<PercentOfView>},
        {QStringLiteral("Coin Flip"), makeToolScreen<CoinFlipView>},
        {QStringLiteral("Dice Roller"), makeToolScreen<DiceRollerView>},
        {QStringLiteral("Age Calculator"), makeToolScreen<AgeCalculatorView>},
        {QStringLiteral("Days Between"), makeToolScreen<DaysBetweenView>},

        {QStringLiteral("Unit Converter"), makeToolScreen<UnitConverterView>},
        {QStringLiteral("Unix Timestamp"), makeToolScreen<UnixTimestampView>},
        {QStringLiteral("Roman Numerals"), makeToolScreen<RomanNumeralView>},
        {QStringLiteral("Random Number"), makeToolScreen<RandomNumberView>},
    };
}
