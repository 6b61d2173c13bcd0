/*
 * Parses and prints numbers without regard to the process locale: readDecimal and format run the C
 * library under one shared C-locale handle, while readWholeNumber and toInt64 check the range
 * themselves so that out-of-range input gives nothing instead of undefined behaviour.
 */
#include "common/Numbers.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace numbers {

namespace {

// Created once, on first use, and kept for the life of the process; strtod_l and uselocale both
// take this handle.
locale_t cLocale()
{
    static const locale_t handle = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return handle;
}

// The text as ASCII bytes, or nothing when it holds anything else (a NUL included, which would end
// the C string early and let the rest of the text pass unread).
std::optional<QByteArray> asciiBytes(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() == 0 || c.unicode() > 0x7F)
            return std::nullopt;
        bytes.append(char(c.unicode()));
    }
    return bytes;
}

}  // namespace

std::optional<double> readDecimal(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> bytes = asciiBytes(text);
    if (!bytes)
        return std::nullopt;
    const char first = bytes->front();
    // strtod would skip leading white space, so it is refused here, making " 1" fail like any
    // other stray text; the characters tested are the C locale's isspace set.
    if (first == ' ' || (first >= '\t' && first <= '\r'))
        return std::nullopt;
    char* end = nullptr;
    // With the C locale the decimal point is always "."; the end pointer must reach the last byte,
    // so "1x" and "1 " are refused.
    const double value = strtod_l(bytes->constData(), &end, cLocale());
    if (end != bytes->constData() + bytes->size())
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> readWholeNumber(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        // Accumulate toward the sign so the lowest value fits.
        if (__builtin_mul_overflow(value, 10, &value))
            return std::nullopt;
        // Example "-12": 0 becomes -1, then -12. "-9223372036854775808" ends exactly at the
        // minimum, which building a positive value first would overflow.
        if (negative ? __builtin_sub_overflow(value, digit, &value) : __builtin_add_overflow(value, digit, &value))
            return std::nullopt;
    }
    return value;
}

QString format(const char* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    va_list copy;
    // The first vsnprintf consumes its va_list, so the measuring pass uses a copy and the writing
    // pass the original.
    va_copy(copy, args);
    // uselocale changes only this thread's locale, and the previous one is restored before
    // returning.
    const locale_t previous = uselocale(cLocale());
    const int length = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    QByteArray buffer;
    if (length > 0) {
        // length + 1 bytes are passed to leave room for the terminating NUL, which QByteArray
        // keeps just past its size; a length of zero or less leaves the text empty.
        buffer.resize(length);
        std::vsnprintf(buffer.data(), std::size_t(length) + 1, pattern, args);
    }
    uselocale(previous);
    va_end(args);
    QString out = QString::fromLatin1(buffer);
    out.replace(QLatin1String("-nan"), QLatin1String("nan"));
    out.replace(QLatin1String("-NAN"), QLatin1String("NAN"));
    return out;
}

QString shortest(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    char buffer[64];
    // With no format given, to_chars produces the shortest form that reads back as the same
    // double; infinities come out as "inf" and "-inf".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::optional<std::int64_t> toInt64(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double truncated = std::trunc(value);
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (truncated < -9223372036854775808.0 || truncated >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<std::int64_t>(truncated);
}

}  // namespace numbers
