#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

// The display text of a calculator number: "Error" for NaN, "∞" and "−∞" for the infinities, whole
// numbers below 1e13 as plain digits, anything else as "%.10g"; every minus sign is U+2212 and a
// negative zero shows as "0".
QString formatCalculatorNumber(double value);

// One step of the calculator's arithmetic: "+", "−" (U+2212), "×" or "÷". A division by zero of
// either sign gives NaN (shown as "Error"); so does an operator the calculator does not have.
double applyCalculatorOperator(QStringView op, double left, double right);

// How a key is drawn.
enum class CalcButtonStyle { number, function, op, equals };
// "C", "±" and "%" are function keys; "+", "−", "×", "÷" operators; "=" equals; the rest numbers.
CalcButtonStyle keyStyle(QStringView key);
// The four upper rows of keys, top to bottom; the fifth row ("0" twice as wide, ".", "=") is laid
// out on its own.
const std::array<std::array<QString, 4>, 4>& calculatorStandardRows();

// A four-function calculator with immediate execution: every key press goes to `press` with the
// key's text, and the screen shows the fields. Each field has its own change signal, emitted only
// when a write really changes it. Behind every result it shows, the model keeps the exact double, so
// a chain such as 1 ÷ 3 = × 3 = continues from 1/3 and not from the ten digits on the display; only
// a number the user typed is read back from the display text.
class CalculatorModel : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype historyLimit = 10;

    explicit CalculatorModel(QObject* parent = nullptr);

    const QString& expressionLine() const { return m_expressionLine; }
    const QString& displayLine() const { return m_displayLine; }
    // Finished calculations, newest first, such as "12 × 3 = 36".
    const QStringList& history() const { return m_history; }
    double accumulator() const { return m_accumulator; }
    const std::optional<QString>& pendingOp() const { return m_pendingOp; }
    bool inputting() const { return m_inputting; }
    bool justEvaluated() const { return m_justEvaluated; }

    // The number the display stands for, or nothing while it shows "Error", "∞" or "−∞". For a result
    // this is the exact value, not the rounded text.
    std::optional<double> displayValue() const;

    // Handles one key: "0"…"9", ".", "C", "±", "%", "+", "−", "×", "÷", "=". Any other text is ignored.
    void press(QStringView key);
    // Empties the history and nothing else.
    void clearHistory();
    // While an operator is pending, rewrites the expression line from the accumulator and the display.
    void refreshExpression();

signals:
    void expressionLineChanged();
    void displayLineChanged();
    void historyChanged();
    void accumulatorChanged();
    void pendingOpChanged();
    void inputtingChanged();
    void justEvaluatedChanged();

private:
    void setExpressionLine(const QString& text);
    void setDisplayLine(const QString& text);
    void setAccumulator(double value);
    void setPendingOp(const std::optional<QString>& op);
    void setInputting(bool value);
    void setJustEvaluated(bool value);
    // Shows a computed number and remembers its exact value.
    void showResult(double value);
    // Shows text the user typed; from now on the display text is the number.
    void showTyped(const QString& text);
    void startOver();

    void pressDigit(QChar digit);
    void pressPoint();
    void pressClear();
    void pressNegate();
    void pressPercent();
    void pressOperator(const QString& op);
    void pressEquals();

    QString m_expressionLine;
    QString m_displayLine = QStringLiteral("0");
    QStringList m_history;
    double m_accumulator = 0;
    std::optional<QString> m_pendingOp;
    bool m_inputting = false;
    bool m_justEvaluated = false;
    // The finite value behind a shown result; empty while the display holds typed text or a
    // non-finite result.
    std::optional<double> m_exactDisplay;
};
