/*
 * Turns a text into a numbered listing: TextLines::split breaks it into lines, digitCount sizes
 * the number column from the line count, and numberedText writes each number right-aligned, then
 * two spaces and the line, joined by line feeds.
 */
#include "tools/text/engine/LineNumbers.h"

#include "tools/text/engine/TextLines.h"

namespace LineNumbers {
namespace {

// Decimal digits of a non-negative n, never fewer than one: 0 and 9 give 1, 10 gives 2, 500 gives
// 3.
int digitCount(qsizetype n)
{
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace

QString numberedText(QStringView text)
{
    if (text.isEmpty())
        return {};
    const std::vector<QStringView> lines = TextLines::split(text);
    const qsizetype lineCount = static_cast<qsizetype>(lines.size());
    const int width = digitCount(lineCount);

    QString result;
    result.reserve(text.size() + lineCount * (width + 2));
    char16_t digits[24];
    for (qsizetype k = 1; k <= lineCount; ++k) {
        if (k > 1)
            result.append(u'\n');
        qsizetype n = k;
        int used = 0;
        // Digits come out lowest first and are read back to front below; 24 slots hold any 64-bit
        // count.
        do {
            digits[used++] = static_cast<char16_t>(u'0' + n % 10);
            n /= 10;
        } while (n > 0);
        for (int pad = used; pad < width; ++pad)
            result.append(u' ');
        while (used > 0)
            result.append(QChar(digits[--used]));
        result.append(u"  ");
        result.append(lines[static_cast<std::size_t>(k - 1)]);
    }
    return result;
}

QString header(QStringView text)
{
    if (text.isEmpty())
        return QStringLiteral("Numbered output");
    return TextLines::countText(text);
}

}  // namespace LineNumbers
