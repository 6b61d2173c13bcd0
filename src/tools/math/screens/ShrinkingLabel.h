#pragma once

#include "toolkit/ToneLabel.h"

// A label for large figures: when its text does not fit, the font shrinks down to `minimumScale` of its
// size instead of overflowing. By default it keeps to one line and, only below the smallest size, cuts
// the text short with "…". Given more lines, a text without spaces (a long numeral) first breaks
// between any two characters, then shrinks until it fits that many lines, and is clipped below that.
class ShrinkingLabel : public ToneLabel {
    Q_OBJECT
public:
    ShrinkingLabel(const QFont& font, TextTone tone, qreal minimumScale, QWidget* parent = nullptr);

    // How many lines the text may take (1 unless set).
    void setMaxLines(int lines);
    // The pixel size the text is drawn at for the label's present width.
    int drawnPixelSize() const;
    // Fades the text without changing the layout (0 hides it, 1 shows it fully).
    void setTextOpacity(qreal opacity);
    qreal textOpacity() const { return m_opacity; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_maxLines > 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont fittedFont() const;
    QFont fittedFontFor(qreal available) const;
    int linesFor(const QFont& font, qreal available) const;
    qreal m_minimumScale;
    int m_maxLines = 1;
    qreal m_opacity = 1.0;
};
