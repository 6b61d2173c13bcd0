#include "tools/math/engine/MathFormatting.h"

#include "common/Numbers.h"

namespace math {

QString trimTrailingZeros(QString text)
{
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

QString withMinusSigns(QString text)
{
    text.replace(u'-', QChar(0x2212));
    return text;
}

}  // namespace math
