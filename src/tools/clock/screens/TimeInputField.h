#pragma once

#include <QWidget>

class QLineEdit;

// A caption over a narrow monospaced field; what is typed is not filtered here.
class TimeInputField : public QWidget {
    Q_OBJECT
public:
    TimeInputField(const QString& label, const QString& text, QWidget* parent = nullptr);
    QLineEdit* field() const { return m_field; }
    QString text() const;
    void setText(const QString& text);

signals:
    void textEdited(const QString& text);

private:
    QLineEdit* m_field;
};
