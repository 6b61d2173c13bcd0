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
    // Opaque, so the real screen underneath is not painted while it is covered. The real screen is where
    // the slide ends, with the keyboard and the pointer's presses: one quick enough to reach it during
    // the slide (Back right after opening) takes effect, and ends the slide so the user sees where it went.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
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

bool ScreenTransition::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        if (isVisible())
            finish();
        break;
    default:
        break;
    }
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
