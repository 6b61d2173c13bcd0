#pragma once

#include "tools/math/engine/MathFormatting.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The three percent tools: Percent Change, Percent Difference and Percent Of. Every input is read with
// the strict whole-text decimal reader (no trimming, no locale).

// An operand as the summary lines repeat it: a whole number within 64 bits in plain digits, anything
// else with "%.4g" ("1.235e+05", "9.223e+18", "inf", "nan").
QString formatOperand(double value);

inline const QString kEnterValidNumbers = QStringLiteral("Enter valid numbers above");

// What one of the first two tools shows for its two texts.
struct PercentOutcome {
    std::optional<double> value;     // the result; the copy button shows only with one
    QString figure;                  // the large figure, and the text the copy button copies
    std::optional<QString> summary;  // the line repeating the operands
    bool showsMessage = false;       // "Enter valid numbers above"
};

// Percent Change: (To − From) ÷ |From| × 100, no result for a zero From.
std::optional<double> percentChange(QStringView fromText, QStringView toText);
// "+25%", "−25%" (U+2212), "0%", "+inf%", "nan%"; "-" without a result. The sign comes from the
// unrounded change, so a tiny rise reads "+0%".
QString formatChange(std::optional<double> change);
// The figure's colour follows the sign of the change; zero, NaN and no result are neutral.
enum class ChangeTone { positive, negative, neutral };
ChangeTone changeTone(std::optional<double> change);
// The figure, "100 → 125" and the message.
PercentOutcome percentChangeOutcome(QStringView fromText, QStringView toText);
inline const QString kPercentChangeFormula = QStringLiteral("Formula: (To \u2212 From) \u00F7 |From| \u00D7 100");

// Percent Difference: |(A − B) ÷ mean| × 100, no result when the mean is zero.
std::optional<double> percentDifference(QStringView aText, QStringView bText);
// "18.18%" (never a sign); "-" without a result.
QString formatDifference(std::optional<double> difference);
// The figure, "10 and 12" and the message.
PercentOutcome percentDifferenceOutcome(QStringView aText, QStringView bText);
inline const QString kPercentDifferenceFormula =
    QStringLiteral("Formula: |A \u2212 B| \u00F7 ((A + B) \u00F7 2) \u00D7 100");

// Percent Of asks one of two questions about X and Y.
enum class PercentOfMode { whatIsXPercentOfY, xIsWhatPercentOfY };
inline constexpr std::array<PercentOfMode, 2> allPercentOfModes{PercentOfMode::whatIsXPercentOfY,
                                                                PercentOfMode::xIsWhatPercentOfY};
// The segment titles "X% of Y" and "X is ?% of Y".
QString rawValue(PercentOfMode mode);
// "PERCENTAGE (X)" or "PART VALUE (X)".
QString xCaption(PercentOfMode mode);
// "e.g. 15" or "e.g. 30".
QString xPlaceholder(PercentOfMode mode);
inline const QString kWholeValueCaption = QStringLiteral("WHOLE VALUE (Y)");
inline const QString kWholeValuePlaceholder = QStringLiteral("e.g. 200");
// "" or "%".
QString resultSuffix(PercentOfMode mode);
// X ÷ 100 × Y, or X ÷ Y × 100 (no result for a zero Y).
std::optional<double> percentOfResult(PercentOfMode mode, QStringView xText, QStringView yText);
// "30", "15%", "5.0000e-06", "-0"; "-" without a result.
QString formatPercentOfResult(PercentOfMode mode, std::optional<double> result);
// "What is 15% of 200?" or "X is what % of Y?", from the texts as typed.
QString percentOfQuestion(PercentOfMode mode, QStringView xText, QStringView yText);
// Whether to show "Whole value (Y) cannot be zero": only for the text "0" in the second mode.
bool showsZeroWholeMessage(PercentOfMode mode, QStringView yText);
inline const QString kZeroWholeMessage = QStringLiteral("Whole value (Y) cannot be zero");
