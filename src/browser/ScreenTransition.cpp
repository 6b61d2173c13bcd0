#include "browser/ScreenTransition.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QVariantAnimation>
#include <QWindow>

#include <algorithm>
#include <cmath>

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
    // Opaque, so the real screen underneath is not painted while it is covered.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Typing goes to the real screen, which has the keyboard; the slide steps aside so it shows.
    qApp->installEventFilter(this);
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

void ScreenTransition::finish()
{
    hide();
    m_animation->setCurrentTime(m_animation->duration());
}

bool ScreenTransition::event(QEvent* event)
{
    // A press or the wheel during the slide would reach controls of the real screen the user cannot
    // see yet: it ends the slide instead, and the next one reaches what is then shown.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        event->accept();
        finish();
        return true;
    default:
        return QWidget::event(event);
    }
}

bool ScreenTransition::eventFilter(QObject*, QEvent* event)
{
    if (isVisible() && (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod))
        finish();
    return false;
}

QPixmap ScreenTransition::shownPicture(QWidget* area, QWidget* shown)
{
    QWidget* window = area->window();
    QWindow* handle = window->windowHandle();
    QBackingStore* store = window->backingStore();
    // Only a window on screen holds what the user saw; one that composes GL content keeps part of its
    // picture outside the back buffer; a fractional scale would cut the copy a pixel off.
    if (store && handle && handle->isExposed() && handle->surfaceType() == QSurface::RasterSurface && area->isVisible()) {
        QPaintDevice* device = store->paintDevice();
        if (device && device->devType() == QInternal::Image) {
            const auto* image = static_cast<const QImage*>(device);
            const qreal ratio = image->devicePixelRatio();
            const QRect copied(area->mapTo(window, QPoint(0, 0)) * ratio, area->size() * ratio);
            if (!image->isNull() && ratio == std::floor(ratio) && image->rect().contains(copied)) {
                QPixmap picture = QPixmap::fromImage(image->copy(copied));
                picture.setDevicePixelRatio(ratio);
                return picture;
            }
        }
    }
    return shown->grab();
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
