/*
 * Turns one Unicode scalar value into the nine display texts of a CharInfo, and reads the
 * inspector's two kinds of input: the first character of typed text, or a typed decimal or
 * hexadecimal code. Both paths end in charInfoOf, which takes the name and general category from
 * ICU and formats the numbers through numbers::format. readUnsigned32 does the digit work for
 * codeFromText, which tries the prefixes first, then decimal, then hexadecimal. The printable
 * ASCII table is built once, on the first call, and is shared by reference after that.
 */
#include "tools/developer-encoders/engine/CharInfo.h"

#include "common/Numbers.h"
#include "common/Unicode.h"

#include <unicode/uchar.h>

namespace {

// The first test excludes everything past U+10FFFF and the second excludes the UTF-16 surrogate
// block, so 0xD800 and 0x110000 are rejected while 0xD7FF and 0x10FFFF pass.
bool isScalar(std::uint32_t v) { return v < 0x110000 && !(v >= 0xD800 && v <= 0xDFFF); }

QString unicodeName(char32_t c)
{
    char buffer[256];
    UErrorCode status = U_ZERO_ERROR;
    // u_charName returns the full name length. A length of 0 means no name, and a length that
    // fills the buffer means the name did not fit, so both give "-" rather than an empty or cut
    // name.
    const int32_t length = u_charName(UChar32(c), U_UNICODE_CHAR_NAME, buffer, sizeof buffer, &status);
    if (U_FAILURE(status) || length <= 0 || length >= int32_t(sizeof buffer))
        return QStringLiteral("-");
    return QString::fromLatin1(buffer, length);
}

QString binaryDigits(std::uint32_t v)
{
    QString digits;
    // A do-while, so that 0 still yields one digit, "0". Bits are prepended lowest first, so 65 is
    // built as "1", "01", … "1000001".
    do {
        digits.prepend(QChar(u'0' + (v & 1)));
        v >>= 1;
    } while (v != 0);
    return digits;
}

int digitValue(char16_t c, int base)
{
    // Letters a–f in either case give 10–15, and any other character stays -1. The last test then
    // refuses digits too large for the base: 'A' in base 10 gives -1, and -1 itself passes through
    // because it is below every base.
    int value = -1;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    return value < base ? value : -1;
}

}  // namespace

QString generalCategoryText(char32_t codePoint)
{
    // Each ICU category maps to a fixed lower camel-case text; U_UNASSIGNED and any value not
    // listed fall to "unassigned".
    switch (UCharCategory(u_charType(UChar32(codePoint)))) {
    case U_UPPERCASE_LETTER: return QStringLiteral("uppercaseLetter");
    case U_LOWERCASE_LETTER: return QStringLiteral("lowercaseLetter");
    case U_TITLECASE_LETTER: return QStringLiteral("titlecaseLetter");
    case U_MODIFIER_LETTER: return QStringLiteral("modifierLetter");
    case U_OTHER_LETTER: return QStringLiteral("otherLetter");
    case U_NON_SPACING_MARK: return QStringLiteral("nonspacingMark");
    case U_COMBINING_SPACING_MARK: return QStringLiteral("spacingMark");
    case U_ENCLOSING_MARK: return QStringLiteral("enclosingMark");
    case U_DECIMAL_DIGIT_NUMBER: return QStringLiteral("decimalNumber");
    case U_LETTER_NUMBER: return QStringLiteral("letterNumber");
    case U_OTHER_NUMBER: return QStringLiteral("otherNumber");
    case U_CONNECTOR_PUNCTUATION: return QStringLiteral("connectorPunctuation");
    case U_DASH_PUNCTUATION: return QStringLiteral("dashPunctuation");
    case U_START_PUNCTUATION: return QStringLiteral("openPunctuation");
    case U_END_PUNCTUATION: return QStringLiteral("closePunctuation");
    case U_INITIAL_PUNCTUATION: return QStringLiteral("initialPunctuation");
    case U_FINAL_PUNCTUATION: return QStringLiteral("finalPunctuation");
    case U_OTHER_PUNCTUATION: return QStringLiteral("otherPunctuation");
    case U_MATH_SYMBOL: return QStringLiteral("mathSymbol");
    case U_CURRENCY_SYMBOL: return QStringLiteral("currencySymbol");
    case U_MODIFIER_SYMBOL: return QStringLiteral("modifierSymbol");
    case U_OTHER_SYMBOL: return QStringLiteral("otherSymbol");
    case U_SPACE_SEPARATOR: return QStringLiteral("spaceSeparator");
    case U_LINE_SEPARATOR: return QStringLiteral("lineSeparator");
    case U_PARAGRAPH_SEPARATOR: return QStringLiteral("paragraphSeparator");
    case U_CONTROL_CHAR: return QStringLiteral("control");
    case U_FORMAT_CHAR: return QStringLiteral("format");
    case U_SURROGATE: return QStringLiteral("surrogate");
    case U_PRIVATE_USE_CHAR: return QStringLiteral("privateUse");
    case U_UNASSIGNED:
    default: return QStringLiteral("unassigned");
    }
}

CharInfo charInfoOf(char32_t scalar)
{
    // Anything outside the scalar range becomes U+FFFD before any text is built, so all nine facts
    // describe that same character.
    const std::uint32_t v = isScalar(scalar) ? scalar : 0xFFFD;
    // %04X pads to at least four upper-case digits and grows past four when needed: 0x41 gives
    // "0041" and 0x1F600 gives "1F600". The same digits feed hex, htmlHex and unicodePoint.
    const QString h = numbers::format("%04X", unsigned(v));
    CharInfo info;
    unicode::appendCodePoint(info.character, v);
    info.decimal = numbers::format("%u", unsigned(v));
    info.hex = QStringLiteral("0x") + h;
    info.binary = binaryDigits(v);
    info.htmlEntity = QStringLiteral("&#") + info.decimal + u';';
    info.htmlHex = QStringLiteral("&#x") + h + u';';
    info.unicodePoint = QStringLiteral("U+") + h;
    info.name = unicodeName(v);
    info.category = generalCategoryText(v);
    return info;
}

std::optional<CharInfo> charInfo(QStringView input)
{
    if (input.isEmpty())
        return std::nullopt;
    // codePointAt gives a lone surrogate back as itself; charInfoOf takes it as U+FFFD.
    return charInfoOf(unicode::codePointAt(input, 0));
}

std::optional<std::uint32_t> readUnsigned32(QStringView text, int base)
{
    qsizetype i = 0;
    bool negative = false;
    // Only one leading sign is taken. A lone "+" or "-" leaves no digits, and the next test
    // refuses the empty rest.
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i].unicode(), base);
        if (digit < 0)
            return std::nullopt;
        // Each step computes value × base + digit with both operations checked, so in base 16
        // "FFFFFFFF" is accepted and "100000000" fails on the multiply instead of wrapping.
        if (__builtin_mul_overflow(value, std::uint32_t(base), &value) ||
            __builtin_add_overflow(value, std::uint32_t(digit), &value))
            return std::nullopt;
    }
    // A minus sign survives only on zero, so "-0" reads as 0 and "-1" reads as nothing.
    if (negative && value != 0)
        return std::nullopt;
    return value;
}

std::optional<char32_t> codeFromText(QStringView input)
{
    const QStringView code = unicode::trimWhiteSpace(input);
    if (code.isEmpty())
        return std::nullopt;
    std::optional<std::uint32_t> value;
    const bool twoOrMore = code.size() >= 2;
    // The prefix tests need two code units. A bare "u+" or "0x" hands an empty text to
    // readUnsigned32, which refuses it.
    if (twoOrMore && (code[0] == u'u' || code[0] == u'U') && code[1] == u'+')
        value = readUnsigned32(code.sliced(2), 16);
    else if (twoOrMore && code[0] == u'0' && (code[1] == u'x' || code[1] == u'X'))
        value = readUnsigned32(code.sliced(2), 16);
    else if (!(value = readUnsigned32(code, 10)))
        value = readUnsigned32(code, 16);
    // Values that parse but are no scalar, such as "D800" or "0x110000", give nothing here, unlike
    // charInfoOf, which would show U+FFFD.
    if (!value || !isScalar(*value))
        return std::nullopt;
    return char32_t(*value);
}

std::optional<CharInfo> characterFromCode(QStringView input)
{
    if (const std::optional<char32_t> code = codeFromText(input))
        return charInfoOf(*code);
    return std::nullopt;
}

std::optional<CharInfo> currentInfo(CharInspectorMode mode, QStringView input)
{
    return mode == CharInspectorMode::codeToChar ? characterFromCode(input) : charInfo(input);
}

std::array<InfoRowData, 9> infoRows(const CharInfo& info)
{
    return {{
        {QStringLiteral("Character"), info.character},
        {QStringLiteral("Decimal"), info.decimal},
        {QStringLiteral("Hex"), info.hex},
        {QStringLiteral("Binary"), info.binary},
        {QStringLiteral("HTML Entity"), info.htmlEntity},
        {QStringLiteral("HTML Hex"), info.htmlHex},
        {QStringLiteral("Unicode"), info.unicodePoint},
        {QStringLiteral("Name"), info.name},
        {QStringLiteral("Category"), info.category},
    }};
}

const std::array<AsciiCell, 95>& asciiTable()
{
    // The lambda runs once, on the first call, under the language's rule for function-local
    // statics; later calls return the same array.
    static const std::array<AsciiCell, 95> cells = [] {
        std::array<AsciiCell, 95> table;
        for (char32_t code = 32; code <= 126; ++code) {
            // The index is the code minus 32, so the 95 cells hold codes 32 to 126 in order.
            AsciiCell& cell = table[code - 32];
            cell.code = code;
            cell.character = QString(QChar(char16_t(code)));
            cell.display = code == 32 ? QStringLiteral("SP") : cell.character;
            cell.decimal = numbers::format("%lld", static_cast<long long>(code));
            cell.hex = numbers::format("0x%02X", unsigned(code));
            cell.accessibleName = (code == 32 ? QStringLiteral("Space") : cell.character) + QStringLiteral(", code ") +
                                  cell.decimal + QStringLiteral(", ") + cell.hex;
        }
        return table;
    }();
    return cells;
}
