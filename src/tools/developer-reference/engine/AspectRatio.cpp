/*
 * Turns width and height texts into a reduced ratio or a decimal ratio, and finds the missing side
 * of a ratio. Whole-number and decimal text are read through the shared number helpers; text that
 * cannot be read gives "-" or an empty string.
 */
#include "tools/developer-reference/engine/AspectRatio.h"

#include "common/Numbers.h"

#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>

namespace aspect {

namespace {

std::optional<double> positiveNumber(QStringView text)
{
    const std::optional<double> value = numbers::readDecimal(text);
    // The negated comparison also rejects NaN, which fails every comparison.
    if (!value || !(*value > 0))
        return std::nullopt;
    return value;
}

}  // namespace

QString simplifiedRatio(QStringView widthText, QStringView heightText)
{
    const std::optional<std::int64_t> w = numbers::readWholeNumber(widthText);
    const std::optional<std::int64_t> h = numbers::readWholeNumber(heightText);
    if (!w || !h || *w <= 0 || *h <= 0)
        return QStringLiteral("-");
    // For example, 1920 and 1080 have a gcd of 120, which gives "16:9".
    const std::int64_t g = std::gcd(*w, *h);
    return QString::number(*w / g) + u':' + QString::number(*h / g);
}

QString decimalRatio(QStringView widthText, QStringView heightText)
{
    // Only the height has to be positive, because it is the divisor; a zero or negative width
    // still gives a number.
    const std::optional<double> w = numbers::readDecimal(widthText);
    if (!w)
        return {};
    const std::optional<double> h = positiveNumber(heightText);
    if (!h)
        return {};
    // For example, 1920 / 1080 prints as "1.7778", and 16 / 8 prints as "2.0000", which is trimmed
    // to "2".
    QString text = numbers::format("%.4f", *w / *h);
    // Only a text that has a point has decimal zeros; without one, a trailing zero belongs to the
    // whole number.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

QString calculatedDimension(QStringView ratioW, QStringView ratioH, KnownDimension known, QStringView knownValue)
{
    const std::optional<double> rw = positiveNumber(ratioW);
    const std::optional<double> rh = positiveNumber(ratioH);
    const std::optional<double> k = positiveNumber(knownValue);
    if (!rw || !rh || !k)
        return QStringLiteral("-");
    // With a known width, height = rh × k / rw: at 16:9, a width of 1920 gives 9 × 1920 / 16 =
    // 1080.
    const double v = known == KnownDimension::width ? *rh * *k / *rw : *rw * *k / *rh;
    if (std::isfinite(v) && std::trunc(v) == v) {
        if (const std::optional<std::int64_t> whole = numbers::toInt64(v))
            return QString::number(*whole);
        // Beyond 64 bits the double's own whole digits, rather than a wrapped or clipped integer.
        return numbers::format("%.0f", v);
    }
    // A fractional result, such as 16:9 with a width of 1000 (562.5), is printed as "562.50".
    return numbers::format("%.2f", v);
}

const QList<std::pair<QString, QString>>& commonRatios()
{
    static const QList<std::pair<QString, QString>> ratios = {
        {QStringLiteral("16"), QStringLiteral("9")}, {QStringLiteral("4"), QStringLiteral("3")},
        {QStringLiteral("1"), QStringLiteral("1")},  {QStringLiteral("21"), QStringLiteral("9")},
        {QStringLiteral("3"), QStringLiteral("2")},  {QStringLiteral("16"), QStringLiteral("10")},
        {QStringLiteral("9"), QStringLiteral("16")},
    };
    return ratios;
}

}  // namespace aspect
