#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QParallelAnimationGroup;

// The red banner that tells why a dropped file was refused. It floats over its host, centred, a fixed
// distance below the host's top edge, and slides in from above while fading in. Every message shown
// schedules its own hide: the banner goes when the earliest pending hide comes due, so a second
// refusal does not prolong the first one's banner.
class FileBanner : public QWidget {
    Q_OBJECT
public:
    // Floats over `host`, which it follows in size.
    explicit FileBanner(QWidget* host);

    void showMessage(const QString& message, int lifetimeMs);
    // Whether the banner is showing (or coming in), as opposed to gone (or leaving).
    bool isShown() const { return m_shown; }
    QString message() const;

    static constexpr int topOffset = 60;
    static constexpr int animationMs = 250;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    void animate(bool in);
    QRect restingGeometry() const;

    QWidget* m_host;
    QLabel* m_symbol = nullptr;
    QLabel* m_text = nullptr;
    QGraphicsOpacityEffect* m_opacity = nullptr;
    QParallelAnimationGroup* m_animation = nullptr;
    QPropertyAnimation* m_fade = nullptr;
    QPropertyAnimation* m_slide = nullptr;
    bool m_shown = false;
};
