/*
 * Drives CalculatorModel by pressing keys named by their glyphs ("−", "×", "÷", "±", "%", "=",
 * "C") and checks its display line, expression line, newest-first history and change signals. It
 * also checks the free helpers the model shares with the display: formatCalculatorNumber,
 * applyCalculatorOperator, keyStyle and calculatorStandardRows. Each case starts from a fresh
 * model, so the observed state is fully defined by its key sequence.
 */
#include "tools/math/engine/CalculatorModel.h"

#include <QSignalSpy>

#include "MathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Presses the keys of a space-separated sequence in turn.
void pressAll(CalculatorModel& model, const QString& keys)
{
    // SkipEmptyParts keeps repeated spaces from pressing an empty key.
    for (const QString& key : keys.split(u' ', Qt::SkipEmptyParts))
        model.press(key);
}

// History is newest first, and value(0) gives an empty string on an empty history, which the cases
// write as "".
QString newestEntry(const CalculatorModel& model) { return model.history().value(0); }

TEST(CalculatorModel, WorkedKeySequences)
{
    struct Case {
        const char16_t* keys;
        const char16_t* display;
        const char16_t* expression;
        const char16_t* newest;
    };
    // Operators chain left to right: in "2 + 3 × 4 =" pressing × first computes 2 + 3 = 5, so the
    // result is 5 × 4 = 20. A second operator replaces the first ("2 + × 5" is 2 × 5), "=" with no
    // second operand reuses the display (5 + 5), and "5 =" leaves no history. "%" divides the
    // typed entry by 100, so "1 0 %" gives 0.1, not ten percent of 200. After an Error result, an
    // operator starts from 0, as "0 +" shows, while a NaN made inside a chain stays.
    const Case cases[] = {
        {u"0 0 7", u"7", u"", u""},
        {u"0 0", u"0", u"", u""},
        {u".", u"0.", u"", u""},
        {u"1 . .", u"1.", u"", u""},
        {u"2 + 3 × 4 =", u"20", u"5 × 4 =", u"5 × 4 = 20"},
        {u"2 + × 5 =", u"10", u"2 × 5 =", u"2 × 5 = 10"},
        {u"5 + =", u"10", u"5 + 5 =", u"5 + 5 = 10"},
        {u"5 =", u"5", u"5 =", u""},
        {u"7 + 8 = × 2 =", u"30", u"15 × 2 =", u"15 × 2 = 30"},
        {u"7 + 8 = 4", u"4", u"", u"7 + 8 = 15"},
        {u"5 ÷ 0 =", u"Error", u"5 ÷ 0 =", u"5 ÷ 0 = Error"},
        {u"5 ÷ 0 = +", u"Error", u"0 +", u"5 ÷ 0 = Error"},
        {u"5 ± 3", u"−53", u"", u""},
        {u"5 0 % 1", u"0.51", u"", u""},
        {u"2 0 0 + 1 0 %", u"0.1", u"200 + 0.1", u""},
        {u"2 0 0 + 1 0 % =", u"200.1", u"200 + 0.1 =", u"200 + 0.1 = 200.1"},
        {u"1 ÷ 3 =", u"0.3333333333", u"1 ÷ 3 =", u"1 ÷ 3 = 0.3333333333"},
        {u"1 0 0 0 0 0 0 0 × 1 0 0 0 0 0 0 0 =", u"1e+14", u"10000000 × 10000000 =",
         u"10000000 × 10000000 = 1e+14"},
        // A NaN left in the accumulator carries through the chain.
        {u"5 ÷ 0 + 3 =", u"Error", u"Error + 3 =", u"Error + 3 = Error"},
        // While typing after an operator the expression shows the text as typed.
        {u"5 + 0 . 5 0", u"0.50", u"5 + 0.50", u""},
        {u"0 ±", u"0", u"", u""},
        {u"5 ÷ 0 = ± %", u"Error", u"5 ÷ 0 =", u"5 ÷ 0 = Error"},
        {u"1 + 2 = =", u"3", u"3 =", u"1 + 2 = 3"},
        {u"9 × 8 = C", u"0", u"", u"9 × 8 = 72"},
        // Overflow shows the infinities, which count as 0 afterwards.
        {u"1 0 0 0 0 0 0 0 × = × = × = × = × = × =", u"∞", u"1e+224 × 1e+224 =", u"1e+224 × 1e+224 = ∞"},
        {u"1 0 0 0 0 0 0 0 × = × = × = × = × = × = × 2 =", u"0", u"0 × 2 =", u"0 × 2 = 0"},
        {u"2 − 5 =", u"−3", u"2 − 5 =", u"2 − 5 = −3"},
        {u"0 . 0 0 0 0 1 × 1 =", u"1e−05", u"1e−05 × 1 =", u"1e−05 × 1 = 1e−05"},
    };
    // A new model per case keeps history and pending operators from leaking between sequences.
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.keys).toStdString());
        CalculatorModel model;
        pressAll(model, QString::fromUtf16(c.keys));
        EXPECT_EQ(model.displayLine(), QString::fromUtf16(c.display));
        EXPECT_EQ(model.expressionLine(), QString::fromUtf16(c.expression));
        EXPECT_EQ(newestEntry(model), QString::fromUtf16(c.newest));
    }
}

TEST(CalculatorModel, ContinuesFromTheExactResultNotTheRoundedDisplay)
{
    struct Case {
        const char16_t* keys;
        const char16_t* display;
    };
    const Case cases[] = {
        {u"1 ÷ 3 = × 3 =", u"1"},        // the rounded display would give 0.9999999999
        {u"1 ÷ 3 × 3 =", u"1"},          // the same through a chained operator
        {u"2 ÷ 3 = ± × 3 =", u"−2"},     // "±" negates the exact value
        {u"1 ÷ 3 = % × 3 0 0 =", u"1"},  // so does "%"
        {u"1 ÷ 3 = + 1 = − 1 =", u"0.3333333333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.keys).toStdString());
        CalculatorModel model;
        pressAll(model, QString::fromUtf16(c.keys));
        EXPECT_EQ(model.displayLine(), QString::fromUtf16(c.display));
    }

    // The value behind a result is the full double until a new number is typed.
    CalculatorModel model;
    pressAll(model, u"2 ÷ 3 ="_qs);
    // displayValue is compared exactly with 2.0 / 3.0, so the full double is kept behind the ten
    // shown decimals.
    EXPECT_EQ(model.displayValue(), 2.0 / 3.0);
    pressAll(model, u"5"_qs);
    EXPECT_EQ(model.displayValue(), 5.0);
}

TEST(CalculatorModel, TypedEntryStopsAtFourteenCharactersButTakesOnePoint)
{
    CalculatorModel model;
    // Fourteen digits fill the entry; the fifteenth digit is ignored.
    pressAll(model, u"1 2 3 4 5 6 7 8 9 0 1 2 3 4"_qs);
    EXPECT_EQ(model.displayLine(), u"12345678901234"_qs);
    model.press(u"5");
    EXPECT_EQ(model.displayLine(), u"12345678901234"_qs);
    // The point still fits, making fifteen characters, and a second point is ignored as usual.
    model.press(u".");
    EXPECT_EQ(model.displayLine(), u"12345678901234."_qs);
    model.press(u".");
    EXPECT_EQ(model.displayLine(), u"12345678901234."_qs);
}

TEST(CalculatorModel, HistoryKeepsTheTenNewestAndSurvivesClear)
{
    CalculatorModel model;
    // Multi-digit numbers are pressed digit by digit; eleven evaluations "i + 0 =" push out the
    // first, leaving 11 down to 2.
    for (int i = 1; i <= 11; ++i) {
        for (QChar digit : QString::number(i))
            model.press(QString(digit));
        pressAll(model, u"+ 0 ="_qs);
    }
    ASSERT_EQ(model.history().size(), 10);
    EXPECT_EQ(model.history().first(), u"11 + 0 = 11"_qs);
    EXPECT_EQ(model.history().last(), u"2 + 0 = 2"_qs);

    pressAll(model, u"C"_qs);
    EXPECT_EQ(model.history().size(), 10);

    pressAll(model, u"4 ×"_qs);
    // clearHistory leaves the pending "4 ×" intact, so "3 =" still gives 12.
    model.clearHistory();
    EXPECT_TRUE(model.history().isEmpty());
    EXPECT_EQ(model.displayLine(), u"4"_qs);
    EXPECT_EQ(model.expressionLine(), u"4 ×"_qs);
    EXPECT_EQ(model.pendingOp(), u"×"_qs);
    model.press(u"3");
    model.press(u"=");
    EXPECT_EQ(model.displayLine(), u"12"_qs);
}

TEST(CalculatorModel, AnOperatorAfterAWideResultTakesItsValue)
{
    CalculatorModel model;
    pressAll(model, u"1 0 0 0 0 0 0 0 × 1 0 0 0 0 0 0 0 = +"_qs);
    // The display shows "1e+14", but the accumulator takes the exact double, not the text parsed
    // back.
    EXPECT_EQ(model.accumulator(), 1e14);
    EXPECT_EQ(model.expressionLine(), u"1e+14 +"_qs);
}

TEST(CalculatorModel, UnknownKeysChangeNothing)
{
    CalculatorModel model;
    pressAll(model, u"1 +"_qs);
    QSignalSpy display(&model, &CalculatorModel::displayLineChanged);
    QSignalSpy expression(&model, &CalculatorModel::expressionLineChanged);
    // ASCII look-alikes, empty and multi-character keys, "∞" and "=" with a trailing space are all
    // ignored without any signal.
    for (const char16_t* key : {u"-", u"*", u"/", u"x", u"", u"12", u"∞", u"= "})
        model.press(QString::fromUtf16(key));
    EXPECT_EQ(display.count(), 0);
    EXPECT_EQ(expression.count(), 0);
    EXPECT_EQ(model.pendingOp(), u"+"_qs);
}

TEST(CalculatorModel, SignalsOnlyOnRealChanges)
{
    CalculatorModel model;
    QSignalSpy display(&model, &CalculatorModel::displayLineChanged);
    QSignalSpy expression(&model, &CalculatorModel::expressionLineChanged);
    QSignalSpy history(&model, &CalculatorModel::historyChanged);
    QSignalSpy accumulator(&model, &CalculatorModel::accumulatorChanged);
    QSignalSpy pending(&model, &CalculatorModel::pendingOpChanged);
    QSignalSpy inputting(&model, &CalculatorModel::inputtingChanged);
    QSignalSpy evaluated(&model, &CalculatorModel::justEvaluatedChanged);

    // "0" on "0" and "C" on a fresh model write equal values only.
    pressAll(model, u"0 C"_qs);
    EXPECT_EQ(display.count(), 0);
    EXPECT_EQ(expression.count(), 0);
    EXPECT_EQ(accumulator.count(), 0);
    EXPECT_EQ(pending.count(), 0);
    // The digit "0" sets inputting although the display text stays "0"; "C" clears it again.
    EXPECT_EQ(inputting.count(), 2);  // on with the digit, off with "C"

    pressAll(model, u"5 + 5 ="_qs);
    EXPECT_EQ(history.count(), 1);
    // The pending operator changes twice: set to "+", then cleared by "=".
    EXPECT_EQ(pending.count(), 2);
    EXPECT_EQ(evaluated.count(), 1);

    // A second "=" changes only the expression line.
    display.clear(), expression.clear(), history.clear(), accumulator.clear(), evaluated.clear();
    model.press(u"=");
    EXPECT_EQ(expression.count(), 1);
    EXPECT_EQ(display.count() + history.count() + accumulator.count() + evaluated.count(), 0);

    // Clearing an empty history is no change; a NaN written over a NaN still counts as one.
    model.clearHistory();
    history.clear();
    model.clearHistory();
    EXPECT_EQ(history.count(), 0);
    pressAll(model, u"5 ÷ 0 ="_qs);
    accumulator.clear();
    // After the Error result, "+" writes 0 to the accumulator and the second "+" writes 0 again.
    pressAll(model, u"+ +"_qs);  // 0, then 0 again: the second write is no change
    EXPECT_EQ(accumulator.count(), 1);
    // "÷ 0 +" computes 0 ÷ 0, leaving NaN in the accumulator before "1" is typed.
    pressAll(model, u"÷ 0 + 1"_qs);
    ASSERT_TRUE(std::isnan(model.accumulator()));
    accumulator.clear();
    model.press(u"+");  // NaN + 1 written over NaN
    EXPECT_EQ(accumulator.count(), 1);
}

TEST(CalculatorModel, ElevenEvaluationsNotifyTheInsertAndTheTrim)
{
    CalculatorModel model;
    for (int i = 0; i < 10; ++i)
        pressAll(model, u"1 + 1 ="_qs);
    QSignalSpy history(&model, &CalculatorModel::historyChanged);
    pressAll(model, u"1 + 1 ="_qs);
    // The eleventh entry both inserts the newest and drops the oldest, one historyChanged each.
    EXPECT_EQ(history.count(), 2);
}

TEST(CalculatorFormatting, FormatsAndComputesLikeTheDisplay)
{
    struct Case {
        double value;
        const char16_t* text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Up to ten decimals, rounded (2/3 ends in 7); integers print plainly up to 13 digits, 1e13
    // switches to exponent form with two exponent digits; negatives, including exponents, use "−"
    // (U+2212); −0 prints as "0", either NaN as "Error".
    const Case cases[] = {
        {0.1 + 0.2, u"0.3"}, {1.0 / 3, u"0.3333333333"}, {2.0 / 3, u"0.6666666667"},
        {9999999999999, u"9999999999999"}, {1e13, u"1e+13"}, {1e14, u"1e+14"}, {-2.5, u"−2.5"},
        {0.00001, u"1e−05"}, {-0.0, u"0"}, {-42, u"−42"}, {nan, u"Error"}, {-nan, u"Error"},
        {inf, u"∞"}, {-inf, u"−∞"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatCalculatorNumber(c.value), QString::fromUtf16(c.text)) << c.value;

    EXPECT_EQ(applyCalculatorOperator(u"+", 2, 3), 5);
    EXPECT_EQ(applyCalculatorOperator(u"−", 2, 3), -1);
    EXPECT_EQ(applyCalculatorOperator(u"×", 2, 3), 6);
    EXPECT_EQ(applyCalculatorOperator(u"÷", 3, 2), 1.5);
    // A zero divisor gives NaN even when it is negative zero, not −∞.
    EXPECT_TRUE(std::isnan(applyCalculatorOperator(u"÷", 3, -0.0)));
    EXPECT_TRUE(std::isnan(applyCalculatorOperator(u"-", 3, 1)));  // the hyphen is no operator
    // Overflow gives infinity rather than NaN, which the display shows as "∞".
    EXPECT_EQ(applyCalculatorOperator(u"×", 1e200, 1e200), inf);
}

TEST(CalculatorKeys, StylesFollowTheKeyKind)
{
    for (const auto& row : calculatorStandardRows()) {
        // The fourth key of each standard row is styled as an operator.
        EXPECT_EQ(keyStyle(row[3]), CalcButtonStyle::op) << row[3].toStdString();
    }
    EXPECT_EQ(keyStyle(calculatorStandardRows()[0][0]), CalcButtonStyle::function);
    EXPECT_EQ(keyStyle(u"±"), CalcButtonStyle::function);
    EXPECT_EQ(keyStyle(u"="), CalcButtonStyle::equals);
    EXPECT_EQ(keyStyle(u"7"), CalcButtonStyle::number);
    // The ASCII hyphen gets the number style, unlike the "−" operator key.
    EXPECT_EQ(keyStyle(u"-"), CalcButtonStyle::number);
}

}  // namespace
