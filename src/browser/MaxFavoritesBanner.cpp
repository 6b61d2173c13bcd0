/*
 * Draws the favourites-limit banner, a dark capsule with white text that slides up from below and
 * fades in, or back down and out. Calling present sizes it from its text, centres it in its
 * parent, and animates one opacity value that also sets its vertical position; hiding waits until
 * the fade finishes.
 */
#include "browser/MaxFavoritesBanner.h"

#include "app/AppState.h"
#include "theme/Style.h"
#include "platform/Icons.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

MaxFavoritesBanner::MaxFavoritesBanner(QWidget* parent)
    : QWidget(parent), m_text(QStringLiteral("Maximum %1 favorites reached").arg(AppState::maxFavorites))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(m_text);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(200);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    hide();
}

QSize MaxFavoritesBanner::sizeHint() const
{
    const QFontMetrics metrics(Style::font(13, QFont::Medium));
    // Text width plus 16 px on each side, text height plus 10 px above and below.
    return {metrics.horizontalAdvance(m_text) + 32, metrics.height() + 20};
}

// Needs a parent widget. Example: restingBottom 500 and height 36 give rest y 464 and hidden y
// 520, so opacity 0.5 places it at 492.
void MaxFavoritesBanner::present(bool shown, int restingBottom)
{
    const QSize size = sizeHint();
    resize(size);
    const int x = (parentWidget()->width() - size.width()) / 2;
    const int restY = restingBottom - size.height();
    const int hiddenY = restingBottom + 20;
    m_animation->stop();
    // Old handlers held stale positions and the old shown flag, so they are removed before
    // reconnecting.
    disconnect(m_animation, nullptr, this, nullptr);
    // When already visible it continues from its current opacity instead of restarting from 0.
    const qreal from = isVisible() ? m_opacity : 0.0;
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this, x, restY, hiddenY](const QVariant& v) {
        m_opacity = v.toReal();
        move(x, qRound(hiddenY + (restY - hiddenY) * m_opacity));
        update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this, shown] {
        if (!shown)
            hide();
    });
    if (shown) {
        show();
        raise();
    }
    m_animation->setStartValue(from);
    m_animation->setEndValue(shown ? 1.0 : 0.0);
    m_animation->start();
}

void MaxFavoritesBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    // Black in both themes so the white text always reads.
    painter.fillPath(capsule, QColor(0, 0, 0, int(255 * 0.85)));
    painter.setPen(Qt::white);
    painter.setFont(Style::font(13, QFont::Medium));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}
