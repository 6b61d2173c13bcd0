/*
 * Runs the four-screen first-run flow in a fixed-size, translucent widget with rounded corners.
 * Only one screen exists at a time: showScreen grabs the current screen's picture, deletes it and
 * builds the next, which layoutScreens slides in from the right while LeavingCover paints the old
 * picture sliding left and fading as m_transition runs from 0 to 1. WelcomeScreen keeps no
 * animation state of its own and reads the flow's Welcome record, which playWelcomeEntrance fills
 * on first show through timed setWelcomeFlag calls. The flow's 16 ms ticker runs while the
 * transition or the appear fade moves; each screen runs its own ticker for its own parts.
 */
#include "onboarding/OnboardingView.h"

#include "onboarding/Confetti.h"
#include "onboarding/FlowClock.h"
#include "onboarding/OnboardingPalette.h"
#include "onboarding/OnboardingScreen2View.h"
#include "onboarding/OnboardingScreen3View.h"
#include "onboarding/OnboardingScreen4View.h"
#include "onboarding/OnboardingWidgets.h"
#include "platform/UserDefaults.h"
#include "theme/FocusRing.h"
#include "theme/Style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

// The first screen: the program's icon over its glow, the name, the tagline and "Get Started". Its
// flags belong to the flow, so coming back shows everything at once.
class WelcomeScreen final : public OnboardingScreen {
public:
    // Column from top: stretch, a 160 px icon slot, 24 px, title, 8 px, tagline, stretch, button,
    // then a bottom gap.
    WelcomeScreen(OnboardingView& flow, FlowClock& clock, QWidget* parent)
        : OnboardingScreen(clock, parent), m_flow(flow)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addStretch(1);
        // The slot is an empty placeholder that only reserves room; paintEvent draws the glow and
        // icon at its geometry.
        m_iconSlot = new QWidget(this);
        m_iconSlot->setFixedSize(160, 160);
        // The slot is transparent to the mouse, so it does not catch presses over the icon.
        m_iconSlot->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(m_iconSlot, 0, Qt::AlignHCenter);
        column->addSpacing(24);
        m_title = new OnboardingText(QStringLiteral("Farrowby"), 36, QFont::Bold, Qt::white, this);
        column->addWidget(m_title);
        column->addSpacing(8);
        m_tagline = new OnboardingText(QStringLiteral("Every tool you Google. Always one click away."), 16, QFont::Normal,
                                       OnboardingPalette::textSecondary(), this);
        column->addWidget(m_tagline);
        column->addStretch(1);
        OnboardingButton::Look look;
        look.paddingX = 32;
        look.paddingY = 12;
        look.shadowRadius = 12;
        m_button = new OnboardingButton(QStringLiteral("Get Started"), look, this);
        column->addWidget(m_button, 0, Qt::AlignHCenter);
        // Aims for 60 px below the visible capsule by subtracting the button's own shadow room; a
        // room of 16 leaves 44, and the max keeps the gap from going negative.
        column->addSpacing(std::max(0, 60 - m_button->shadowRoom()));
        connect(m_button, &QAbstractButton::clicked, this, [this] { m_flow.navigate(1); });
        // showScreen focuses the screen itself, and the proxy passes that focus on to the button.
        setFocusProxy(m_button);

        // The pictures are rendered once here at the widget's pixel ratio rather than on every
        // paint.
        const qreal dpr = devicePixelRatioF();
        m_icon = Style::applicationIcon().pixmap(QSize(120, 120), dpr);
        m_glow = blurredShape(QSize(160, 160), true, OnboardingPalette::accent(), 30);
        // blurredShape draws a non-ellipse as a capsule with radius half its height, so a 120 ×
        // 120 square gives a round shadow.
        m_iconShadow = blurredShape(QSize(120, 120), false, QColor(0, 0, 0, 102), 20);
    }

    OnboardingButton* button() const { return m_button; }

protected:
    void applyFrame(double now) override
    {
        const auto& w = m_flow.m_welcome;
        const double title = w.title.value(now);
        // The offset falls from 12 px at 0 to none at 1; halfway it is 6 px down.
        m_title->setLook(title, 12 * (1 - title));
        const double tagline = w.tagline.value(now);
        m_tagline->setLook(tagline, 12 * (1 - tagline));
        const double button = w.button.value(now);
        const double pulse = w.glowPulse ? swing(now - w.glowPulseSince, 1.8) : 0;
        // Scale grows from 0.9 to 1.0 with the reveal; the pulse adds up to 0.02 more, and only
        // after buttonVisible is set.
        m_button->setLook(button, 0.9 + (1.0 - 0.9) * button + 0.02 * pulse * (w.buttonVisible ? 1 : 0));
        // The glow and the icon are painted by the screen itself, around the icon's place.
        const int reach = blurMargin(30) + 40;
        update(m_iconSlot->geometry().adjusted(-reach, -reach, reach, reach));
    }

    bool needsFrames(double now) const override
    {
        const auto& w = m_flow.m_welcome;
        // Once glowPulse is set it is never cleared, so this screen keeps asking for frames for as
        // long as it is shown.
        return w.glowPulse || w.icon.moving(now) || w.title.moving(now) || w.tagline.moving(now) || w.button.moving(now);
    }

    void paintEvent(QPaintEvent*) override
    {
        const auto& w = m_flow.m_welcome;
        const double now = this->now();
        const double landed = w.icon.value(now);
        // Only the opacity is clamped; the raw value still drives the drop below, so any overshoot
        // of the curve shows as movement.
        const double opacity = std::clamp(landed, 0.0, 1.0);
        if (opacity <= 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The icon falls into place from 40 px above: at 0.75 it is still 10 px high.
        const QRect slot = m_iconSlot->geometry().translated(0, int(std::lround(-40 * (1 - landed))));
        // At rest the glow sits at 0.08 opacity; while pulsing it becomes 0.08 plus 0.17 times the
        // swing.
        const double glow = w.glowPulse ? 0.08 + (0.25 - 0.08) * swing(now - w.glowPulseSince, 2.0) : 0.08;
        const int glowMargin = blurMargin(30);
        p.setOpacity(opacity * glow);
        p.drawImage(slot.topLeft() - QPoint(glowMargin, glowMargin), m_glow);
        // QRect's centre of a 160 px slot is at left + 79, so subtracting 59 puts the 120 px icon
        // 20 px in from each side.
        const QRect icon(slot.center().x() - 59, slot.center().y() - 59, 120, 120);
        p.setOpacity(opacity);
        // Subtracting 10 less on y moves the shadow 10 px below the icon.
        p.drawImage(icon.topLeft() - QPoint(blurMargin(20), blurMargin(20) - 10), m_iconShadow);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(icon), 26, 26);
        p.setClipPath(clip);
        p.drawPixmap(icon, m_icon);
    }

private:
    OnboardingView& m_flow;
    QWidget* m_iconSlot;
    OnboardingText* m_title;
    OnboardingText* m_tagline;
    OnboardingButton* m_button;
    QPixmap m_icon;
    QImage m_glow;
    QImage m_iconShadow;
};

namespace {

// Paints the picture of the screen that is leaving on top of the one coming in.
class LeavingCover final : public QWidget {
public:
    // The cover is transparent to the mouse, so clicks reach the incoming screen beneath the
    // picture.
    LeavingCover(std::function<void(QPainter&)> paint, QWidget* parent) : QWidget(parent), m_paint(std::move(paint))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        m_paint(p);
    }

private:
    std::function<void(QPainter&)> m_paint;
};

}  // namespace

// Each service falls back to the system or standard one when the caller leaves it null.
OnboardingView::OnboardingView(std::function<void()> onComplete, OnboardingServices services, QWidget* parent)
    : QWidget(parent),
      m_onComplete(std::move(onComplete)),
      m_clock(services.clock ? *services.clock : FlowClock::system()),
      m_defaults(services.defaults ? *services.defaults : UserDefaults::standard()),
      m_random(services.random ? *services.random : UniformSource::system())
{
    setFixedSize(width, height);
    setAttribute(Qt::WA_TranslucentBackground);
    // Always dark, whatever window holds it: the scroll bar and focus colours follow.
    setPalette(Palette::dark().toQPalette());
    // The tracker watches the whole application, but eventFilter only acts on widgets inside this
    // view.
    FocusRingTracker::attach(this);
    // The flow draws its own rings, in its own colours, and only once the keyboard is in use.
    FocusRing::setShownByWidget(this);
    // This ticker only drives the flow's own motion, the transition and the appear fade; screens
    // tick on their own.
    m_ticker.setInterval(16);
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &OnboardingView::tick);
    // The cover draws nothing once the transition reaches 1 or when no picture is held, so the new
    // screen shows through.
    m_cover = new LeavingCover(
        [this](QPainter& p) {
            const double now = m_clock.now();
            const double progress = std::clamp(m_transition.value(now), 0.0, 1.0);
            if (progress >= 1 || m_leaving.isNull())
                return;
            // The incoming screen fades in over the flow's background; the old one slides out faded.
            QPainterPath shape;
            shape.addRoundedRect(QRectF(rect()), 20, 20);
            p.setRenderHint(QPainter::Antialiasing);
            p.setClipPath(shape);
            p.setOpacity(1 - progress);
            p.fillRect(rect(), OnboardingPalette::background());
            p.drawPixmap(QPointF(-width * progress, 0), m_leaving);
        },
        this);
    m_cover->setGeometry(rect());
    // No screen exists yet, so no transition starts; m_transition already sits at 1, and the
    // welcome screen is placed at x 0.
    showScreen(0);
}

OnboardingView::~OnboardingView() = default;

void OnboardingView::showScreen(int index)
{
    const double now = m_clock.now();
    if (m_screen) {
        // The picture must be grabbed before the delete, since the widget is gone afterwards.
        m_leaving = m_screen->grab();
        // The old screen goes at once, with its timers and pending steps: only its picture leaves.
        delete m_screen.data();
        // Jumping to 0 first restarts the slide from the beginning even if a previous transition
        // was mid-way.
        m_transition.jump(0);
        m_transition.set(1, now, Curve::easeInOut(transitionSeconds));
    }
    m_currentScreen = index;
    OnboardingScreen* screen = nullptr;
    // Indexes 0 to 2 pick their screens; 3 and any other value build the completion screen.
    switch (index) {
    case 0:
        screen = new WelcomeScreen(*this, m_clock, this);
        break;
    case 1:
        screen = new OnboardingScreen2View([this] { navigate(0); }, [this] { navigate(2); }, m_clock, this);
        break;
    case 2:
        screen = new OnboardingScreen3View([this] { navigate(1); }, [this] { navigate(3); }, m_clock, m_defaults,
                                           this);
        break;
    default:
        // m_onComplete may be empty, so it is checked before the call.
        screen = new OnboardingScreen4View([this] { if (m_onComplete) m_onComplete(); }, m_clock, m_defaults, m_random,
                                           this);
        break;
    }
    m_screen = screen;
    // With progress at 0 after a navigation the new screen starts at x 700, fully off the right
    // edge.
    layoutScreens(now);
    // The cover must stay above the newly built child, or the leaving picture would be hidden
    // behind it.
    m_cover->raise();
    // When hidden, the screen is left unshown; showEvent shows it and refreshes later.
    if (isVisible()) {
        screen->show();
        if (!m_ticker.isActive())
            m_ticker.start();
    }
    // Keyboard users land on the new screen's first control.
    if (isVisible())
        screen->setFocus();
}

void OnboardingView::navigate(int index)
{
    // The button that asked is part of the screen about to go: let its click finish first.
    QMetaObject::invokeMethod(this, [this, index] { showScreen(index); }, Qt::QueuedConnection);
}

void OnboardingView::layoutScreens(double now)
{
    // Progress 0.5 places the screen at x 350, halfway in.
    const double progress = std::clamp(m_transition.value(now), 0.0, 1.0);
    if (m_screen)
        m_screen->setGeometry(QRect(int(std::lround(width * (1 - progress))), 0, width, height));
    m_cover->update();
}

void OnboardingView::refresh()
{
    const double now = m_clock.now();
    layoutScreens(now);
    if (m_screen)
        m_screen->refresh();
    update();
}

bool OnboardingView::tickerRunning() const
{
    // True when either the flow's ticker or the current screen's own ticker is running.
    return m_ticker.isActive() || (m_screen && m_screen->tickerRunning());
}

void OnboardingView::tick()
{
    const double now = m_clock.now();
    layoutScreens(now);
    update();
    // Both motions must be done before stopping; the leaving picture is then dropped to free it,
    // and the cover repainted empty.
    if (!m_transition.moving(now) && !m_welcome.appear.moving(now)) {
        m_ticker.stop();
        m_leaving = QPixmap();
        m_cover->update();
    }
}

// Pointers to members let one routine set any flag and start its matching animation toward 1 from
// now.
void OnboardingView::setWelcomeFlag(bool Welcome::*flag, Animated Welcome::*value, Curve curve)
{
    m_welcome.*flag = true;
    (m_welcome.*value).set(1, m_clock.now(), curve);
    // Only the welcome screen reads these values, so only it is woken to pick them up.
    if (m_currentScreen == 0 && m_screen)
        m_screen->wake();
    // Only the appear fade is painted by the flow itself, so only it needs the flow's ticker; the
    // others move on the screen's ticker.
    if (value == &Welcome::appear && isVisible() && !m_ticker.isActive())
        m_ticker.start();
}

void OnboardingView::playWelcomeEntrance()
{
    // The steps follow each other at 0, 0.2, 0.5, 0.7, 0.9 and 1.0 s after the first show.
    setWelcomeFlag(&Welcome::appeared, &Welcome::appear, Curve::easeOut(0.3));
    m_clock.after(0.2, this, [this] { setWelcomeFlag(&Welcome::iconLanded, &Welcome::icon, Curve::spring(0.6, 0.7)); });
    m_clock.after(0.5, this, [this] { setWelcomeFlag(&Welcome::titleVisible, &Welcome::title, Curve::easeOut(0.4)); });
    m_clock.after(0.7, this, [this] { setWelcomeFlag(&Welcome::taglineVisible, &Welcome::tagline, Curve::easeOut(0.4)); });
    m_clock.after(0.9, this, [this] { setWelcomeFlag(&Welcome::buttonVisible, &Welcome::button, Curve::easeOut(0.3)); });
    m_clock.after(1.0, this, [this] {
        m_welcome.glowPulse = true;
        m_welcome.glowPulseSince = m_clock.now();
        if (m_currentScreen == 0 && m_screen)
            m_screen->wake();
    });
}

void OnboardingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The whole background fades in with the appear value, clamped to 0–1.
    painter.setOpacity(std::clamp(m_welcome.appear.value(m_clock.now()), 0.0, 1.0));
    QPainterPath path;
    path.addRoundedRect(rect(), 20, 20);
    painter.fillPath(path, OnboardingPalette::background());
}

void OnboardingView::mousePressEvent(QMouseEvent* event)
{
    // The window has no title bar: its background moves it.
    if (event->button() == Qt::LeftButton && window()->windowHandle()) {
        // A left press anywhere not taken by a child starts a system move of the window; other
        // buttons go to the default handling.
        window()->windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void OnboardingView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The entrance plays only on the first show, so hiding and showing again keeps the welcome
    // state as it was.
    if (!m_entrancePlayed) {
        m_entrancePlayed = true;
        playWelcomeEntrance();
    }
    // A screen built while the view was hidden was never shown, so it is shown here.
    if (m_screen)
        m_screen->show();
    refresh();
}

void OnboardingView::hideEvent(QHideEvent* event)
{
    // Stops the flow's ticker while hidden; each screen stops its own in its hideEvent.
    m_ticker.stop();
    QWidget::hideEvent(event);
}

void OnboardingView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_cover->setGeometry(rect());
}
