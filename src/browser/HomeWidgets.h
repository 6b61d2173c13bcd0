#pragma once

#include "toolkit/PlainButton.h"

#include <QAbstractButton>
#include <QWidget>

class QCheckBox;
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

// A button that is only a symbol, in a square hit area, coloured secondary (primary under the pointer).
class SymbolButton : public PlainButton {
    Q_OBJECT
public:
    SymbolButton(const QString& symbol, int symbolSize, int boxSize, const QString& help, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {m_box, m_box}; }
    void setSymbolWeight(int weight) { m_weight = weight; update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    int m_size;
    int m_box;
    int m_weight = 1;
    bool m_hovering = false;
};

// The one-line tip above the favourites about dragging to reorder.
class DragTip : public QWidget {
    Q_OBJECT
public:
    explicit DragTip(QWidget* parent = nullptr);
    QCheckBox* checkBox() const { return m_check; }
    QAbstractButton* closeButton() const { return m_close; }
    void setChecked(bool checked);
    // Slides in from the top (or back up) instead of appearing at once.
    void reveal(bool shown, int durationMs);

signals:
    void doNotShowAgainToggled(bool checked);
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_icon = nullptr;
    QLabel* m_text = nullptr;
    QCheckBox* m_check = nullptr;
    QAbstractButton* m_close = nullptr;
    QVariantAnimation* m_animation = nullptr;
};

// "Maximum 12 favorites reached", floating above the bottom edge.
class MaxFavoritesBanner : public QWidget {
    Q_OBJECT
public:
    explicit MaxFavoritesBanner(QWidget* parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;
    // Slides up and fades in (or back down and out) over 200 ms; `restingBottom` is its bottom edge.
    void present(bool shown, int restingBottom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    qreal m_opacity = 0;
    QVariantAnimation* m_animation = nullptr;
};
