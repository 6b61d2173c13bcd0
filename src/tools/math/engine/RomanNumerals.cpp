/*
 * Converts between the integers 1 to 3999 and their canonical Roman numerals. romanFromInt writes
 * a numeral greedily from a descending symbol table. intFromRoman adds up the letters and then
 * accepts the text only if romanFromInt writes back the same text, so the writer also defines what
 * is canonical. romanResult trims the input and dispatches on the mode, and romanHasError and
 * romanErrorText build on it for the field's error line. The per-mode captions come from a table
 * indexed by the enum.
 */
#include "tools/math/engine/RomanNumerals.h"

#include "common/Numbers.h"
#include "common/Unicode.h"

namespace {

struct Symbol {
    int value;
    const char16_t* text;
};

// The order must stay descending, with the subtractive pairs between their neighbours, for the
// greedy loop in romanFromInt. For example, 1994 takes M (994 left), CM (94), XC (4) and IV,
// giving MCMXCIV.
constexpr Symbol kSymbols[] = {
    {1000, u"M"}, {900, u"CM"}, {500, u"D"}, {400, u"CD"}, {100, u"C"}, {90, u"XC"}, {50, u"L"},
    {40, u"XL"},  {10, u"X"},   {9, u"IX"},  {5, u"V"},    {4, u"IV"},  {1, u"I"},
};

constexpr std::int64_t kLargest = 3999;
// MMMDCCCLXXXVIII (3888): no canonical numeral is longer.
constexpr qsizetype kLongestNumeral = 15;

// Any other character gives 0, and intFromRoman treats that as a rejection.
int letterValue(char16_t c)
{
    switch (c) {
    case u'I': return 1;
    case u'V': return 5;
    case u'X': return 10;
    case u'L': return 50;
    case u'C': return 100;
    case u'D': return 500;
    case u'M': return 1000;
    default: return 0;
    }
}

}  // namespace

namespace {

struct RomanModeTexts {
    const char16_t* raw;
    const char16_t* inputCaption;
    const char16_t* inputPlaceholder;
    const char16_t* outputCaption;
};

const RomanModeTexts& texts(RomanMode mode)
{
    static constexpr RomanModeTexts table[] = {
        {u"Number \u2192 Roman", u"NUMBER", u"e.g. 2024", u"ROMAN NUMERAL"},
        {u"Roman \u2192 Number", u"ROMAN NUMERAL", u"e.g. MMXXIV", u"NUMBER"},
    };
    // The table rows must follow the declaration order of RomanMode, since the enum value is the
    // index.
    return table[static_cast<int>(mode)];
}

}  // namespace

QString rawValue(RomanMode mode) { return QString::fromUtf16(texts(mode).raw); }
QString inputCaption(RomanMode mode) { return QString::fromUtf16(texts(mode).inputCaption); }
QString inputPlaceholder(RomanMode mode) { return QString::fromUtf16(texts(mode).inputPlaceholder); }
QString outputCaption(RomanMode mode) { return QString::fromUtf16(texts(mode).outputCaption); }

QString romanFromInt(std::int64_t n)
{
    if (n < 1 || n > kLargest)
        return QString();
    QString text;
    for (const Symbol& symbol : kSymbols) {
        while (n >= symbol.value) {
            text.append(QStringView(symbol.text));
            n -= symbol.value;
        }
    }
    return text;
}

std::optional<std::int64_t> intFromRoman(QStringView text)
{
    const QString upper = unicode::toUpper(text);
    // Longer text is never canonical; stopping here also keeps the walk short on huge input.
    if (upper.isEmpty() || upper.size() > kLongestNumeral)
        return std::nullopt;
    std::int64_t total = 0;
    int previous = 0;
    for (qsizetype i = upper.size(); i-- > 0;) {
        const int value = letterValue(upper[i].unicode());
        if (value == 0)
            return std::nullopt;
        total += previous > value ? -value : value;
        previous = value;
    }
    // The sum alone accepts non-canonical text: "VX" sums to 10 − 5 = 5, but romanFromInt(5) is
    // "V", so the comparison rejects it, and likewise "IIII". The comparison is against the
    // upper-cased text, which is why any letter case is accepted.
    if (total < 1 || total > kLargest || romanFromInt(total) != upper)
        return std::nullopt;
    return total;
}

std::optional<QString> romanResult(RomanMode mode, QStringView inputText)
{
    const QStringView trimmed = unicode::trimHorizontalWhiteSpace(inputText);
    if (trimmed.isEmpty())
        return std::nullopt;
    if (mode == RomanMode::fromRoman) {
        const auto value = intFromRoman(trimmed);
        if (!value)
            return std::nullopt;
        return QString::number(*value);
    }
    // A number outside 1 to 3999 parses here, but romanFromInt returns an empty string for it,
    // which the next check turns into no result.
    const auto number = numbers::readWholeNumber(trimmed);
    if (!number)
        return std::nullopt;
    QString numeral = romanFromInt(*number);
    if (numeral.isEmpty())
        return std::nullopt;
    return numeral;
}

bool romanHasError(RomanMode mode, QStringView inputText)
{
    // The untrimmed input is passed on because romanResult trims it again itself.
    return !unicode::trimHorizontalWhiteSpace(inputText).isEmpty() && !romanResult(mode, inputText);
}

QString romanErrorText(RomanMode mode, QStringView inputText)
{
    if (mode == RomanMode::fromRoman)
        return QStringLiteral("Not a valid Roman numeral");
    // The number is read again only to choose the message. Text that is not a whole number at all
    // falls through to the general prompt.
    const auto number = numbers::readWholeNumber(unicode::trimHorizontalWhiteSpace(inputText));
    if (number && *number < 1)
        return QStringLiteral("Must be \u2265 1");
    if (number && *number > kLargest)
        return QStringLiteral("Must be \u2264 3999");
    return QStringLiteral("Enter a whole number (1\u20133999)");
}

const std::array<RomanReferenceRow, 15>& romanQuickReference()
{
    // The table is a constexpr static, so the returned reference stays valid for the whole run.
    static constexpr std::array<RomanReferenceRow, 15> rows{{
        {u"I", u"1"}, {u"IV", u"4"}, {u"V", u"5"}, {u"IX", u"9"}, {u"X", u"10"}, {u"XL", u"40"}, {u"L", u"50"},
        {u"XC", u"90"}, {u"C", u"100"}, {u"CD", u"400"}, {u"D", u"500"}, {u"CM", u"900"}, {u"M", u"1000"},
        {u"MMCMXCIX", u"2999"}, {u"MMMCMXCIX", u"3999"},
    }};
    return rows;
}
