/*
 * Draws a picture fitted inside the widget less a margin kept for the shadow, centred, with
 * rounded corners, over a soft shadow made of stacked translucent rings. setImage and setShadow
 * store their values and repaint. pictureRect works out the target rectangle, and paintEvent draws
 * the shadow there and keeps one smoothly scaled pixmap, rebuilt only when the target's size in
 * device pixels changes.
 */
#include "toolkit/PicturePreview.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal cornerRadius = 6;
}

PicturePreview::PicturePreview(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(40, 40);
}

void PicturePreview::setImage(const QImage& image)
{
    m_image = image;
    // Dropping the cached copy makes the next paint scale the new picture, even when its size
    // matches the old one's.
    m_scaled = QPixmap();
    update();
}

void PicturePreview::setShadow(qreal blur, qreal drop)
{
    m_blur = blur;
    m_drop = drop;
    update();
}

QRectF PicturePreview::pictureRect() const
{
    if (m_image.isNull() || m_image.width() <= 0 || m_image.height() <= 0)
        return {};
    // Room for the shadow on every side.
    const QRectF area = QRectF(rect()).adjusted(m_blur, m_blur, -m_blur, -m_blur - m_drop);
    if (area.width() <= 0 || area.height() <= 0)
        return {};
    // Example: a 400×200 picture in a 200×200 area fits to 200×100, so its top sits (200 − 100) /
    // 2 = 50 below the area's top.
    QSizeF fitted = QSizeF(m_image.size()).scaled(area.size(), Qt::KeepAspectRatio);
    return {QPointF(area.x() + (area.width() - fitted.width()) / 2, area.y() + (area.height() - fitted.height()) / 2),
            fitted};
}

void PicturePreview::paintEvent(QPaintEvent*)
{
    const QRectF target = pictureRect();
    if (target.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A soft shadow: a few widening, faint rounded rectangles under the picture.
    const int rings = 4;
    for (int i = rings; i >= 1; --i) {
        // Rings run from the widest (spread = blur) inward to spread = blur / 4, each with alpha
        // int(255 · 0.1 / 4) = 6, so the overlapping rings darken toward the picture's edge.
        const qreal spread = m_blur * i / rings;
        QPainterPath ring;
        ring.addRoundedRect(target.adjusted(-spread, -spread, spread, spread).translated(0, m_drop),
                            cornerRadius + spread, cornerRadius + spread);
        painter.fillPath(ring, QColor(0, 0, 0, int(255 * 0.1 / rings)));
    }
    const qreal ratio = devicePixelRatioF();
    // The cache is sized in device pixels, so a 2× screen gets a pixmap twice the logical size;
    // giving it that ratio makes drawPixmap lay it exactly over target.
    const QSize pixels = (target.size() * ratio).toSize();
    if (m_scaled.isNull() || m_scaled.size() != pixels) {
        m_scaled = QPixmap::fromImage(m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(ratio);
    }
    QPainterPath clip;
    clip.addRoundedRect(target, cornerRadius, cornerRadius);
    painter.setClipPath(clip);
    painter.drawPixmap(target.topLeft(), m_scaled);
}
