#pragma once

#include "toolkit/ToneLabel.h"

// A one-line label for large figures: when its text is wider than the label, the font shrinks down to
// `minimumScale` of its size instead of wrapping, and only below that is the text cut short with "…".
class ShrinkingLabel : public ToneLabel {
    Q_OBJECT
public:
    ShrinkingLabel(const QFont& font, TextTone tone, qreal minimumScale, QWidget* parent = nullptr);

    // The pixel size the text is drawn at for the label's present width.
    int drawnPixelSize() const;
    // Fades the text without changing the layout (0 hides it, 1 shows it fully).
    void setTextOpacity(qreal opacity);
    qreal textOpacity() const { return m_opacity; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont fittedFont() const;
    qreal m_minimumScale;
    qreal m_opacity = 1.0;
};
