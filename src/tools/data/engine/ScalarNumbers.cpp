#include "tools/data/engine/ScalarNumbers.h"

#include "common/Numbers.h"

#include <cmath>

namespace ScalarNumbers {

namespace {

// Whether the digits before the exponent hold anything but zeros, so that a zero result means the
// value was too small for a double.
bool hasNonZeroDigit(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const bool hex = text.mid(i, 2).compare(u"0x", Qt::CaseInsensitive) == 0;
    if (hex)
        i += 2;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (hex ? (c == u'p' || c == u'P') : (c == u'e' || c == u'E'))
            break;
        if (c != u'0' && c != u'.')
            return true;
    }
    return false;
}

bool spellsInfinity(QStringView text)
{
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-'))
        text = text.mid(1);
    return text.startsWith(u"inf", Qt::CaseInsensitive);
}

}  // namespace

std::optional<double> readDouble(QStringView text)
{
    const std::optional<double> value = numbers::readDecimal(text);
    if (!value)
        return std::nullopt;
    // The C library flags tiny results that a double still holds as well, so the result itself
    // tells what went wrong: an infinity nobody wrote, or a zero from digits that were not zero.
    if (std::isinf(*value) && !spellsInfinity(text))
        return std::nullopt;
    if (*value == 0 && hasNonZeroDigit(text))
        return std::nullopt;
    return value;
}

}  // namespace ScalarNumbers
