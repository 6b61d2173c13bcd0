#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <utility>

// Reducing a width and a height to their ratio, and finding the missing side of a ratio.
namespace aspect {

enum class KnownDimension { width, height };

// The reduced ratio "<w>:<h>" of two positive whole numbers, or "-".
QString simplifiedRatio(QStringView widthText, QStringView heightText);

// Width divided by height with four decimals, trailing zeros and a bare point removed; empty when
// either text is not a number or the height is not positive.
QString decimalRatio(QStringView widthText, QStringView heightText);

// The side that is not known, as a whole number or with two decimals, or "-".
QString calculatedDimension(QStringView ratioW, QStringView ratioH, KnownDimension known, QStringView knownValue);

// The ratio pills, in display order.
const QList<std::pair<QString, QString>>& commonRatios();

}  // namespace aspect
