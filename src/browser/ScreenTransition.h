#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

class QVariantAnimation;

// The slide between the browser and a tool screen, drawn from two pictures: the leaving screen as the
// window last showed it and the entering screen rendered once. Each frame only blends the two, where
// live screens under opacity effects were rendered again on every frame. It lies over the real entering
// screen, which already has its final place and the keyboard, and goes away at the end, or at once when
// the user types, clicks or scrolls.
class ScreenTransition : public QWidget {
    Q_OBJECT

public:
    using Backdrop = std::function<void(QPainter&, const QRect&)>;

    // `leaving` may be null (nothing slides out). The direction flags say which edge each picture moves
    // to or comes from.
    ScreenTransition(QWidget* host, QPixmap leaving, bool leavingToLeading, QPixmap entering,
                     bool enteringFromLeading, Backdrop backdrop);

    void start(int durationMs, const QEasingCurve& easing);
    QVariantAnimation* animation() const { return m_animation; }
    qreal progress() const { return m_progress; }

    // What `area` shows on the window right now, read from the window's back buffer (no painting at
    // all) while the window is on screen; otherwise `shown`, the widget that fills it, rendered.
    static QPixmap shownPicture(QWidget* area, QWidget* shown);

    // Ends the slide at once, uncovering the real screen.
    void finish();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap m_leaving;
    QPixmap m_entering;
    bool m_leavingToLeading;
    bool m_enteringFromLeading;
    Backdrop m_backdrop;
    QVariantAnimation* m_animation;
    qreal m_progress = 0;
};
