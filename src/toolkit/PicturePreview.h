#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

// A picture scaled to fit the widget with its proportions kept (up or down), centred, its corners
// rounded, over a faint shadow. The picture handed in should already be of screen size: the scaled
// copy is made once per size, not at every paint.
class PicturePreview : public QWidget {
    Q_OBJECT
public:
    explicit PicturePreview(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    // The shadow: its blur and how far it falls below the picture.
    void setShadow(qreal blur, qreal drop);
    // Where the picture is drawn, in the widget's coordinates (empty without a picture).
    QRectF pictureRect() const;

    QSize sizeHint() const override { return {200, 150}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    QPixmap m_scaled;
    qreal m_blur = 4;
    qreal m_drop = 2;
};
