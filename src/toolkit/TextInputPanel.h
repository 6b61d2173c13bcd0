#pragma once

#include <QWidget>

class QPlainTextEdit;

// The editor panel of a tool screen: multi-line plain text on the text background, with a placeholder
// shown only while the text is empty.
class TextInputPanel : public QWidget {
    Q_OBJECT
public:
    explicit TextInputPanel(const QString& placeholder, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QPlainTextEdit* editor() const { return m_editor; }
    void setFocused(bool focused);
    bool isFocused() const;

signals:
    void textChanged(const QString& text);
    void focusChanged(bool focused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshColors();
    void patchText(int position, int removed, int added);
    QPlainTextEdit* m_editor = nullptr;
    QString m_text;
};
