/*
 * Supplies the shared pieces of the onboarding screens: a blurred-shape renderer for glows and
 * shadows, the OnboardingScreen base with its frame ticker, a label and a capsule button that
 * paint their own fade, offset and scale, layout helpers, and keyboard-only focus rings. A
 * screen's ticker calls applyFrame every 16 ms while the screen is visible, exposed and
 * needsFrames returns true, and any paint restarts it. FocusRingTracker stores in a dynamic
 * property whether a widget's focus came from the keyboard, and showsFocusRing reads that property
 * when the buttons paint.
 */
#include "onboarding/OnboardingWidgets.h"

#include "onboarding/FlowClock.h"
#include "onboarding/OnboardingPalette.h"
#include "platform/Icons.h"
#include "theme/Style.h"

#include <QHBoxLayout>
#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QWindow>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One box-blur pass along rows (or columns) of an alpha plane.
void boxPass(std::vector<float>& plane, int width, int height, int radius, bool rows)
{
    // Rows and columns differ only in which dimension counts the lines; the lambda maps index i
    // along line l into the row-major plane.
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    std::vector<float> line(static_cast<size_t>(length));
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& { return rows ? plane[size_t(l * width + i)] : plane[size_t(i * width + l)]; };
        // Copying the line first lets the window read the original values while the results are
        // written back in place.
        for (int i = 0; i < length; ++i)
            line[size_t(i)] = at(i);
        // The first window covers −radius to radius around index 0; samples outside the plane
        // count as 0, so edges fade toward transparent.
        double sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[size_t(i)] : 0.0f;
        for (int i = 0; i < length; ++i) {
            // Each output is the window's mean over 2·radius+1 samples; then the sample leaving on
            // the left is subtracted and the one entering on the right added. Length 5, radius 1,
            // line [0,0,3,0,0] gives [0,1,1,1,0].
            at(i) = float(sum / (2 * radius + 1));
            const int out = i - radius;
            const int in = i + radius + 1;
            if (out >= 0)
                sum -= line[size_t(out)];
            if (in < length)
                sum += line[size_t(in)];
        }
    }
}

}  // namespace

QImage blurredShape(QSize size, bool ellipse, QColor color, int radius)
{
    // The canvas grows by the blur margin on every side so the blur is not cut off at the edges.
    const int margin = blurMargin(radius);
    const int w = size.width() + 2 * margin;
    const int h = size.height() + 2 * margin;
    QImage mask(w, h, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const QRectF shape(margin, margin, size.width(), size.height());
        if (ellipse)
            p.drawEllipse(shape);
        else
            p.drawRoundedRect(shape, size.height() / 2.0, size.height() / 2.0);
    }
    std::vector<float> alpha(size_t(w) * size_t(h));
    // Only coverage is kept; the colour is applied after blurring.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            alpha[size_t(y * w + x)] = float(qAlpha(mask.pixel(x, y))) / 255.0f;
    // Three box passes come close to a Gaussian of sigma radius / 2.
    const double sigma = radius / 2.0;
    // The box radius is derived from sigma: radius 30 gives sigma 15, √901 ≈ 30.02, (30.02 − 1)/2
    // ≈ 14.51, rounded to 15. Radius 0 would give 0, and the max raises it to 1.
    const int box = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    // Each pass blurs the rows, then the columns.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(alpha, w, h, box, true);
        boxPass(alpha, w, h, box, false);
    }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Blurred coverage is scaled by the colour's alpha: 0.5 coverage with alpha 0.4 gives
            // 0.2, stored as 51 before premultiplying.
            const double a = std::clamp(double(alpha[size_t(y * w + x)]) * color.alphaF(), 0.0, 1.0);
            line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), int(std::lround(a * 255))));
        }
    }
    return out;
}

OnboardingScreen::OnboardingScreen(FlowClock& clock, QWidget* parent) : QWidget(parent), m_clock(clock)
{
    m_ticker.setInterval(16);
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &OnboardingScreen::tick);
}

double OnboardingScreen::now() const { return m_clock.now(); }

void OnboardingScreen::refresh()
{
    // Applies the present frame once even when the ticker is stopped, so a stepped clock shows up
    // at once.
    applyFrame(now());
    update();
}

void OnboardingScreen::wake()
{
    refresh();
    // wake is how a screen resumes frames after outside state changes; the ticker starts only if
    // something still moves.
    if (isVisible() && !m_ticker.isActive() && needsFrames(now()))
        m_ticker.start();
}

void OnboardingScreen::tick()
{
    // Each child repaints what changed; the screen's own picture asks for its region in applyFrame.
    const double t = now();
    applyFrame(t);
    // A window unmapped behind Qt's back stays "visible": stop when nothing is on screen to see; the
    // next paint after it comes back starts the frames again.
    const QWindow* handle = window()->windowHandle();
    if (!isVisible() || !needsFrames(t) || (handle && !handle->isExposed()))
        m_ticker.stop();
}

bool OnboardingScreen::event(QEvent* event)
{
    // Any paint restarts a stopped ticker while frames are still needed; tick relies on this after
    // stopping for an unexposed window.
    if (event->type() == QEvent::Paint && !m_ticker.isActive() && needsFrames(now()))
        m_ticker.start();
    return QWidget::event(event);
}

void OnboardingScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    wake();
}

void OnboardingScreen::hideEvent(QHideEvent* event)
{
    // Stopped before the base handler, so a hidden screen gets no further frames.
    m_ticker.stop();
    QWidget::hideEvent(event);
}

OnboardingText::OnboardingText(const QString& text, int pixelSize, QFont::Weight weight, QColor color, QWidget* parent)
    : QLabel(text, parent), m_color(color)
{
    setFont(Style::font(pixelSize, weight));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    // Text never takes mouse presses, which go to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OnboardingText::setColor(QColor color)
{
    // Skipping unchanged values avoids a repaint on every frame of a finished animation.
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void OnboardingText::setLook(double opacity, double offsetY, double scale)
{
    // Exact comparison is enough because settled curves give the same numbers each frame.
    if (opacity == m_opacity && offsetY == m_offsetY && scale == m_scale)
        return;
    m_opacity = opacity;
    m_offsetY = offsetY;
    m_scale = scale;
    update();
}

void OnboardingText::setLetterSpacing(double px)
{
    QFont f = font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, px);
    setFont(f);
}

// Opacity 0 or below paints nothing; above 1 it is capped, while offset and scale are used as
// given.
void OnboardingText::paintEvent(QPaintEvent*)
{
    if (m_opacity <= 0)
        return;
    QPainter p(this);
    p.setOpacity(std::min(1.0, m_opacity));
    // Scaling happens about the centre shifted down by the offset, so the text shrinks in place
    // rather than toward a corner.
    p.translate(width() / 2.0, height() / 2.0 + m_offsetY);
    p.scale(m_scale, m_scale);
    p.translate(-width() / 2.0, -height() / 2.0);
    p.setFont(font());
    p.setPen(m_color);
    p.drawText(contentsRect(), int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0), text());
}

OnboardingButton::OnboardingButton(const QString& title, Look look, QWidget* parent)
    : PlainButton(parent), m_look(look)
{
    setText(title);
    const qreal dpr = devicePixelRatioF();
    if (look.back) {
        setFont(Style::font(14));
        m_chevron = Icons::pixmap(QStringLiteral("chevron.left"), 12, OnboardingPalette::textSecondary(),
                                  Icons::Weight::semibold, dpr);
    } else {
        // The font must be set before capsuleRect, which uses sizeHint, which measures with the
        // current font.
        setFont(Style::font(look.titlePx, QFont::DemiBold));
        m_arrow = Icons::pixmap(QStringLiteral("arrow.right"), look.arrowPx, Qt::white, Icons::Weight::semibold, dpr);
        const QSize capsule = capsuleRect().size();
        // The shadow is pre-rendered to the capsule's size once; paintEvent only places it.
        m_shadow = blurredShape(capsule, false, OnboardingPalette::withOpacity(OnboardingPalette::accent(), look.shadowOpacity),
                                look.shadowRadius);
    }
    // Fixed to the hint, so layouts cannot stretch the button away from the capsule and shadow it
    // was drawn for.
    setFixedSize(sizeHint());
}

QSize OnboardingButton::sizeHint() const
{
    const QFontMetrics fm(font());
    if (m_look.back)
        return {12 + 4 + fm.horizontalAdvance(text()) + 8, std::max(fm.height(), 16) + 8};
    const int contentW = fm.horizontalAdvance(text()) + m_look.spacing + m_look.arrowPx;
    const int contentH = std::max(fm.height(), m_look.arrowPx);
    // The margin is added on every side, so a shadow radius of 12 and shadow offset of 4 add 32 px
    // to each dimension.
    const int margin = m_look.shadowRadius + m_look.shadowY;  // room for the shadow and the pulse
    return {contentW + 2 * m_look.paddingX + 2 * margin, contentH + 2 * m_look.paddingY + 2 * margin};
}

QRect OnboardingButton::capsuleRect() const
{
    if (m_look.back)
        return rect().adjusted(4, 4, -4, -4);
    const int margin = m_look.shadowRadius + m_look.shadowY;
    const QSize s = sizeHint();
    // The capsule is the hint minus the shadow margin on every side.
    return QRect(margin, margin, s.width() - 2 * margin, s.height() - 2 * margin);
}

void OnboardingButton::setLook(double opacity, double scale)
{
    if (opacity == m_opacity && scale == m_scale)
        return;
    m_opacity = opacity;
    m_scale = scale;
    update();
}

void OnboardingButton::setShimmerPhase(double phase)
{
    // A negative phase paints no band, so it serves as the off value.
    if (phase == m_shimmer)
        return;
    m_shimmer = phase;
    update();
}

void OnboardingButton::paintEvent(QPaintEvent*)
{
    if (m_opacity <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(std::min(1.0, m_opacity));
    const QPointF centre = QRectF(rect()).center();
    // Scaling about the centre keeps the button shrinking in place for the entrance and pulse.
    p.translate(centre);
    p.scale(m_scale, m_scale);
    p.translate(-centre);
    const QRect capsule = capsuleRect();
    const QFontMetrics fm(font());

    if (m_look.back) {
        const int x = capsule.left();
        const int cy = capsule.center().y();
        // Offset 6, half the chevron's 12 px, centres it on the capsule's middle.
        p.drawPixmap(QPoint(x, cy - 6), m_chevron);
        p.setPen(OnboardingPalette::textSecondary());
        p.setFont(font());
        // Text starts 16 px in, after the 12 px chevron and 4 px gap.
        p.drawText(QRect(x + 16, capsule.top(), capsule.width() - 16, capsule.height()), Qt::AlignVCenter, text());
        if (showsFocusRing(this)) {
            p.setPen(QPen(OnboardingPalette::withOpacity(Qt::white, 0.6), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        }
        return;
    }

    const int margin = blurMargin(m_look.shadowRadius);
    // The shadow image is wider than the capsule by its blur margin and drops by shadowY.
    p.drawImage(QPoint(capsule.left() - margin, capsule.top() - margin + m_look.shadowY), m_shadow);
    QPainterPath path;
    const double radius = capsule.height() / 2.0;
    path.addRoundedRect(QRectF(capsule), radius, radius);
    p.fillPath(path, OnboardingPalette::accent());
    if (m_shimmer >= 0) {
        // A band 0.4 of the width whose centre runs from the leading edge to beyond the trailing one.
        const double w = capsule.width();
        // For a 200 px capsule at phase 0.5, left is 140 − 40 = 100 px in, so the band's centre
        // sits at 140 px.
        const double left = capsule.left() + 1.4 * w * m_shimmer - 0.2 * w;
        QLinearGradient band(left, 0, left + 0.4 * w, 0);
        band.setColorAt(0, QColor(255, 255, 255, 0));
        // The band peaks at 0.28 white, alpha 71, at its middle.
        band.setColorAt(0.5, QColor(255, 255, 255, int(std::lround(0.28 * 255))));
        band.setColorAt(1, QColor(255, 255, 255, 0));
        p.save();
        p.setClipPath(path);
        p.fillRect(QRectF(left, capsule.top(), 0.4 * w, capsule.height()), band);
        p.restore();
    }
    const int textW = fm.horizontalAdvance(text());
    const int contentW = textW + m_look.spacing + m_look.arrowPx;
    // Text, spacing and arrow are centred as one group inside the capsule.
    const int x = capsule.left() + (capsule.width() - contentW) / 2;
    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(QRect(x, capsule.top(), textW + 2, capsule.height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    p.drawPixmap(QPoint(x + textW + m_look.spacing, capsule.center().y() - m_look.arrowPx / 2), m_arrow);
    if (showsFocusRing(this)) {
        p.setPen(QPen(OnboardingPalette::withOpacity(Qt::white, 0.8), 2));
        p.setBrush(Qt::NoBrush);
        // The ring sits 3 px outside the capsule, and its radius grows by 3 to stay concentric.
        p.drawRoundedRect(QRectF(capsule).adjusted(-3, -3, 3, 3), radius + 3, radius + 3);
    }
}

OnboardingButton* navigationButtonLabel(const QString& title, QWidget* parent)
{
    return new OnboardingButton(title, OnboardingButton::Look{}, parent);
}

OnboardingButton* backButtonLabel(QWidget* parent)
{
    OnboardingButton::Look look;
    look.back = true;
    return new OnboardingButton(QStringLiteral("Back"), look, parent);
}

QHBoxLayout* navigationRow(OnboardingButton* back, OnboardingButton* forward, int side, int bottom)
{
    auto* row = new QHBoxLayout;
    // The back label keeps 4 px round its text for the focus ring.
    row->setContentsMargins(side - 4, 0, side - forward->shadowRoom(), std::max(0, bottom - forward->shadowRoom()));
    row->addWidget(back, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(forward, 0, Qt::AlignVCenter);
    return row;
}

bool showsFocusRing(const QWidget* widget)
{
    // Only once the keyboard is in use: a screen hands its first control the focus without a ring.
    return widget->hasFocus() && widget->property("farrowbyKeyboardFocus").toBool();
}

void FocusRingTracker::attach(QWidget* root)
{
    // The filter is installed on the whole application; the root passed here serves as parent()
    // for the scope check in eventFilter.
    qApp->installEventFilter(new FocusRingTracker(root));
}

bool FocusRingTracker::eventFilter(QObject* watched, QEvent* event)
{
    // Non-widgets and widgets outside the root are ignored.
    if (!watched->isWidgetType() || !static_cast<QWidget*>(parent())->isAncestorOf(static_cast<QWidget*>(watched)))
        return false;
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only Tab and Backtab switch the ring on; mouse clicks or setFocus calls such as
        // showScreen's clear it.
        watched->setProperty("farrowbyKeyboardFocus", reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason);
    } else if (event->type() == QEvent::KeyPress) {
        auto* widget = static_cast<QWidget*>(watched);
        // A key pressed on a widget inside the root turns its ring on and repaints, so pressing a
        // key after a mouse focus shows the ring.
        if (!widget->property("farrowbyKeyboardFocus").toBool()) {
            widget->setProperty("farrowbyKeyboardFocus", true);
            widget->update();
        }
    }
    // Always false, so every event continues to its widget.
    return false;
}
