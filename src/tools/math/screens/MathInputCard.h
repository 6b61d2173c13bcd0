#pragma once

#include <QFrame>
#include <QWidget>

class QLineEdit;
class ToneLabel;

// A one-line number field on a rounded text-background box. The outline tells its state: red while
// the text is invalid, the accent colour while the field has focus, a thin separator line otherwise.
// It shows the focus itself: the program's ring is not drawn round it.
class MathField : public QFrame {
    Q_OBJECT
public:
    MathField(const QFont& font, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return m_edit; }
    void setInvalid(bool invalid);
    bool isInvalid() const { return m_invalid; }
    // Whether the outline is drawn in the accent colour now.
    bool showsFocusOutline() const { return !m_invalid && m_focused; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_edit = nullptr;
    bool m_invalid = false;
    bool m_focused = false;
};

// The captioned number field the percent tools take their two values in. The text is kept exactly as
// typed; every keystroke reports a change at once.
class MathInputCard : public QWidget {
    Q_OBJECT
public:
    MathInputCard(const QString& label, const QString& placeholder, QWidget* parent = nullptr);

    QString label() const;
    void setLabel(const QString& label);
    void setPlaceholder(const QString& placeholder);
    QString text() const;
    void setText(const QString& text);
    void focusField();
    QLineEdit* lineEdit() const { return m_field->lineEdit(); }
    MathField* field() const { return m_field; }

signals:
    void textEdited();

private:
    ToneLabel* m_caption = nullptr;
    MathField* m_field = nullptr;
};
