/*
 * Implements a four-function calculator that press drives one key at a time. press routes each key
 * to a handler, and each handler moves the state only through the private setters, which emit a
 * field's signal only when its value changes. The accumulator holds the left operand and
 * m_pendingOp the chosen operator. m_inputting tells whether digits append to the display, and
 * m_justEvaluated whether the next digit or point starts a new calculation. Computed numbers go
 * through showResult, which keeps their exact double, and typed text goes through showTyped, which
 * drops it. displayValue therefore returns either the exact result or the parsed text.
 */
#include "tools/math/engine/CalculatorModel.h"

#include "common/Numbers.h"
#include "tools/math/engine/MathFormatting.h"
#include "tools/math/engine/ModelField.h"

#include <cmath>
#include <limits>

namespace {

// U+2212, not the ASCII hyphen; keys are compared against these exact characters, so the key
// labels must use the same ones.
const QString kMinus = QStringLiteral("\u2212");
const QString kPlus = QStringLiteral("+");
const QString kTimes = QStringLiteral("\u00D7");
const QString kDivide = QStringLiteral("\u00F7");
const QString kNegate = QStringLiteral("\u00B1");

// A typed entry stops growing once it holds 14 characters.
constexpr qsizetype kLongestTypedEntryBeforeLastDigit = 13;

bool isOperator(QStringView key) { return key == kPlus || key == kMinus || key == kTimes || key == kDivide; }

}  // namespace

QString formatCalculatorNumber(double value)
{
    if (std::isnan(value))
        return QStringLiteral("Error");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("\u221E") : QStringLiteral("\u2212\u221E");
    // Example: 12.0 prints "12" through the integer path, 1/3 prints "0.3333333333", and 1e13
    // fails the bound and prints "1e+13" through "%.10g".
    QString text;
    // Below 1e13 a whole number fits a long long exactly, and a negative zero becomes "0".
    if (value == std::trunc(value) && std::fabs(value) < 1e13)
        text = numbers::format("%lld", static_cast<long long>(value));
    else
        text = numbers::format("%.10g", value);
    return math::withMinusSigns(std::move(text));
}

double applyCalculatorOperator(QStringView op, double left, double right)
{
    if (op == kPlus)
        return left + right;
    if (op == kMinus)
        return left - right;
    if (op == kTimes)
        return left * right;
    if (op == kDivide && right != 0)
        return left / right;
    return std::numeric_limits<double>::quiet_NaN();
}

CalcButtonStyle keyStyle(QStringView key)
{
    if (key == u"C" || key == kNegate || key == u"%")
        return CalcButtonStyle::function;
    if (isOperator(key))
        return CalcButtonStyle::op;
    if (key == u"=")
        return CalcButtonStyle::equals;
    return CalcButtonStyle::number;
}

const std::array<std::array<QString, 4>, 4>& calculatorStandardRows()
{
    static const std::array<std::array<QString, 4>, 4> rows{{
        {QStringLiteral("C"), kNegate, QStringLiteral("%"), kDivide},
        {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), kTimes},
        {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), kMinus},
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), kPlus},
    }};
    return rows;
}

CalculatorModel::CalculatorModel(QObject* parent) : QObject(parent) {}

std::optional<double> CalculatorModel::displayValue() const
{
    if (m_exactDisplay)
        return m_exactDisplay;
    QString text = m_displayLine;
    // Text can contain U+2212 after ± is followed by a digit: "12", ± shows "−12", and typing 3
    // makes the typed text "−123". The sign is turned back into '-' before parsing.
    text.replace(QChar(0x2212), u'-');
    return numbers::readDecimal(text);
}

void CalculatorModel::press(QStringView key)
{
    // Only a one-character key from '0' to '9' counts as a digit; "10" or "" falls through every
    // branch and is ignored.
    if (key.size() == 1 && key[0] >= u'0' && key[0] <= u'9')
        pressDigit(key[0]);
    else if (key == u".")
        pressPoint();
    else if (key == u"C")
        pressClear();
    else if (key == kNegate)
        pressNegate();
    else if (key == u"%")
        pressPercent();
    else if (isOperator(key))
        pressOperator(key.toString());
    else if (key == u"=")
        pressEquals();
}

void CalculatorModel::clearHistory() { math::assignField(this, m_history, decltype(m_history)(), &CalculatorModel::historyChanged); }

void CalculatorModel::refreshExpression()
{
    if (m_pendingOp)
        setExpressionLine(formatCalculatorNumber(m_accumulator) + u' ' + *m_pendingOp + u' ' + m_displayLine);
}

void CalculatorModel::pressDigit(QChar digit)
{
    // After "=", a digit starts a fresh calculation: the expression, pending operator and
    // accumulator are cleared, and the result on display is replaced.
    if (m_justEvaluated) {
        startOver();
        showTyped(digit);
        setInputting(true);
    } else if (m_inputting) {
        // Anything longer than 13 characters refuses the digit. A 13-character entry takes one
        // more digit and stops at 14.
        if (m_displayLine.size() > kLongestTypedEntryBeforeLastDigit)
            return;
        // A lone "0" is replaced rather than extended, so "0" then 5 gives "5", while "0." then 5
        // gives "0.5".
        showTyped(m_displayLine == u"0" ? QString(digit) : m_displayLine + digit);
    } else {
        showTyped(digit);
        setInputting(true);
    }
    // Keeps the expression line such as "12 + 34" in step with each digit typed after an operator.
    refreshExpression();
}

void CalculatorModel::pressPoint()
{
    if (m_justEvaluated) {
        startOver();
        showTyped(QStringLiteral("0."));
        setInputting(true);
    } else if (m_inputting) {
        // A second point in the same entry is ignored.
        if (!m_displayLine.contains(u'.'))
            showTyped(m_displayLine + u'.');
    } else {
        showTyped(QStringLiteral("0."));
        setInputting(true);
    }
    refreshExpression();
}

void CalculatorModel::pressClear()
{
    showTyped(QStringLiteral("0"));
    // History is left untouched; only clearHistory empties it.
    setExpressionLine(QString());
    setAccumulator(0);
    setPendingOp(std::nullopt);
    setInputting(false);
    setJustEvaluated(false);
}

void CalculatorModel::pressNegate()
{
    const std::optional<double> value = displayValue();
    // While the display shows "Error", "∞" or "−∞", ± and % do nothing.
    if (!value)
        return;
    // The result goes through showResult, so m_inputting stays as it was, and further digits
    // append to the negated text.
    showResult(*value == 0 ? 0.0 : -*value);
    refreshExpression();
}

void CalculatorModel::pressPercent()
{
    const std::optional<double> value = displayValue();
    if (!value)
        return;
    // Divides only the shown number, e.g. 50 becomes 0.5; the accumulator and pending operator
    // take no part.
    showResult(*value / 100);
    refreshExpression();
}

void CalculatorModel::pressOperator(const QString& op)
{
    // Chaining: in "12 + 3 ×", pressing × first evaluates 12 + 3 = 15 and shows it. When no new
    // number was typed, as with "12 + ×", the operator is only replaced and the accumulator takes
    // the shown number.
    if (m_inputting && m_pendingOp) {
        const double result = applyCalculatorOperator(*m_pendingOp, m_accumulator, displayValue().value_or(0));
        setAccumulator(result);
        showResult(result);
    } else {
        setAccumulator(displayValue().value_or(0));
    }
    setPendingOp(op);
    setInputting(false);
    setJustEvaluated(false);
    setExpressionLine(formatCalculatorNumber(m_accumulator) + u' ' + op);
}

void CalculatorModel::pressEquals()
{
    // Without an operator, "=" only echoes the display, e.g. "5 ="; it never repeats the previous
    // operation, because that operator was cleared.
    if (!m_pendingOp) {
        setExpressionLine(m_displayLine + QStringLiteral(" ="));
        setJustEvaluated(true);
        return;
    }
    const QString op = *m_pendingOp;
    const double left = m_accumulator;
    // When nothing was typed after the operator, the display still shows the left operand, so "12
    // + =" computes 12 + 12 = 24.
    const double right = displayValue().value_or(0);
    const double result = applyCalculatorOperator(op, left, right);
    const QString calculation = formatCalculatorNumber(left) + u' ' + op + u' ' + formatCalculatorNumber(right);
    const QString resultText = formatCalculatorNumber(result);

    m_history.prepend(calculation + QStringLiteral(" = ") + resultText);
    emit historyChanged();
    // The newest entry goes first, and the oldest drops once the list passes historyLimit, so it
    // holds at most 10. A trim emits historyChanged a second time.
    if (m_history.size() > historyLimit) {
        m_history.removeLast();
        emit historyChanged();
    }
    setExpressionLine(calculation + QStringLiteral(" ="));
    showResult(result);
    setAccumulator(result);
    setPendingOp(std::nullopt);
    setInputting(false);
    setJustEvaluated(true);
}

void CalculatorModel::startOver()
{
    setExpressionLine(QString());
    setPendingOp(std::nullopt);
    setAccumulator(0);
    setJustEvaluated(false);
}

void CalculatorModel::showResult(double value)
{
    if (std::isfinite(value))
        m_exactDisplay = value == 0 ? 0.0 : value;  // a negative zero shows, and counts, as 0
    else
        m_exactDisplay.reset();  // "Error", "∞" and "−∞" count as no number
    setDisplayLine(formatCalculatorNumber(value));
}

void CalculatorModel::showTyped(const QString& text)
{
    m_exactDisplay.reset();
    setDisplayLine(text);
}

void CalculatorModel::setExpressionLine(const QString& text) { math::assignField(this, m_expressionLine, text, &CalculatorModel::expressionLineChanged); }

void CalculatorModel::setDisplayLine(const QString& text) { math::assignField(this, m_displayLine, text, &CalculatorModel::displayLineChanged); }

void CalculatorModel::setAccumulator(double value)
{
    const bool changed = !(value == m_accumulator);  // a NaN always counts as a change
    m_accumulator = value;
    if (changed)
        emit accumulatorChanged();
}

void CalculatorModel::setPendingOp(const std::optional<QString>& op) { math::assignField(this, m_pendingOp, op, &CalculatorModel::pendingOpChanged); }

void CalculatorModel::setInputting(bool value) { math::assignField(this, m_inputting, value, &CalculatorModel::inputtingChanged); }

void CalculatorModel::setJustEvaluated(bool value) { math::assignField(this, m_justEvaluated, value, &CalculatorModel::justEvaluatedChanged); }
