#pragma once

#include "toolkit/TextBuffer.h"

#include <QWidget>

class TextView;

// The editor panel of a tool screen: multi-line plain text on the text background, with a placeholder
// shown only while the text is empty. The text stays exactly as the user typed or pasted it.
class TextInputPanel : public QWidget {
    Q_OBJECT
public:
    explicit TextInputPanel(const QString& placeholder, QWidget* parent = nullptr);

    // The whole text. For megabytes that have been edited this builds a new string; a screen that hands
    // the text to a worker takes content(), whose copies are free, and builds the string there.
    QString text() const;
    const TextBuffer& content() const;
    bool isEmpty() const;
    void setText(const QString& text);
    TextView* editor() const { return m_editor; }
    void setFocused(bool focused);
    bool isFocused() const;

signals:
    // After every edit, with the text as it now stands.
    void textChanged(const TextBuffer& text);
    void focusChanged(bool focused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshColors();
    TextView* m_editor = nullptr;
};
