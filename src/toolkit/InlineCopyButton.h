#pragma once

#include <QAbstractButton>

class CopyFeedback;

// The small "doc.on.doc" button beside a single result; "checkmark" for 1.5 s after a copy, while a
// screen reader finds "Copied" in its description.
class InlineCopyButton : public QAbstractButton {
    Q_OBJECT
public:
    // Named after what it copies ("Copy HEX"), so that the buttons of one screen can be told apart: a
    // screen reader hears no more than the name.
    InlineCopyButton(const QString& subject, QWidget* parent);
    void setSubject(const QString& subject);

    void setValue(const QString& value);
    QString value() const { return m_value; }
    bool copied() const;
    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_value;
    CopyFeedback* m_feedback = nullptr;
};
