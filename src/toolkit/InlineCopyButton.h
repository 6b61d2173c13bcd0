#pragma once

#include <QAbstractButton>

class CopyFeedback;

// The small "doc.on.doc" button beside a single result; "checkmark" for 1.5 s after a copy.
class InlineCopyButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit InlineCopyButton(QWidget* parent = nullptr);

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
