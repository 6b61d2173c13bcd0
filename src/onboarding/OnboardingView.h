#pragma once

#include "onboarding/Motion.h"
#include "onboarding/OnboardingWidgets.h"

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class FlowClock;
class UniformSource;
class UserDefaults;
class WelcomeScreen;

// What the flow needs from the program: its clock, the preferences store the picks are written to,
// and the random source of the confetti. Tests hand in fakes.
struct OnboardingServices {
    FlowClock* clock = nullptr;         // the system's when none
    UserDefaults* defaults = nullptr;   // the standard store when none
    UniformSource* random = nullptr;    // the system's when none
};

// The first-run flow shown in the main window until the user finishes it once: four screens, each made
// afresh when it becomes current, entering from the trailing edge while the old one leaves to the
// leading edge.
class OnboardingView : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 700;
    static constexpr int height = 500;
    static constexpr double transitionSeconds = 0.4;

    explicit OnboardingView(std::function<void()> onComplete, OnboardingServices services = {},
                            QWidget* parent = nullptr);
    ~OnboardingView() override;

    int currentScreen() const { return m_currentScreen; }
    OnboardingScreen* screen() const { return m_screen; }
    // Moves to a screen as the buttons do (0 welcome, 1 menu bar, 2 favourites, 3 completion).
    void showScreen(int index);
    // The same from a button of the current screen, once its click has been handled.
    void navigate(int index);
    // Pushes the clock's present time into the flow and its current screen (tests step the clock).
    void refresh();
    bool tickerRunning() const;

    // The welcome flags: set once by the entrance, never cleared.
    struct Welcome {
        bool appeared = false;
        bool iconLanded = false;
        bool titleVisible = false;
        bool taglineVisible = false;
        bool buttonVisible = false;
        bool glowPulse = false;
        double glowPulseSince = 0;
        Animated appear;
        Animated icon;
        Animated title;
        Animated tagline;
        Animated button;
    };
    const Welcome& welcome() const { return m_welcome; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class WelcomeScreen;
    void playWelcomeEntrance();
    void tick();
    void layoutScreens(double now);
    void setWelcomeFlag(bool Welcome::*flag, Animated Welcome::*value, Curve curve);

    std::function<void()> m_onComplete;
    FlowClock& m_clock;
    UserDefaults& m_defaults;
    UniformSource& m_random;
    int m_currentScreen = 0;
    Welcome m_welcome;
    bool m_entrancePlayed = false;
    QPointer<OnboardingScreen> m_screen;
    QWidget* m_cover = nullptr;   // paints the leaving screen's picture over the new one
    QPixmap m_leaving;
    Animated m_transition{1};
    QTimer m_ticker;
};
