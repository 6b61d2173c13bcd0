#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

// Crop Image's picture area: the picture fitted into the area and centred, and the selection dragged
// over it in points from the picture's top-left corner. The selection is kept in the picture's own
// points, inside the picture, so whatever moves or scales the picture on the screen afterwards (a
// label taking another font, a grown window) leaves the same part of the picture selected. Outside the selection the picture is dimmed;
// a white line marks the selection's edge. From the keyboard: Ctrl+A selects the whole picture, the
// arrow keys move the selection and Shift with an arrow moves its right or bottom edge.
class CropArea : public QWidget {
    Q_OBJECT
public:
    explicit CropArea(QWidget* parent = nullptr);

    // A new picture: `pointSize` gives its proportions, `display` is what is drawn. The selection goes.
    void setPicture(const QImage& display, QSizeF pointSize);
    // The selection as drawn, in points from the displayed picture's top-left corner.
    QRectF cropRect() const;
    // Takes a selection as drawn; what lies outside the picture is cut off.
    void setCropRect(const QRectF& rect);
    // The size the picture is drawn at, and where its top-left corner lies.
    QSizeF imageDisplaySize() const { return m_displaySize; }
    QPointF imageOrigin() const;

signals:
    void selectionChanged();
    void displaySizeChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateDisplaySize();

    QImage m_display;
    QPixmap m_scaled;
    QSizeF m_pointSize;
    QSizeF m_displaySize;
    // The selection in the picture's points (m_pointSize), within the picture.
    QRectF m_selection;
    QPointF m_dragStart;
    bool m_pressed = false;
    bool m_dragging = false;
};
