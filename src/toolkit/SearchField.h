/*
 * Declares a search widget built from a label, a line edit and a clear button, with accessors for
 * the edit and button, and text(), setText() and textChanged for its text. A focus flag, a focus
 * progress value and an animation hold its focus state, and painting and an event filter are
 * overridden.
 */
#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QVariantAnimation;

// The search box: magnifying glass, text field and, while there is text, a clear button.
class SearchField : public QWidget {
    Q_OBJECT
public:
    explicit SearchField(QWidget* parent = nullptr);
    QLineEdit* lineEdit() const { return m_edit; }
    QAbstractButton* clearButton() const { return m_clear; }
    QString text() const;
    void setText(const QString& text);
    bool isFocused() const { return m_focused; }

signals:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    QLabel* m_glass = nullptr;
    QLineEdit* m_edit = nullptr;
    QAbstractButton* m_clear = nullptr;
    bool m_focused = false;
    qreal m_focusProgress = 0;
    QVariantAnimation* m_focusAnimation = nullptr;
};
