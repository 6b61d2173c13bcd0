#pragma once

#include "toolkit/PlainButton.h"

// A capsule button of the category row: accent-filled when selected, lightly tinted under the pointer.
// It may carry a small symbol before its title.
class CategoryPill : public PlainButton {
    Q_OBJECT
public:
    // The browser's pills and the smaller ones of other screens differ only in these.
    struct Metrics {
        int horizontalPadding = 14;
        int verticalPadding = 6;
        qreal restOpacity = 0.06;   // of the secondary colour, unselected
        qreal hoverOpacity = 0.12;
    };

    explicit CategoryPill(const QString& title, QWidget* parent = nullptr);
    CategoryPill(const QString& title, Metrics metrics, QWidget* parent = nullptr);
    static int height(const Metrics& metrics);

    // A symbol name drawn before the title, in the title's colour; empty for none.
    void setSymbol(const QString& symbol);
    QString symbol() const { return m_symbol; }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int symbolWidth() const;

    Metrics m_metrics;
    QString m_symbol;
    bool m_selected = false;
};
