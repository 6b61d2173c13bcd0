#pragma once

#include "tools/colors/engine/ColorValues.h"

#include <QWidget>

class InlineCopyButton;
class QLabel;

// One form of a colour as a row: its label ("HEX") in a fixed column, the value as selectable
// monospaced text, and a copy button at the right end. Boxed rows sit on the control background.
class ColorValueRow : public QWidget {
    Q_OBJECT
public:
    ColorValueRow(const QString& label, int labelWidth, bool boxed, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const;
    QLabel* valueLabel() const { return m_value; }
    InlineCopyButton* copyButton() const { return m_copy; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    bool m_boxed;
    QLabel* m_value = nullptr;
    InlineCopyButton* m_copy = nullptr;
};

// A colour's three forms as rows, "HEX", "RGB" and "HSL", one under the other.
class ColorTextRows : public QWidget {
    Q_OBJECT
public:
    ColorTextRows(int labelWidth, bool boxed, int spacing, QWidget* parent = nullptr);

    void setTexts(const ColorTexts& texts);
    ColorValueRow* hexRow() const { return m_rows[0]; }
    ColorValueRow* rgbRow() const { return m_rows[1]; }
    ColorValueRow* hslRow() const { return m_rows[2]; }

private:
    ColorValueRow* m_rows[3] = {};
};
