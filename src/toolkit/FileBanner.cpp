/*
 * Shows a refusal as a rounded red banner over its host and animates it in and out with a fade and
 * a slide run in parallel. showMessage starts the in-animation only when the banner is not already
 * shown, and arms a fresh single-shot timer for each message. The first timer to fire starts the
 * out-animation; later ones find m_shown false and do nothing. While the banner is visible, an
 * event filter re-centres it whenever the host is resized.
 */
#include "toolkit/FileBanner.h"

#include "theme/Style.h"
#include "toolkit/Accessibility.h"
#include "platform/Icons.h"

#include <QAccessible>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTimer>

namespace {
// How far above its resting place the banner starts when it slides in.
constexpr int slideDistance = 24;
}

FileBanner::FileBanner(QWidget* host) : QWidget(host), m_host(host)
{
    // Transparent to the mouse so the banner never takes clicks meant for the host beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Message"));
    // Screen readers hear each refusal as it appears.
    Accessibility::makeAlert(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(8);
    // White on red in both themes.
    m_symbol = new QLabel(this);
    m_symbol->setPixmap(Icons::pixmap(QStringLiteral("exclamationmark.triangle.fill"), 13, Qt::white, Icons::Weight::regular,
                                      devicePixelRatioF()));
    row->addWidget(m_symbol);
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setFont(Style::font(13, QFont::Medium));
    Style::setTextColor(m_text, Qt::white);
    row->addWidget(m_text);

    m_opacity = new QGraphicsOpacityEffect(this);
    // Starts invisible; animate() fades from the current opacity, so the first appearance runs
    // from 0 to 1.
    m_opacity->setOpacity(0.0);
    setGraphicsEffect(m_opacity);
    m_fade = new QPropertyAnimation(m_opacity, "opacity", this);
    m_slide = new QPropertyAnimation(this, "pos", this);
    m_animation = new QParallelAnimationGroup(this);
    for (QPropertyAnimation* animation : {m_fade, m_slide}) {
        animation->setDuration(animationMs);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        m_animation->addAnimation(animation);
    }
    // One group plays both directions, so this fires after an in-animation too; only after an
    // out-animation (m_shown false) is the widget hidden.
    connect(m_animation, &QAbstractAnimation::finished, this, [this] {
        if (!m_shown)
            hide();
    });
    host->installEventFilter(this);
    hide();
}

QString FileBanner::message() const { return m_text->text(); }

void FileBanner::showMessage(const QString& message, int lifetimeMs)
{
    m_text->setText(message);
    setAccessibleName(message);
    setAccessibleDescription(message);
    adjustSize();
    // Announced as it appears; a new refusal over one still in view is announced here.
    const bool inView = isVisible();
    if (!m_shown) {
        m_shown = true;
        show();
        raise();
        animate(true);
    } else {
        // Already shown or coming in: only the text changed, so it is just re-centred for its new
        // width.
        place();
    }
    if (inView)
        Accessibility::announce(this);
    // Each refusal hides the banner after its own lifetime, whatever came after it.
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early: the message would go before its four seconds are up.
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        timer->deleteLater();
        if (m_shown) {
            m_shown = false;
            animate(false);
        }
    });
    timer->start(lifetimeMs);
}

QRect FileBanner::restingGeometry() const
{
    const QSize size = sizeHint();
    // Example: a host 800 wide and a banner 300 wide give x = 250, y = topOffset (60).
    return {QPoint((m_host->width() - size.width()) / 2, topOffset), size};
}

void FileBanner::place()
{
    // While running, the slide drives pos(), so placement is left to it.
    if (m_animation->state() == QAbstractAnimation::Running)
        return;
    setGeometry(restingGeometry());
}

void FileBanner::animate(bool in)
{
    m_animation->stop();
    const QRect resting = restingGeometry();
    resize(resting.size());
    // Example: resting at (250, 60) gives a start point of (250, 36).
    const QPoint above = resting.topLeft() - QPoint(0, slideDistance);
    // Out-animations start from wherever the banner is now, so an exit begun mid-slide carries on
    // without a jump.
    m_slide->setStartValue(in ? above : pos());
    m_slide->setEndValue(in ? resting.topLeft() : above);
    // Fading from the current opacity, not from 0 or 1, lets a reversal mid-way continue smoothly.
    m_fade->setStartValue(m_opacity->opacity());
    m_fade->setEndValue(in ? 1.0 : 0.0);
    if (in)
        move(above);
    m_animation->start();
}

bool FileBanner::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden banner is skipped; it is placed again when it next animates in.
    if (watched == m_host && event->type() == QEvent::Resize && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}

void FileBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(shape, Palette::faded(Palette::of(this).red, 0.9));
}
