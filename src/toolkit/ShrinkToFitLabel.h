#pragma once

#include <QLabel>

// A large result text that lowers its font size until it fits its width, down to a set fraction of the
// full size, over at most `maxLines` lines (a text without spaces breaks between any two characters).
// Past the smallest size the text is cut off rather than overflowing. The label's text stays whole
// for screen readers.
class ShrinkToFitLabel : public QLabel {
    Q_OBJECT
public:
    ShrinkToFitLabel(const QFont& fullFont, qreal minimumScale, int maxLines, QWidget* parent = nullptr);

    void setText(const QString& text);
    void setFullFont(const QFont& font);
    // The pixel size the text is drawn at for the present width.
    int fittedPixelSize() const { return fitFor(contentsRect().width()).pixelSize; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Fit {
        int pixelSize = 0;
        int lines = 1;
    };
    Fit fitFor(int width) const;
    QFont fontAt(int pixelSize) const;
    int linesNeeded(const QFont& font, int width) const;

    QFont m_fullFont;
    qreal m_minimumScale;
    int m_maxLines;
};
