#pragma once

#include "onboarding/Motion.h"
#include "onboarding/OnboardingWidgets.h"

#include <QSizeF>

#include <functional>

class DemoIllustration;

// The mock pointer of the demonstration: a black arrow with a white edge, 14 × 22 px.
class OnboardingCursorArrow {
public:
    static QPainterPath path();
    static void paint(QPainter& painter, QPointF at);
};

// The second screen: where the program lives, told by a looping film of the tray icon, its popup and
// the word counter typing a sentence.
class OnboardingScreen2View final : public OnboardingScreen {
    Q_OBJECT
public:
    OnboardingScreen2View(std::function<void()> onBack, std::function<void()> onNext, FlowClock& clock,
                          QWidget* parent = nullptr);

    // The film's state, read by the illustration and by tests.
    struct Film {
        bool cursorVisible = false;
        QPointF cursorOffset{120, 145};
        bool iconPressed = false;
        bool popoverVisible = false;
        bool itemHighlighted = false;
        bool toolViewVisible = false;
        int typedCharCount = 0;
        Animated cursorOpacity;
        Animated cursorX{120};
        Animated cursorY{145};
        Animated iconPress;
        Animated popover;
        Animated highlight;
        Animated toolView;
    };
    const Film& film() const { return m_film; }
    int animationGeneration() const { return m_animationGeneration; }
    bool headlineVisible() const { return m_headlineVisible; }
    bool navVisible() const { return m_navVisible; }
    double illustrationShown(double now) const { return m_illustration.value(now); }

protected:
    void applyFrame(double now) override;
    bool needsFrames(double now) const override;
    void showEvent(QShowEvent* event) override;

private:
    void playDemoEntrance();
    void startDemoRun();
    void step(int generation, double at, std::function<void()> change);
    void typeNextCharacter(int generation);
    void finishDemoRun(int generation);
    void moveCursor(QPointF to);

    std::function<void()> m_onBack;
    std::function<void()> m_onNext;
    bool m_entrancePlayed = false;
    bool m_headlineVisible = false;
    bool m_illustrationVisible = false;
    bool m_bodyVisible = false;
    bool m_navVisible = false;
    Animated m_headline;
    Animated m_illustration;
    Animated m_body;
    Animated m_nav;
    Film m_film;
    int m_animationGeneration = 0;

    OnboardingText* m_headlineText;
    DemoIllustration* m_illustrationView;
    OnboardingText* m_bodyText;
    OnboardingButton* m_back;
    OnboardingButton* m_next;
};
