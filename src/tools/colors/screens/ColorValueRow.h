#pragma once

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
