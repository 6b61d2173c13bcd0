/*
 * Declares the completion screen of the first-run flow, an OnboardingScreen driven by the flow's
 * clock, together with the FavoritesPreview widget that lists the picked favourites beneath it.
 * The screen keeps its animation state as Animated values, flags and optional start times, and
 * exposes them through const getters; the animated ones take the current time and read the curve
 * at that moment. FavoritesPreview holds its items, one pixmap list for their icons, a star
 * pixmap, two fonts, and the opacity, offset and elapsed-marquee values that setLook receives.
 */
#pragma once

#include "onboarding/Confetti.h"
#include "onboarding/Motion.h"
#include "onboarding/OnboardingWidgets.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class UserDefaults;
class FavoritesPreview;

// The last screen: confetti, a check mark drawn into its badge, the favourites picked, and the button
// that ends the first run.
class OnboardingScreen4View final : public OnboardingScreen {
    Q_OBJECT
public:
    // One favourite as the preview shows it; the defaulted equality compares icon and name, so two
    // items are equal only when both strings match.
    struct PreviewItem {
        QString icon;
        QString name;
        friend bool operator==(const PreviewItem&, const PreviewItem&) = default;
    };

    // The random source is held by reference in m_random, so it must outlive the screen;
    // onComplete is kept in m_onComplete.
    OnboardingScreen4View(std::function<void()> onComplete, FlowClock& clock, UserDefaults& defaults,
                          UniformSource& random, QWidget* parent = nullptr);

    // The stored favourites the catalog knows, in stored order; none when the value is absent or not
    // an array of strings.
    static QList<PreviewItem> favoritePreviewItems(const UserDefaults& defaults);

    bool burstFired() const { return m_burstFired; }
    const QList<ConfettiParticle>& particles() const { return m_particles; }
    double burstStartTime() const { return m_burstStartTime; }
    // Animated values have no single current value: the caller passes the time, usually the
    // clock's present, and gets the curve's value there.
    double circleScale(double now) const { return m_circleScale.value(now); }
    double checkmarkTrim(double now) const { return m_checkmarkTrim.value(now); }
    bool titleVisible() const { return m_titleVisible; }
    bool previewVisible() const { return m_previewVisible; }
    bool buttonVisible() const { return m_buttonVisible; }
    // Empty until a start time is recorded, so callers must check it before reading.
    std::optional<double> marqueeStartTime() const { return m_marqueeStartTime; }
    double shimmerPhaseAt(double now) const;
    FavoritesPreview* preview() const { return m_preview; }
    OnboardingButton* startButton() const { return m_button; }
    OnboardingText* title() const { return m_title; }

protected:
    void applyFrame(double now) override;
    bool needsFrames(double now) const override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void playCompletionEntrance();
    void fireConfettiBurst();
    void startMarquee();

    std::function<void()> m_onComplete;
    UniformSource& m_random;
    QList<ConfettiParticle> m_particles;
    bool m_burstFired = false;
    double m_burstStartTime = 0;
    Animated m_circleScale;
    Animated m_checkmarkTrim;
    bool m_titleVisible = false;
    bool m_previewVisible = false;
    bool m_buttonVisible = false;
    Animated m_titleReveal;
    Animated m_previewReveal;
    Animated m_buttonReveal;
    // Optional rather than zero, so an unset start cannot be mistaken for time 0.
    std::optional<double> m_shimmerSince;
    std::optional<double> m_marqueeStartTime;
    bool m_entrancePlayed = false;

    QWidget* m_badge;
    OnboardingText* m_title;
    OnboardingText* m_subtitle;
    // Starts null, unlike the other child pointers, so preview() returns nullptr until a preview
    // is assigned.
    FavoritesPreview* m_preview = nullptr;
    OnboardingButton* m_button;
};

// The favourites under "YOUR MENU BAR FAVORITES": a still list up to four, a marquee above.
class FavoritesPreview final : public QWidget {
    Q_OBJECT
public:
    FavoritesPreview(QList<OnboardingScreen4View::PreviewItem> items, QWidget* parent);
    const QList<OnboardingScreen4View::PreviewItem>& items() const { return m_items; }
    int boxHeight() const;
    // The list only scrolls past four items: four give false, five give true.
    bool scrolls() const { return m_items.size() > 4; }
    // Three values in one call, so the preview is handed its whole look in one step each frame.
    void setLook(double opacity, double offsetY, double marqueeElapsed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<OnboardingScreen4View::PreviewItem> m_items;
    QList<QPixmap> m_icons;
    QPixmap m_star;
    double m_opacity = 0;
    double m_offsetY = 0;
    double m_elapsed = 0;
    QFont m_header;
    QFont m_name;
};
