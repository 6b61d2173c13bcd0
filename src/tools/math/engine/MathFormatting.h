#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Number-to-text steps that several math tools share.
namespace math {

// Drops the zeros after a decimal point, then a point left bare: "12.50" → "12.5", "100.00" → "100",
// "-0.00" → "-0". A text without a point ("100", "inf") comes back unchanged.
QString trimTrailingZeros(QString text);

// printf "%.<decimals>f" of the value with trimTrailingZeros applied ("%.2f" of 2.5 → "2.5").
QString fixedTrimmed(double value, int decimals);

// A whole number within the signed 64-bit range in plain digits ("-40", "0" for a negative zero);
// anything else, infinities and NaN included, with the printf pattern given ("%.4g", "%.6g").
QString wholeNumberOr(double value, const char* pattern);

// The texts as the program writes its minus signs: every hyphen-minus becomes U+2212.
QString withMinusSigns(QString text);

// Puts `entry` at the front of a newest-first history and drops what lies beyond `limit` entries.
// Returns false when nothing had to be dropped.
template <class T>
bool pushRecent(QList<T>& history, T entry, qsizetype limit = 10)
{
    history.prepend(std::move(entry));
    if (history.size() <= limit)
        return false;
    history.resize(limit);
    return true;
}

}  // namespace math
