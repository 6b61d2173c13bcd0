#include "tools/math/engine/PercentMath.h"

#include "common/Numbers.h"

#include <cmath>

QString formatOperand(double value) { return math::wholeNumberOr(value, "%.4g"); }

std::optional<double> percentChange(QStringView fromText, QStringView toText)
{
    const auto from = numbers::readDecimal(fromText);
    const auto to = numbers::readDecimal(toText);
    if (!from || !to || *from == 0)
        return std::nullopt;
    const double change = (*to - *from) / std::fabs(*from) * 100;
    if (std::isfinite(change) || !std::isfinite(*from) || !std::isfinite(*to))
        return change;
    // Two finite values near the top of the range overflow the difference although the change fits:
    // halving both first is exact there and keeps the quotient. A change that still does not fit has
    // no figure to show.
    const double scaled = (*to * 0.5 - *from * 0.5) / std::fabs(*from) * 200;
    if (!std::isfinite(scaled))
        return std::nullopt;
    return scaled;
}

QString formatChange(std::optional<double> change)
{
    if (!change)
        return QStringLiteral("-");
    QString sign;
    if (*change < 0)
        sign = QStringLiteral("\u2212");
    else if (*change > 0)
        sign = QStringLiteral("+");
    return sign + math::fixedTrimmed(std::fabs(*change), 2) + u'%';
}

ChangeTone changeTone(std::optional<double> change)
{
    if (change && *change > 0)
        return ChangeTone::positive;
    if (change && *change < 0)
        return ChangeTone::negative;
    return ChangeTone::neutral;
}

namespace {

// The parts both two-operand tools share: the summary while both texts are numbers and the result
// exists, the message while there is no result but something was typed.
PercentOutcome outcome(QStringView first, QStringView second, std::optional<double> value, QString figure,
                       QStringView joiner)
{
    PercentOutcome out;
    out.value = value;
    out.figure = std::move(figure);
    if (value) {
        out.summary = formatOperand(*numbers::readDecimal(first)) + joiner.toString()
                      + formatOperand(*numbers::readDecimal(second));
    } else {
        out.showsMessage = !first.isEmpty() || !second.isEmpty();
    }
    return out;
}

}  // namespace

PercentOutcome percentChangeOutcome(QStringView fromText, QStringView toText)
{
    const auto change = percentChange(fromText, toText);
    return outcome(fromText, toText, change, formatChange(change), u" \u2192 ");
}

std::optional<double> percentDifference(QStringView aText, QStringView bText)
{
    const auto a = numbers::readDecimal(aText);
    const auto b = numbers::readDecimal(bText);
    if (!a || !b)
        return std::nullopt;
    const double mean = (*a + *b) * 0.5;
    if (mean == 0)
        return std::nullopt;
    const bool finiteValues = std::isfinite(*a) && std::isfinite(*b);
    if (!finiteValues || (std::isfinite(mean) && std::isfinite(*a - *b)))
        return std::fabs((*a - *b) / mean) * 100;
    // The sum or the difference of two finite values overflowed (an infinite mean would read a false
    // 0%): the same ratio taken over the halves stays in range. A result that still does not fit has no
    // figure to show.
    const double scaled = std::fabs((*a * 0.5 - *b * 0.5) / ((*a * 0.5 + *b * 0.5) * 0.5)) * 100;
    if (!std::isfinite(scaled))
        return std::nullopt;
    return scaled;
}

QString formatDifference(std::optional<double> difference)
{
    if (!difference)
        return QStringLiteral("-");
    return math::fixedTrimmed(*difference, 2) + u'%';
}

PercentOutcome percentDifferenceOutcome(QStringView aText, QStringView bText)
{
    const auto difference = percentDifference(aText, bText);
    return outcome(aText, bText, difference, formatDifference(difference), u" and ");
}

namespace {

struct PercentModeTexts {
    const char16_t* raw;
    const char16_t* xCaption;
    const char16_t* xPlaceholder;
    const char16_t* suffix;
};

const PercentModeTexts& texts(PercentOfMode mode)
{
    // The second mode names X by its role: the part whose share of the whole is asked.
    static constexpr PercentModeTexts table[] = {
        {u"X% of Y", u"PERCENTAGE (X)", u"e.g. 15", u""},
        {u"X is ?% of Y", u"PART VALUE (X)", u"e.g. 30", u"%"},
    };
    return table[static_cast<int>(mode)];
}

}  // namespace

QString rawValue(PercentOfMode mode) { return QString::fromUtf16(texts(mode).raw); }
QString xCaption(PercentOfMode mode) { return QString::fromUtf16(texts(mode).xCaption); }
QString xPlaceholder(PercentOfMode mode) { return QString::fromUtf16(texts(mode).xPlaceholder); }
QString resultSuffix(PercentOfMode mode) { return QString::fromUtf16(texts(mode).suffix); }

std::optional<double> percentOfResult(PercentOfMode mode, QStringView xText, QStringView yText)
{
    const auto x = numbers::readDecimal(xText);
    const auto y = numbers::readDecimal(yText);
    if (!x || !y)
        return std::nullopt;
    if (mode == PercentOfMode::whatIsXPercentOfY)
        return *x / 100 * *y;
    if (*y == 0)
        return std::nullopt;
    return *x / *y * 100;
}

QString formatPercentOfResult(PercentOfMode mode, std::optional<double> result)
{
    if (!result)
        return QStringLiteral("-");
    const double r = *result;
    QString number;
    if (r == 0)
        number = QStringLiteral("0");
    else if (std::fabs(r) >= 1e10 || std::fabs(r) < 1e-4)
        number = numbers::format("%.4e", r);
    else if (r == std::trunc(r))
        number = numbers::format("%lld", static_cast<long long>(r));  // below 1e10 here
    else
        number = math::fixedTrimmed(r, 2);  // NaN arrives here and reads "nan"
    return number + resultSuffix(mode);
}

QString percentOfQuestion(PercentOfMode mode, QStringView xText, QStringView yText)
{
    const QString x = xText.isEmpty() ? QStringLiteral("X") : xText.toString();
    const QString y = yText.isEmpty() ? QStringLiteral("Y") : yText.toString();
    if (mode == PercentOfMode::whatIsXPercentOfY)
        return QStringLiteral("What is ") + x + QStringLiteral("% of ") + y + u'?';
    return x + QStringLiteral(" is what % of ") + y + u'?';
}

bool showsZeroWholeMessage(PercentOfMode mode, QStringView yText)
{
    return mode == PercentOfMode::xIsWhatPercentOfY && yText == u"0";
}
