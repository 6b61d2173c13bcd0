#include "browser/ScreenTransition.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QVariantAnimation>
#include <QWindow>

#include <algorithm>

ScreenTransition::ScreenTransition(QWidget* host, QPixmap leaving, bool leavingToLeading, QPixmap entering,
                                   bool enteringFromLeading, Backdrop backdrop)
    : QWidget(host),
      m_leaving(std::move(leaving)),
      m_entering(std::move(entering)),
      m_leavingToLeading(leavingToLeading),
      m_enteringFromLeading(enteringFromLeading),
      m_backdrop(std::move(backdrop)),
      m_animation(new QVariantAnimation(this))
{
    // Opaque, so the real screen underneath is not painted while it is covered; clicks go through to it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(host->rect());
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toReal();
        update();
    });
    connect(m_animation, &QAbstractAnimation::finished, this, &QObject::deleteLater);
}

void ScreenTransition::start(int durationMs, const QEasingCurve& easing)
{
    m_animation->setDuration(durationMs);
    m_animation->setEasingCurve(easing);
    show();
    raise();
    m_animation->start();
    // The first step of the slide goes to the screen now, before whatever the entering screen put off
    // until it had been painted (the picture has painted it): that work then delays a later frame, not
    // the first sign that the click was taken.
    m_animation->setCurrentTime(std::min(durationMs, 1000 / 60));
    repaint();
}

QPixmap ScreenTransition::shownPicture(QWidget* widget)
{
    QWidget* window = widget->window();
    QWindow* handle = window->windowHandle();
    QBackingStore* store = window->backingStore();
    // A window that composes GL content keeps part of its picture outside the back buffer.
    if (store && handle && handle->surfaceType() == QSurface::RasterSurface && widget->isVisible()) {
        QPaintDevice* device = store->paintDevice();
        if (device && device->devType() == QInternal::Image) {
            const auto* image = static_cast<const QImage*>(device);
            const qreal ratio = image->devicePixelRatio();
            const QRect area(widget->mapTo(window, QPoint(0, 0)) * ratio, widget->size() * ratio);
            if (!image->isNull() && image->rect().contains(area)) {
                QPixmap picture = QPixmap::fromImage(image->copy(area));
                picture.setDevicePixelRatio(ratio);
                return picture;
            }
        }
    }
    return widget->grab();
}

void ScreenTransition::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_backdrop(painter, rect());
    const int w = width();
    const qreal p = m_progress;
    if (!m_leaving.isNull()) {
        painter.setOpacity(1 - p);
        painter.drawPixmap(QPointF((m_leavingToLeading ? -w : w) * p, 0), m_leaving);
    }
    painter.setOpacity(p);
    painter.drawPixmap(QPointF((m_enteringFromLeading ? -w : w) * (1 - p), 0), m_entering);
}
