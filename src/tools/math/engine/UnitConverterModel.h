#pragma once

#include "tools/math/engine/UnitCatalogue.h"

#include <QObject>
#include <QString>

#include <optional>

// The Unit Converter's state: the category, the two units (positions in the category) and the typed
// text. The indices always stay valid for the current category. Each field signals only real changes.
class UnitConverterModel : public QObject {
    Q_OBJECT

public:
    explicit UnitConverterModel(QObject* parent = nullptr);

    int categoryIndex() const { return m_categoryIndex; }
    int fromIndex() const { return m_fromIndex; }
    int toIndex() const { return m_toIndex; }
    const QString& inputText() const { return m_inputText; }

    // A category pill: the category's first two units and an empty field, also for the current one.
    void selectCategory(int index);
    void swapUnits();
    // Empties the field (the screen then gives it the focus).
    void clearInput();
    void setInputText(const QString& text);
    // Positions outside the current category are ignored.
    void setFromIndex(int index);
    void setToIndex(int index);

    const UnitCategory& category() const;
    const UnitEntry& fromUnit() const;
    const UnitEntry& toUnit() const;
    std::optional<double> convertedValue() const;
    // The result box's text.
    QString resultText() const { return formatResult(convertedValue()); }
    // The to-unit's symbol and the copy button show while there is a value (infinities included)…
    bool hasValue() const { return convertedValue().has_value(); }
    // …but the copy button is invisible for a zero result.
    bool copyButtonVisible() const;
    // What the copy button puts on the pasteboard: "2.54 cm".
    QString copyText() const;
    // "25.4 mm = 2.54 cm", while the text reads as a number.
    std::optional<QString> formulaLine() const;
    bool clearEnabled() const { return !m_inputText.isEmpty(); }

signals:
    void categoryIndexChanged();
    void fromIndexChanged();
    void toIndexChanged();
    void inputTextChanged();

private:
    void setIndices(int from, int to);

    int m_categoryIndex = 0;
    int m_fromIndex = 0;
    int m_toIndex = 1;
    QString m_inputText;
};
