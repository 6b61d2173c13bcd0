#pragma once

#include "toolkit/PlainButton.h"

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
