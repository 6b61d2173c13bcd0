/*
 * Parses and renders signed 64-bit integers in four bases for a base-conversion screen. A static
 * table gives each InputBase its raw name, radix and placeholder. parseInBase reads the user's
 * text through std::from_chars, and renderInRadix writes any value back through std::to_chars.
 * baseResultRows builds the four output rows from one parsed value, shows "-" in every row when
 * parsing failed, and marks the row of the input base.
 */
#include "tools/math/engine/NumberBases.h"

#include "common/Unicode.h"

#include <charconv>

namespace {

struct BaseInfo {
    const char16_t* raw;
    int radix;
    const char16_t* placeholder;
};

const BaseInfo& info(InputBase base)
{
    static const BaseInfo infos[] = {
        {u"Dec", 10, u"e.g. 255"},
        {u"Bin", 2, u"e.g. 11111111"},
        {u"Hex", 16, u"e.g. FF"},
        {u"Oct", 8, u"e.g. 377"},
    };
    // Indexes the table by the enum's integer value, so the rows must stay in the enum's order.
    return infos[static_cast<int>(base)];
}

}  // namespace

QString rawValue(InputBase base) { return QString::fromUtf16(info(base).raw); }

std::optional<InputBase> inputBaseFromRawValue(QStringView raw)
{
    for (InputBase base : allInputBases) {
        if (raw == QStringView(info(base).raw))
            return base;
    }
    return std::nullopt;
}

int radix(InputBase base) { return info(base).radix; }

QString placeholder(InputBase base) { return QString::fromUtf16(info(base).placeholder); }

std::optional<std::int64_t> parseInBase(QStringView text, InputBase base)
{
    const QStringView trimmed = unicode::trimHorizontalWhiteSpace(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    // Only ASCII can be a sign or a digit; anything else fails before the conversion sees it.
    QByteArray bytes;
    bytes.reserve(trimmed.size());
    for (QChar c : trimmed) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        bytes.append(char(c.unicode()));
    }
    const char* first = bytes.constData();
    const char* const last = first + bytes.size();
    // from_chars takes a "-" but not a "+"; after a "+" a second sign must not follow.
    if (*first == '+') {
        ++first;
        if (first == last || *first == '-')
            return std::nullopt;
    }
    std::int64_t value = 0;
    // from_chars also fails on values beyond the int64 range and on a "0x" prefix. The end != last
    // check rejects trailing characters, such as "12a" in decimal.
    const auto [end, error] = std::from_chars(first, last, value, radix(base));
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

// Empty text is not reported as invalid, but text made only of white space is, since it is empty
// after trimming.
bool isInvalidInput(QStringView text, InputBase base) { return !text.isEmpty() && !parseInBase(text, base); }

QString invalidInputMessage(InputBase base)
{
    return QStringLiteral("Not a valid ") + rawValue(base) + QStringLiteral(" number");
}

QString renderInRadix(std::int64_t value, int radix)
{
    // The magnitude in unsigned arithmetic, so the lowest value has one too.
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Sized for the largest magnitude, 2^63, which takes 64 binary digits; to_chars writes no
    // terminator.
    char buffer[65];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, radix);
    // to_chars writes lowercase letters, so uppercasing turns 255 in base 16 into "FF".
    QString text = QString::fromLatin1(buffer, result.ptr - buffer).toUpper();
    if (value < 0)
        text.prepend(u'-');
    return text;
}

QString binaryGrouped(std::optional<std::int64_t> value)
{
    if (!value)
        return QStringLiteral("-");
    QString digits = renderInRadix(*value, 2);
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    // Pads on the left to a multiple of four digits: 18 is "10010", gains three zeros and prints
    // as "0001 0010".
    digits.prepend(QString((4 - digits.size() % 4) % 4, u'0'));
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 4 + 1);
    // A negative value gets U+2212 rather than a hyphen, as in "−1010" for −10.
    if (negative)
        grouped.append(QChar(0x2212));
    for (qsizetype i = 0; i < digits.size(); i += 4) {
        if (i > 0)
            grouped.append(u' ');
        grouped.append(QStringView(digits).sliced(i, 4));
    }
    return grouped;
}

QString numberBasesRangeNote()
{
    return QStringLiteral("Range: \u22129,223,372,036,854,775,808 to 9,223,372,036,854,775,807 (Int64)");
}

QString BaseResultRow::copyTooltip() const { return QStringLiteral("Copy ") + label + QStringLiteral(" value"); }

std::array<BaseResultRow, 4> baseResultRows(std::optional<std::int64_t> value, InputBase inputBase)
{
    using Color = BaseResultRow::BadgeColor;
    auto row = [&](InputBase base, const char* badge, Color color, const char* label) {
        BaseResultRow r{base, QString::fromLatin1(badge), color, QString::fromLatin1(label), QStringLiteral("-"),
                        std::nullopt, base == inputBase};
        // Without a value the row keeps "-" and no detail, but it still marks whether it is the
        // input base.
        if (!value)
            return r;
        r.value = renderInRadix(*value, radix(base));
        switch (base) {
        case InputBase::decimal:
            break;
        case InputBase::binary:
            r.detail = binaryGrouped(value);
            break;
        case InputBase::hexadecimal:
            // The prefixes go in front of the upper-case value, so 255 shows "0xFF" and "0o377".
            r.detail = QStringLiteral("0x") + r.value;
            break;
        case InputBase::octal:
            r.detail = QStringLiteral("0o") + r.value;
            break;
        }
        return r;
    };
    return {
        row(InputBase::decimal, "DEC", Color::blue, "Decimal"),
        row(InputBase::binary, "BIN", Color::orange, "Binary"),
        row(InputBase::hexadecimal, "HEX", Color::purple, "Hexadecimal"),
        row(InputBase::octal, "OCT", Color::green, "Octal"),
    };
}
