#pragma once

#include "onboarding/Motion.h"
#include "toolkit/PlainButton.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

class FlowClock;

// A soft shadow or glow: `shape` (an ellipse or a capsule of `size`) filled with `color` and blurred
// by `radius`, made once so that an animated widget only paints a pixmap. The shape sits at
// (margin, margin) with margin == blurMargin(radius).
QImage blurredShape(QSize size, bool ellipse, QColor color, int radius);
inline int blurMargin(int radius) { return radius * 2; }

// One screen of the first-run flow. Its animated values are computed from the flow clock; a single
// frame ticker repaints while something moves, and stops when nothing does or the window is hidden.
class OnboardingScreen : public QWidget {
    Q_OBJECT
public:
    OnboardingScreen(FlowClock& clock, QWidget* parent);

    FlowClock& clock() const { return m_clock; }
    double now() const;
    // Pushes the values for the clock's present time into the children and repaints.
    void refresh();
    bool tickerRunning() const { return m_ticker.isActive(); }
    // Starts the ticker after a change of state (if the screen is on screen).
    void wake();

protected:
    // Called for every frame: set children's looks from `now`.
    virtual void applyFrame(double now) = 0;
    // Whether anything still moves at `now` (an animation under way or a picture that keeps changing).
    virtual bool needsFrames(double now) const = 0;

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    void tick();
    FlowClock& m_clock;
    QTimer m_ticker;
};

// A line of text that can fade in while sliding up into place. Its offset is painted only: it never
// moves its neighbours. Screen readers read it as static text.
class OnboardingText : public QLabel {
    Q_OBJECT
public:
    OnboardingText(const QString& text, int pixelSize, QFont::Weight weight, QColor color, QWidget* parent);
    void setColor(QColor color);
    // Opacity and downward offset of the painted text.
    void setLook(double opacity, double offsetY, double scale = 1.0);
    double opacity() const { return m_opacity; }
    double offsetY() const { return m_offsetY; }
    void setLetterSpacing(double px);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    double m_opacity = 1;
    double m_offsetY = 0;
    double m_scale = 1;
};

// The flow's buttons: a capsule with a title and an arrow ("Get Started", "Next", "Continue",
// "Start Using Farrowby") or the quiet "Back" label. Named by their text; Tab, Space and Return work.
class OnboardingButton : public PlainButton {
    Q_OBJECT
public:
    struct Look {
        int titlePx = 15;
        int arrowPx = 13;
        int spacing = 6;
        int paddingX = 28;
        int paddingY = 11;
        int shadowRadius = 10;
        double shadowOpacity = 0.4;
        int shadowY = 4;
        bool back = false;
    };
    OnboardingButton(const QString& title, Look look, QWidget* parent);

    void setLook(double opacity, double scale);
    // Where the shimmer band stands, 0..1; below 0 hides it.
    void setShimmerPhase(double phase);
    double opacity() const { return m_opacity; }
    double scale() const { return m_scale; }
    QSize sizeHint() const override;
    QRect capsuleRect() const;
    // The room left around the capsule for its shadow: layouts take it off their padding.
    int shadowRoom() const { return (height() - capsuleRect().height()) / 2; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
    double m_opacity = 1;
    double m_scale = 1;
    double m_shimmer = -1;
    QPixmap m_arrow;
    QPixmap m_chevron;
    QImage m_shadow;
};

// The capsule labels shared by the screens.
OnboardingButton* navigationButtonLabel(const QString& title, QWidget* parent);
OnboardingButton* backButtonLabel(QWidget* parent);

class QHBoxLayout;
// "Back" on the left, `forward` on the right, `side` px from the edges and `bottom` px above the bottom.
QHBoxLayout* navigationRow(OnboardingButton* back, OnboardingButton* forward, int side, int bottom);

// Whether `widget` should draw its focus ring: it has the focus and the keyboard brought it there
// (or has been used on it since).
bool showsFocusRing(const QWidget* widget);

// Notes, for the flow's widgets, whether their focus came from the keyboard. Lives as long as `root`.
class FocusRingTracker final : public QObject {
public:
    static void attach(QWidget* root);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusRingTracker(QObject* parent) : QObject(parent) {}
};
