/*
 * Builds the final onboarding screen: a check badge, a title and subtitle, an optional preview of
 * the stored favourites, and a completion button. The constructor lays out the widgets and reads
 * the favourites once from the defaults. The first show starts the preview's marquee and schedules
 * staged reveals on the FlowClock. On each frame applyFrame pushes the animated values into the
 * child widgets, and needsFrames tells the clock whether to keep frames coming. The screen paints
 * the confetti and the badge itself, while FavoritesPreview paints either a fixed list or a
 * looping scroll.
 */
#include "onboarding/OnboardingScreen4View.h"

#include "catalog/Tool.h"
#include "onboarding/CompletionGeometry.h"
#include "onboarding/FavoritePicks.h"
#include "onboarding/FlowClock.h"
#include "onboarding/OnboardingPalette.h"
#include "platform/Icons.h"
#include "platform/UserDefaults.h"
#include "theme/Style.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int previewWidth = 240;
constexpr int previewRow = 36;
constexpr int previewHeaderHeight = 13 + 8;
const QString previewHeader = QStringLiteral("YOUR MENU BAR FAVORITES");
}  // namespace

// Reads the value stored under the same key string as OnboardingScreen3View::favoriteNamesKey and
// keeps the stored order. Names with no matching tool in the catalog are dropped, so the result
// may be shorter than the stored list, or empty.
QList<OnboardingScreen4View::PreviewItem> OnboardingScreen4View::favoritePreviewItems(const UserDefaults& defaults)
{
    QList<PreviewItem> items;
    for (const QString& name : FavoritePicks::fromStored(defaults.value(QStringLiteral("favoriteNames")))) {
        const auto& tools = Tool::allTools();
        const auto found = std::find_if(tools.begin(), tools.end(), [&](const Tool& t) { return t.name == name; });
        if (found != tools.end())
            items.append({found->icon, found->name});
    }
    return items;
}

FavoritesPreview::FavoritesPreview(QList<OnboardingScreen4View::PreviewItem> items, QWidget* parent)
    : QWidget(parent), m_items(std::move(items))
{
    // The preview is display only, so clicks pass through to the screen beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Height is the 21 px header plus the box. Three items give 21 + 108 = 129 px, and six items
    // give 21 + 144 = 165 px.
    setFixedSize(previewWidth, previewHeaderHeight + boxHeight());
    const qreal dpr = devicePixelRatioF();
    // The icons are rendered once at the widget's current pixel ratio, and m_icons stays
    // index-parallel to m_items.
    for (const auto& item : m_items)
        m_icons.append(Icons::pixmap(item.icon, 12, OnboardingPalette::accent(), Icons::Weight::medium, dpr));
    m_star = Icons::pixmap(QStringLiteral("star.fill"), 9, OnboardingPalette::gold(), Icons::Weight::regular, dpr);
    m_header = Style::font(10, QFont::DemiBold);
    m_header.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    m_name = Style::font(13);
    QStringList names;
    for (const auto& item : m_items)
        names.append(item.name);
    setAccessibleName(QStringLiteral("Your menu bar favorites"));
    setAccessibleDescription(names.join(QStringLiteral(", ")));
}

// Capped at four rows, so a longer list scrolls inside the box instead of making it taller.
int FavoritesPreview::boxHeight() const { return int(std::min<qsizetype>(m_items.size(), 4)) * previewRow; }

void FavoritesPreview::setLook(double opacity, double offsetY, double marqueeElapsed)
{
    // applyFrame calls this on every frame, so an unchanged look skips the repaint.
    if (opacity == m_opacity && offsetY == m_offsetY && marqueeElapsed == m_elapsed)
        return;
    m_opacity = opacity;
    m_offsetY = offsetY;
    m_elapsed = marqueeElapsed;
    update();
}

void FavoritesPreview::paintEvent(QPaintEvent*)
{
    if (m_opacity <= 0.001)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(std::min(1.0, m_opacity));
    // applyFrame passes 12 * (1 - reveal) as the offset, so the preview rises 12 px as it fades
    // in.
    p.translate(0, m_offsetY);
    p.setFont(m_header);
    p.setPen(OnboardingPalette::textSecondary());
    p.drawText(QRectF(0, 0, width(), 13), Qt::AlignCenter, previewHeader);

    const QRectF box(0, previewHeaderHeight, width(), boxHeight());
    QPainterPath shape;
    shape.addRoundedRect(box, 10, 10);
    p.fillPath(shape, OnboardingPalette::surface());
    p.save();
    p.setClipPath(shape);
    const int count = int(m_items.size());
    auto row = [&](int index, double top) {
        // Rows are inset 14 px on each side. The name starts 26 px in, after the icon and gap, and
        // stops 17 px short of the right edge to leave room for the star.
        const QRectF r(14, top, width() - 28, previewRow);
        p.drawPixmap(QPointF(r.left() + 3, r.center().y() - 6), m_icons[index]);
        p.setFont(m_name);
        p.setPen(OnboardingPalette::textPrimary());
        p.drawText(QRectF(r.left() + 18 + 8, r.top(), r.width() - 18 - 8 - 17, r.height()), Qt::AlignVCenter,
                   m_items[index].name);
        p.drawPixmap(QPointF(r.right() - 9, r.center().y() - 4.5), m_star);
    };
    if (count > 4) {
        // The doubled list sits at the box's top, so the loop has no seam.
        const double shift = marqueeShift(m_elapsed, count);
        // The box is four rows tall, so up to five rows can be partly visible. With 6 items and a
        // shift of 50, first is 1, and rows 1 to 5 are drawn, with row 1 starting 14 px above the
        // box top and clipped away there.
        const int first = int(shift / previewRow);
        // k runs into the second copy of the list, and k % count maps it back to a real item.
        for (int k = first; k < first + 5 && k < 2 * count; ++k)
            row(k % count, box.top() + k * previewRow - shift);
    } else {
        for (int i = 0; i < count; ++i) {
            row(i, box.top() + i * previewRow);
            // Separators go only between rows, and the 0.5 px offset centres the 1 px line on the
            // row boundary.
            if (i + 1 < count)
                p.fillRect(QRectF(14, box.top() + (i + 1) * previewRow - 0.5, width() - 28, 1), OnboardingPalette::border());
        }
    }
    // The clip is removed before the border so the stroke isn't cut. The half-pixel inset puts the
    // 1 px line on the pixel grid, and the 9.5 radius follows the fill's 10.
    p.restore();
    p.setPen(QPen(OnboardingPalette::border(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 9.5, 9.5);
}

OnboardingScreen4View::OnboardingScreen4View(std::function<void()> onComplete, FlowClock& clock, UserDefaults& defaults,
                                             UniformSource& random, QWidget* parent)
    : OnboardingScreen(clock, parent), m_onComplete(std::move(onComplete)), m_random(random)
{
    // Gives the burst time a defined value before any burst, although every reader also checks
    // m_burstFired.
    m_burstStartTime = now();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Equal stretches above and below centre the content block vertically, with the button kept
    // beneath it.
    column->addStretch(1);
    column->addSpacing(24);
    m_badge = new QWidget(this);
    m_badge->setFixedSize(100, 100);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_badge, 0, Qt::AlignHCenter);
    column->addSpacing(18);
    m_title = new OnboardingText(QStringLiteral("You're all set!"), 32, QFont::Bold, Qt::white, this);
    column->addWidget(m_title);
    column->addSpacing(8);
    m_subtitle = new OnboardingText(QStringLiteral("Farrowby is ready. Click the wrench in your menu bar anytime."), 15,
                                    QFont::Normal, OnboardingPalette::textSecondary(), this);
    m_subtitle->setContentsMargins(80, 0, 80, 0);
    column->addWidget(m_subtitle);
    const QList<PreviewItem> items = favoritePreviewItems(defaults);
    // With no matching favourites m_preview stays null, and every later use checks for that.
    if (!items.isEmpty()) {
        column->addSpacing(22);
        m_preview = new FavoritesPreview(items, this);
        column->addWidget(m_preview, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    OnboardingButton::Look look;
    look.titlePx = 16;
    look.arrowPx = 14;
    look.spacing = 8;
    look.paddingX = 36;
    look.paddingY = 14;
    look.shadowRadius = 16;
    look.shadowOpacity = 0.45;
    look.shadowY = 6;
    m_button = new OnboardingButton(QStringLiteral("Start Using Farrowby"), look, this);
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    // Keeps the gap below the button at 52 px including the room the button reserves for its
    // shadow. A room of 20 gives 32 px of spacing, and any room over 52 gives 0.
    column->addSpacing(std::max(0, 52 - m_button->shadowRoom()));
    connect(m_button, &QAbstractButton::clicked, this, [this] {
        if (m_onComplete)
            m_onComplete();
    });
    // Focus given to the screen passes on to the button.
    setFocusProxy(m_button);
    // Applies the initial animated values once, so the children start with that look before the
    // first show.
    applyFrame(now());
}

void OnboardingScreen4View::showEvent(QShowEvent* event)
{
    // The entrance plays only on the first show, so hiding and showing the screen again doesn't
    // replay it.
    if (!m_entrancePlayed) {
        m_entrancePlayed = true;
        if (m_preview)
            startMarquee();
        playCompletionEntrance();
    }
    OnboardingScreen::showEvent(event);
}

void OnboardingScreen4View::fireConfettiBurst()
{
    // Each burst replaces the particle set and restarts its clock.
    m_particles = makeConfettiBurst(m_random);
    m_burstStartTime = now();
    m_burstFired = true;
}

void OnboardingScreen4View::startMarquee() { m_marqueeStartTime = now(); }

void OnboardingScreen4View::playCompletionEntrance()
{
    fireConfettiBurst();
    // Runs a change after a delay on the flow clock, then wakes it so frames resume even if it had
    // gone idle.
    auto at = [this](double delay, std::function<void()> change) {
        clock().after(delay, this, [this, change = std::move(change)] {
            change();
            wake();
        });
    };
    // Staged timeline: badge at 0.1 s, checkmark at 0.45 s, title at 0.85 s, preview at 1.1 s,
    // button at 1.35 s, shimmer at 1.7 s.
    at(0.1, [this] { m_circleScale.set(1, now(), Curve::spring(0.5, 0.65)); });
    at(0.45, [this] { m_checkmarkTrim.set(1, now(), Curve::easeOut(0.55)); });
    at(0.85, [this] {
        m_titleVisible = true;
        m_titleReveal.set(1, now(), Curve::easeOut(0.4));
    });
    at(1.1, [this] {
        m_previewVisible = true;
        m_previewReveal.set(1, now(), Curve::spring(0.5, 0.75));
    });
    at(1.35, [this] {
        m_buttonVisible = true;
        m_buttonReveal.set(1, now(), Curve::spring(0.5, 0.75));
    });
    at(1.7, [this] { m_shimmerSince = now(); });
    // Wakes at once so the confetti starts animating without waiting for the first step.
    wake();
}

// Returns 0 until the shimmer has started.
double OnboardingScreen4View::shimmerPhaseAt(double now) const
{
    // From its start the band sweeps once every 2 s; the reveal steps above begin it at 1.7 s.
    return m_shimmerSince ? shimmerPhase(1.7 + (now - *m_shimmerSince)) : 0;
}

void OnboardingScreen4View::applyFrame(double now)
{
    const double title = m_titleReveal.value(now);
    // The subtitle shares the title's reveal but rises from 8 px instead of 10 px.
    m_title->setLook(title, 10 * (1 - title));
    m_subtitle->setLook(title, 8 * (1 - title));
    if (m_preview) {
        const double preview = m_previewReveal.value(now);
        // Marquee time stays 0 until startMarquee has run.
        m_preview->setLook(preview, 12 * (1 - preview), m_marqueeStartTime ? now - *m_marqueeStartTime : 0);
    }
    const double button = m_buttonReveal.value(now);
    // The button grows from 88 % to full size as it fades in.
    m_button->setLook(button, 0.88 + 0.12 * button);
    m_button->setShimmerPhase(m_shimmerSince ? shimmerPhaseAt(now) : 0);
    // Only the badge area plus a 4 px margin needs repainting each frame. The full repaint runs
    // until 0.1 s past the confetti's lifetime, so the last frame clears the final particles.
    update(m_badge->geometry().adjusted(-4, -4, 4, 4));
    if (m_burstFired && now - m_burstStartTime < confettiLifetime + 0.1)
        update();
}

bool OnboardingScreen4View::needsFrames(double now) const
{
    if (m_burstFired && now - m_burstStartTime < confettiLifetime)
        return true;
    // Once started, the shimmer and a scrolling preview keep frames running for as long as the
    // screen shows.
    if (m_shimmerSince || (m_preview && m_preview->scrolls()))
        return true;
    for (const Animated* value : {&m_circleScale, &m_checkmarkTrim, &m_titleReveal, &m_previewReveal, &m_buttonReveal})
        if (value->moving(now))
            return true;
    return false;
}

void OnboardingScreen4View::paintEvent(QPaintEvent*)
{
    const double now = this->now();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The confetti flies over the background but under everything else.
    if (m_burstFired)
        drawConfetti(p, now - m_burstStartTime, m_particles);
    // The check badge, scaled about its centre.
    const double scale = m_circleScale.value(now);
    if (scale > 0.001) {
        const QPointF centre = QRectF(m_badge->geometry()).center();
        p.save();
        p.translate(centre);
        p.scale(scale, scale);
        p.setPen(Qt::NoPen);
        p.setBrush(OnboardingPalette::withOpacity(OnboardingPalette::accent(), 0.12));
        p.drawEllipse(QRectF(-50, -50, 100, 100));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(OnboardingPalette::accent(), 8, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        // The rect is inset by half the 8 px pen, so the ring's outer edge lies on a 74 px circle.
        p.drawEllipse(QRectF(-37 + 4, -37 + 4, 74 - 8, 74 - 8));
        const double trim = m_checkmarkTrim.value(now);
        if (trim > 0.001) {
            // The checkmark shape lives in a 74 × 74 box, so shifting by half puts its centre on
            // the ring's centre.
            p.translate(-37, -37);
            p.setPen(QPen(OnboardingPalette::accent(), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(OnboardingCheckmarkShape::trimmed(QSizeF(74, 74), trim));
        }
        p.restore();
    }
}
