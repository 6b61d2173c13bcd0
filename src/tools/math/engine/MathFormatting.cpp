/*
 * Implements the shared number-to-text helpers on top of printf patterns passed to
 * numbers::format.
 */
#include "tools/math/engine/MathFormatting.h"

#include "common/Numbers.h"

#include <cmath>

namespace math {

QString trimTrailingZeros(QString text)
{
    // Without this check, a whole number such as "100" would lose its zeros and become "1".
    if (!text.contains(u'.'))
        return text;
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u'0')
        --end;
    if (end > 0 && text[end - 1] == u'.')
        --end;
    text.truncate(end);
    return text;
}

QString fixedTrimmed(double value, int decimals)
{
    return trimTrailingZeros(numbers::format("%.*f", decimals, value));
}

QString wholeNumberOr(double value, const char* pattern)
{
    if (value == std::trunc(value)) {  // false for NaN; infinities fail the range check
        // Falls through to the pattern when the whole value lies outside the 64-bit range, as 1e20
        // does.
        if (const auto whole = numbers::toInt64(value))
            return numbers::format("%lld", static_cast<long long>(*whole));
    }
    return numbers::format(pattern, value);
}

QString withMinusSigns(QString text)
{
    text.replace(u'-', QChar(0x2212));
    return text;
}

}  // namespace math
