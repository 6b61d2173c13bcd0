/*
 * Draws a picture fitted into the widget and keeps a crop selection in the picture's own point
 * space (m_selection). It converts to and from display coordinates with the ratio of m_displaySize
 * to m_pointSize. updateDisplaySize recomputes the drawn size on each picture change and resize.
 * Mouse drags and keys build display-space rectangles and pass them to setCropRect, which clamps
 * them, converts them and emits selectionChanged only on a change. paintEvent rescales the picture
 * into a cached pixmap only when its pixel size changes, then dims everything outside the
 * selection.
 */
#include "tools/images/screens/CropArea.h"

#include "theme/FocusRing.h"
#include "theme/Style.h"
#include "tools/images/engine/CropGeometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace images;

CropArea::CropArea(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(100, 80);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Picture to crop"));
}

void CropArea::setPicture(const QImage& display, QSizeF pointSize)
{
    m_display = display;
    m_scaled = QPixmap();
    m_pointSize = pointSize;
    m_selection = QRectF();
    m_dragging = false;
    m_pressed = false;
    updateDisplaySize();
    update();
    emit selectionChanged();
}

// Scales points to display size. For example, a picture of 800×600 points drawn at 400×300 gives
// sx = sy = 0.5, so the selection (100, 100, 200, 100) comes back as (50, 50, 100, 50). With no
// selection or no picture, the result is empty.
QRectF CropArea::cropRect() const
{
    if (m_selection.isNull() || m_pointSize.isEmpty() || m_displaySize.isEmpty())
        return {};
    const qreal sx = m_displaySize.width() / m_pointSize.width();
    const qreal sy = m_displaySize.height() / m_pointSize.height();
    return {m_selection.x() * sx, m_selection.y() * sy, m_selection.width() * sx, m_selection.height() * sy};
}

// The inverse of cropRect, with each edge clamped into the picture and right and bottom never
// before left and top. In the 800×600 at 400×300 case, (-10, 20, 100, 50) becomes the point
// rectangle from (0, 40) to (180, 140). A null rect clears the selection.
void CropArea::setCropRect(const QRectF& rect)
{
    QRectF selection;
    if (!rect.isNull() && !m_pointSize.isEmpty() && !m_displaySize.isEmpty()) {
        const qreal sx = m_pointSize.width() / m_displaySize.width();
        const qreal sy = m_pointSize.height() / m_displaySize.height();
        const QRectF normal = rect.normalized();
        const qreal left = std::clamp(normal.left() * sx, 0.0, m_pointSize.width());
        const qreal top = std::clamp(normal.top() * sy, 0.0, m_pointSize.height());
        const qreal right = std::clamp(normal.right() * sx, left, m_pointSize.width());
        const qreal bottom = std::clamp(normal.bottom() * sy, top, m_pointSize.height());
        selection = QRectF(QPointF(left, top), QPointF(right, bottom));
    }
    // The call does nothing, with no repaint and no signal, only when both the coordinates and the
    // nullness match.
    if (selection == m_selection && selection.isNull() == m_selection.isNull())
        return;
    m_selection = selection;
    update();
    emit selectionChanged();
}

QPointF CropArea::imageOrigin() const { return crop::imageOrigin(m_displaySize, QSizeF(size())); }

void CropArea::updateDisplaySize()
{
    // A picture with no size gets an empty display size, which turns off painting, keys and
    // cropRect.
    const QSizeF displayed = m_pointSize.isEmpty() ? QSizeF() : crop::displayedImageSize(m_pointSize, QSizeF(size()));
    if (displayed == m_displaySize)
        return;
    // The selection stays on its part of the picture and is drawn at the new scale.
    m_displaySize = displayed;
    // The cached pixmap no longer fits the new size. The signal lets listeners update whatever
    // depends on the scale.
    m_scaled = QPixmap();
    emit displaySizeChanged();
}

void CropArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateDisplaySize();
}

void CropArea::mousePressEvent(QMouseEvent* event)
{
    const QRectF picture(imageOrigin(), m_displaySize);
    // A drag counts only when it starts on the picture.
    m_pressed = event->button() == Qt::LeftButton && picture.contains(event->position());
    m_dragging = false;
    // The start point is recorded even when the press did not count; mouseMoveEvent ignores it
    // unless m_pressed is set.
    m_dragStart = event->position();
}

void CropArea::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    const QPointF moved = event->position() - m_dragStart;
    // A click without movement leaves the selection alone.
    if (!m_dragging && std::hypot(moved.x(), moved.y()) < crop::dragThreshold)
        return;
    m_dragging = true;
    // Each move rebuilds the rectangle from the press point to the pointer, and setCropRect then
    // clips it to the picture.
    setCropRect(crop::dragRect(m_dragStart, event->position(), imageOrigin(), m_displaySize));
}

void CropArea::mouseReleaseEvent(QMouseEvent*)
{
    // Releasing ends the drag but keeps the selection.
    m_pressed = false;
    m_dragging = false;
}

void CropArea::keyPressEvent(QKeyEvent* event)
{
    // Without a drawn picture, keys go to the base class.
    if (m_displaySize.isEmpty())
        return QWidget::keyPressEvent(event);
    const QRectF whole(QPointF(0, 0), m_displaySize);
    if (event->matches(QKeySequence::SelectAll)) {
        setCropRect(whole);
        return;
    }
    // Ten points a press: a step that shows at once; the mouse is there for finer work.
    constexpr qreal step = 10;
    QPointF delta;
    switch (event->key()) {
    case Qt::Key_Left: delta = {-step, 0}; break;
    case Qt::Key_Right: delta = {step, 0}; break;
    case Qt::Key_Up: delta = {0, -step}; break;
    case Qt::Key_Down: delta = {0, step}; break;
    default: return QWidget::keyPressEvent(event);
    }
    const QRectF current = cropRect();
    // The arrow keys act only on a selection that already shows; they never create one.
    if (!crop::selectionShows(current))
        return;
    QRectF moved = current;
    if (event->modifiers() & Qt::ShiftModifier) {
        // The right or bottom edge, kept inside the picture and wider than the smallest selection.
        const qreal minimum = 3;
        // The outer max keeps the clamp's lower bound at or below its upper bound near the edge.
        // With a width of 400, x = 350 and w = 40, Shift+Right gives 50, and the next press stays
        // at 50.
        moved.setWidth(std::clamp(moved.width() + delta.x(), minimum, std::max(minimum, whole.width() - moved.x())));
        moved.setHeight(std::clamp(moved.height() + delta.y(), minimum, std::max(minimum, whole.height() - moved.y())));
    } else {
        // The selection slides without changing size. With a width of 400, w = 100 and x = 295,
        // Right gives 305, which is clamped to 300.
        moved.moveTo(std::clamp(moved.x() + delta.x(), 0.0, std::max(0.0, whole.width() - moved.width())),
                     std::clamp(moved.y() + delta.y(), 0.0, std::max(0.0, whole.height() - moved.height())));
    }
    setCropRect(moved);
}

void CropArea::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Focus changes repaint the widget.
    update();
}

void CropArea::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void CropArea::paintEvent(QPaintEvent*)
{
    if (m_display.isNull() || m_displaySize.isEmpty())
        return;
    QPainter painter(this);
    const QRectF picture(imageOrigin(), m_displaySize);
    const qreal ratio = devicePixelRatioF();
    // The cache is built at device pixels, for example 400×300 at ratio 2 gives 800×600. It is
    // then tagged with the ratio so it draws at the logical display size.
    const QSize pixels = (m_displaySize * ratio).toSize();
    if (m_scaled.isNull() || m_scaled.size() != pixels) {
        m_scaled = QPixmap::fromImage(m_display.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(ratio);
    }
    painter.drawPixmap(picture.topLeft(), m_scaled);
    const QRectF shown = cropRect();
    if (!crop::selectionShows(shown))
        return;
    // The selection is relative to the picture, so it is shifted by the picture's origin into
    // widget coordinates.
    const QRectF selection = shown.translated(picture.topLeft());
    // The picture's rectangle and the selection's, filled by the even-odd rule: all but the selection.
    QPainterPath dimming;
    dimming.setFillRule(Qt::OddEvenFill);
    dimming.addRect(picture);
    dimming.addRect(selection);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(dimming, QColor(0, 0, 0, int(std::lround(255 * crop::dimmingOpacity))));
    QPen border(Qt::white, crop::borderWidth);
    border.setJoinStyle(Qt::MiterJoin);
    border.setMiterLimit(10);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    const qreal half = crop::borderWidth / 2;
    // The rectangle is inset by half the pen width so the whole line lies inside the selection.
    painter.drawRect(selection.adjusted(half, half, -half, -half));
}
