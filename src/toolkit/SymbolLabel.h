#pragma once

#include "theme/Style.h"

#include <QLabel>

// A symbol drawn from the icon set in a theme colour, following theme changes.
class SymbolLabel : public QLabel {
    Q_OBJECT
public:
    SymbolLabel(const QString& symbol, int pixelSize, TextTone tone, QWidget* parent = nullptr, qreal opacity = 1.0);
    void setOpacity(qreal opacity);

protected:
    void changeEvent(QEvent* event) override;

private:
    void render();
    QString m_symbol;
    int m_size;
    TextTone m_tone;
    qreal m_opacity;
};
