#pragma once

#include <QWidget>

class QLabel;

// A caption on the left and its value on the right; screen readers hear both.
class DiffRow : public QWidget {
    Q_OBJECT
public:
    DiffRow(const QString& label, QWidget* parent = nullptr);
    QString label() const { return m_label; }
    QString value() const;
    void setValue(const QString& value);

private:
    QString m_label;
    QLabel* m_value;
};
