/*
 * Builds the second first-run screen: a headline, a looping mock demonstration, body text and
 * Back/Next buttons. The screen owns the film's state (flags plus Animated values); startDemoRun
 * schedules timed steps on the flow clock that retarget those values, and the illustration widget
 * reads them again at the clock's current time on every paint. A generation counter ties each
 * scheduled callback to one run, so starting a new run makes every pending step, typing tick and
 * finish of the old one return without effect. applyFrame pushes the entrance values into the text
 * and button widgets and repaints the illustration; needsFrames reports whether any value is still
 * moving.
 */
#include "onboarding/OnboardingScreen2View.h"

#include "onboarding/DemoFilm.h"
#include "onboarding/FlowClock.h"
#include "onboarding/OnboardingPalette.h"
#include "platform/Icons.h"
#include "theme/Style.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <array>
#include <cmath>

// The outline starts at the tip, at the origin, so the point passed to paint is where the arrow
// points.
QPainterPath OnboardingCursorArrow::path()
{
    QPainterPath arrow;
    arrow.moveTo(0, 0);
    for (QPointF p : {QPointF(1, 17), QPointF(5, 13), QPointF(8, 19.5), QPointF(10.5, 18.5), QPointF(7.5, 12),
                      QPointF(12, 12)})
        arrow.lineTo(p);
    arrow.closeSubpath();
    return arrow;
}

void OnboardingCursorArrow::paint(QPainter& painter, QPointF at)
{
    // Built once and reused by every paint, since the shape never changes.
    static const QPainterPath arrow = path();
    painter.save();
    painter.translate(at);
    // Filled black first and stroked white second, so the edge shows on both dark and light
    // backgrounds.
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    painter.drawPath(arrow);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1.2));
    painter.drawPath(arrow);
    painter.restore();
}

namespace {

struct MockFavorite {
    const char* icon;
    const char* name;
};
// Only the first entry is ever highlighted by the film; its accent icon is prepared separately as
// m_firstRowLit.
constexpr std::array<MockFavorite, 3> mockFavorites{{{"textformat.abc", "Word Counter"},
                                                     {"curlybraces", "JSON Formatter"},
                                                     {"paintpalette", "Color Picker"}}};

constexpr int illustrationHeight = 190;
// The popover's top-left corner: with a width of 158 its trailing edge is at x 558, and its top
// sits just above the bottom of the 26 px menu bar.
constexpr QPointF popoverAt(400, 25);
constexpr double popoverWidth = 158;
constexpr double rowHeight = 29;

// Screen readers meet the film as one picture with its description.
QAccessibleInterface* illustrationAccessible(const QString& className, QObject* object)
{
    // Other classes get nullptr, which leaves them to the remaining accessibility factories; only
    // this widget is exposed with the Graphic role.
    if (className == QLatin1String("DemoIllustration") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

}  // namespace

// The film itself, painted from the screen's state: one described picture for screen readers.
class DemoIllustration final : public QWidget {
    Q_OBJECT
public:
    DemoIllustration(const OnboardingScreen2View& screen, QWidget* parent) : QWidget(parent), m_screen(screen)
    {
        // The lambda runs once per process, so however many illustrations are built, the factory
        // is installed only once.
        static const bool factoryInstalled = [] {
            QAccessible::installFactory(illustrationAccessible);
            return true;
        }();
        Q_UNUSED(factoryInstalled);
        // The height must stay equal to illustrationHeight, which paintToolWindow uses as the
        // distance to slide the tool window up from.
        setFixedHeight(illustrationHeight);
        // Clicks pass through to whatever lies beneath; the film is only to be watched.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(QStringLiteral("How Farrowby works"));
        setAccessibleDescription(QStringLiteral(
            "The Farrowby icon in the menu bar is clicked, its favorites open, and Word Counter counts a sentence "
            "as it is typed."));
        // Every icon is rendered once here, at the widget's pixel ratio, so paintEvent only blits
        // pixmaps.
        const qreal dpr = devicePixelRatioF();
        const QColor primary = OnboardingPalette::textPrimary();
        const QColor secondary = OnboardingPalette::textSecondary();
        const QColor accent = OnboardingPalette::accent();
        m_apple = Icons::pixmap(QStringLiteral("apple.logo"), 11, primary, Icons::Weight::medium, dpr);
        m_wrench = Icons::pixmap(QStringLiteral("wrench.and.screwdriver"), 11, primary, Icons::Weight::regular, dpr);
        m_wrenchPressed = Icons::pixmap(QStringLiteral("wrench.and.screwdriver"), 11, accent, Icons::Weight::regular, dpr);
        m_battery = Icons::pixmap(QStringLiteral("battery.100"), 11, primary, Icons::Weight::regular, dpr);
        m_wifi = Icons::pixmap(QStringLiteral("wifi"), 11, primary, Icons::Weight::regular, dpr);
        for (size_t i = 0; i < mockFavorites.size(); ++i)
            m_rowIcons[i] = Icons::pixmap(QString::fromUtf8(mockFavorites[i].icon), 11, secondary, Icons::Weight::medium, dpr);
        m_firstRowLit = Icons::pixmap(QString::fromUtf8(mockFavorites[0].icon), 11, accent, Icons::Weight::medium, dpr);
        m_chevron = Icons::pixmap(QStringLiteral("chevron.left"), 11, secondary, Icons::Weight::semibold, dpr);
        m_copy = Icons::pixmap(QStringLiteral("doc.on.doc"), 11, secondary, Icons::Weight::regular, dpr);
        // Must match the height paintPopover computes: 12 + 29 × 3 + 2 separators = 101 px.
        const int popoverHeight = int(12 + rowHeight * mockFavorites.size() + mockFavorites.size() - 1);
        m_popoverShadow = blurredShape(QSize(int(popoverWidth), popoverHeight), false, QColor(0, 0, 0, 102), 12);
        m_small = Style::font(11);
        m_smallMedium = Style::font(11, QFont::Medium);
        m_smallBold = Style::font(11, QFont::DemiBold);
        m_row = Style::font(12);
        m_title = Style::font(13, QFont::DemiBold);
        m_stat = Style::font(10);
        m_statValue = Style::monospaceFont(10, QFont::DemiBold);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Every value is read at the flow clock's time, so the same moment always paints the same
        // picture.
        const double now = m_screen.now();
        const auto& film = m_screen.film();
        const double shown = std::clamp(m_screen.illustrationShown(now), 0.0, 1.0);
        // Until the entrance curve of the illustration has started, nothing is painted at all.
        if (shown <= 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setOpacity(shown);
        // Grows from 96 % to full size about the centre; halfway through the fade the scale is
        // 0.98.
        const double scale = 0.96 + 0.04 * shown;
        p.translate(width() / 2.0, height() / 2.0);
        p.scale(scale, scale);
        p.translate(-width() / 2.0, -height() / 2.0);
        QPainterPath frame;
        frame.addRoundedRect(QRectF(rect()), 16, 16);
        p.fillPath(frame, OnboardingPalette::panel());
        // Keeps the popover's shadow and the tool window, while it slides up from below, inside
        // the illustration.
        p.setClipRect(rect());
        paintMenuBar(p, std::clamp(film.iconPress.value(now), 0.0, 1.0));
        const double popover = film.popover.value(now);
        // The spring's value is not clamped here, so an overshoot scales the popover slightly past
        // full size; paintPopover clamps only its opacity.
        if (popover > 0.001)
            paintPopover(p, popover, std::clamp(film.highlight.value(now), 0.0, 1.0));
        const double tool = film.toolView.value(now);
        if (tool > 0.001)
            paintToolWindow(p, tool, film.typedCharCount);
        const double cursor = std::clamp(film.cursorOpacity.value(now), 0.0, 1.0);
        if (cursor > 0) {
            // setOpacity replaces the painter's opacity, so the illustration's own fade is
            // multiplied back in.
            p.setOpacity(shown * cursor);
            OnboardingCursorArrow::paint(p, QPointF(film.cursorX.value(now), film.cursorY.value(now)));
        }
    }

private:
    void paintMenuBar(QPainter& p, double pressed)
    {
        const QColor primary = OnboardingPalette::textPrimary();
        const QColor secondary = OnboardingPalette::textSecondary();
        p.fillRect(QRectF(0, 0, width(), 26), OnboardingPalette::elevated());
        double x = 12;
        // At y 7.5 an 11 px icon is centred in the 26 px bar, since 7.5 + 5.5 = 13.
        p.drawPixmap(QPointF(x, 7.5), m_apple);
        x += 11 + 12;
        // Draws one menu title at x and advances x by its width plus a 12 px gap; the extra pixel
        // in the rectangle avoids clipping a fractional width.
        auto word = [&](const QString& text, const QFont& font, QColor color) {
            p.setFont(font);
            p.setPen(color);
            const double w = QFontMetricsF(font).horizontalAdvance(text);
            p.drawText(QRectF(x, 0, w + 1, 26), Qt::AlignVCenter, text);
            x += w + 12;
        };
        word(QStringLiteral("Finder"), m_smallBold, primary);
        word(QStringLiteral("File"), m_small, secondary);
        word(QStringLiteral("Edit"), m_small, secondary);
        word(QStringLiteral("View"), m_small, secondary);

        const QString time = QStringLiteral("9:41 AM");
        const double timeW = QFontMetricsF(m_smallMedium).horizontalAdvance(time);
        // The right side is laid out leftwards from the edge: clock, then Wi‑Fi, battery and the
        // app's wrench, each 11 px wide with an 8 px gap.
        double right = width() - 14 - timeW;
        p.setFont(m_smallMedium);
        p.setPen(primary);
        p.drawText(QRectF(right, 0, timeW + 1, 26), Qt::AlignVCenter, time);
        right -= 8 + 11;
        p.drawPixmap(QPointF(right, 7.5), m_wifi);
        right -= 8 + 11;
        p.drawPixmap(QPointF(right, 7.5), m_battery);
        right -= 8 + 11;
        // A full press shrinks the wrench to 88 % about its own centre at (right + 5.5, 13).
        const double scale = 1 - 0.12 * pressed;
        p.save();
        p.translate(right + 5.5, 13);
        p.scale(scale, scale);
        // The pixmap switches to the accent colour once the press is past halfway.
        p.drawPixmap(QPointF(-5.5, -5.5), pressed > 0.5 ? m_wrenchPressed : m_wrench);
        p.restore();
        p.fillRect(QRectF(0, 25, width(), 1), OnboardingPalette::border());
    }

    void paintPopover(QPainter& p, double shown, double highlight)
    {
        // 6 px top padding, three 29 px rows, two 1 px separators and 6 px bottom padding: 101 px.
        const double height = 12 + rowHeight * mockFavorites.size() + mockFavorites.size() - 1;
        p.save();
        p.setOpacity(p.opacity() * std::clamp(shown, 0.0, 1.0));
        // Grows from 0.9 about its top-trailing corner.
        const double scale = 0.9 + 0.1 * shown;
        // Moving the origin to the top-trailing corner before scaling, then back by the width,
        // makes the box grow from that corner while it is still drawn from x 0.
        p.translate(popoverAt.x() + popoverWidth, popoverAt.y());
        p.scale(scale, scale);
        p.translate(-popoverWidth, 0);
        // The shadow image is larger than the box by the blur margin on each side, so it is drawn
        // that far up and left, plus 4 px lower to fall below the box.
        p.drawImage(QPointF(-blurMargin(12), -blurMargin(12) + 4), m_popoverShadow);
        QPainterPath box;
        box.addRoundedRect(QRectF(0, 0, popoverWidth, height), 10, 10);
        p.fillPath(box, OnboardingPalette::surface());
        p.setPen(QPen(OnboardingPalette::border(), 1));
        // A 1 px pen on half-pixel coordinates lands on whole pixels and stays sharp.
        p.drawRoundedRect(QRectF(0.5, 0.5, popoverWidth - 1, height - 1), 9.5, 9.5);
        double y = 6;
        for (size_t i = 0; i < mockFavorites.size(); ++i) {
            const bool lit = i == 0;
            const QRectF row(4, y, popoverWidth - 8, rowHeight);
            // The pill's alpha rises to 0.15 with the highlight curve; icon and text only switch
            // to lit once it is past halfway.
            if (lit && highlight > 0) {
                QPainterPath pill;
                pill.addRoundedRect(row, 6, 6);
                p.fillPath(pill, OnboardingPalette::withOpacity(OnboardingPalette::accent(), 0.15 * highlight));
            }
            // Icon at 12.5 px into the row and text at 34 px, the same indents in every row.
            p.drawPixmap(QPointF(row.left() + 10 + 2.5, row.center().y() - 5.5),
                         lit && highlight > 0.5 ? m_firstRowLit : m_rowIcons[i]);
            p.setFont(m_row);
            p.setPen(lit && highlight > 0.5 ? QColor(Qt::white) : OnboardingPalette::textPrimary());
            p.drawText(QRectF(row.left() + 10 + 16 + 8, row.top(), row.width() - 44, row.height()), Qt::AlignVCenter,
                       QString::fromUtf8(mockFavorites[i].name));
            y += rowHeight;
            // Separators go only between rows, never after the last one.
            if (i + 1 < mockFavorites.size()) {
                p.fillRect(QRectF(10, y, popoverWidth - 20, 1), OnboardingPalette::border());
                y += 1;
            }
        }
        p.restore();
    }

    void paintToolWindow(QPainter& p, double shown, int typed)
    {
        // The window runs from y 30 to 185, inside the 190 px illustration.
        const QRectF window(12, 30, width() - 24, 155);
        p.save();
        p.setOpacity(p.opacity() * std::clamp(shown, 0.0, 1.0));
        // At shown 0 the window is pushed down by 190 − 30 = 160 px, just out of sight; at 0.5 it
        // is 80 px low. A spring overshoot lifts it slightly above its resting place.
        p.translate(0, (illustrationHeight - window.top()) * (1 - shown));
        QPainterPath box;
        box.addRoundedRect(window, 10, 10);
        p.fillPath(box, OnboardingPalette::surface());
        p.setPen(QPen(OnboardingPalette::border(), 1));
        p.drawRoundedRect(window.adjusted(0.5, 0.5, -0.5, -0.5), 9.5, 9.5);
        // Header.
        p.drawPixmap(QPointF(window.left() + 12, window.top() + 10.5), m_chevron);
        p.setFont(m_title);
        p.setPen(OnboardingPalette::textPrimary());
        p.drawText(QRectF(window.left() + 12 + 11 + 8, window.top(), 200, 32), Qt::AlignVCenter,
                   QStringLiteral("Word Counter"));
        p.drawPixmap(QPointF(window.right() - 12 - 11, window.top() + 10.5), m_copy);
        p.fillRect(QRectF(window.left(), window.top() + 32, window.width(), 1), OnboardingPalette::border());
        // Text area and statistics.
        const double top = window.top() + 33 + 10;
        // Leaves 10 px before a 100 px column of statistics on the right.
        const QRectF text(window.left() + 10, top, window.width() - 20 - 10 - 100, 72);
        QPainterPath area;
        area.addRoundedRect(text, 6, 6);
        p.fillPath(area, OnboardingPalette::background());
        p.setFont(m_small);
        p.setPen(OnboardingPalette::textSecondary());
        p.drawText(text.adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   DemoFilm::typingSentence().left(typed));
        // All four figures are derived from the same typed count, so they always agree with the
        // text shown.
        const std::array<std::pair<const char*, int>, 4> stats{{{"Words", DemoFilm::typedWordCount(typed)},
                                                                 {"Chars", typed},
                                                                 {"Lines", DemoFilm::typedLineCount(typed)},
                                                                 {"Sentences", DemoFilm::typedSentenceCount(typed)}}};
        double y = top;
        for (const auto& [label, value] : stats) {
            const QRectF row(text.right() + 10, y, 100, 21);
            QPainterPath pill;
            pill.addRoundedRect(row, 5, 5);
            p.fillPath(pill, OnboardingPalette::panel());
            p.setFont(m_stat);
            p.setPen(OnboardingPalette::textSecondary());
            p.drawText(row.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(label));
            p.setFont(m_statValue);
            p.setPen(OnboardingPalette::accent());
            p.drawText(row.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignRight, QString::number(value));
            // Pills are 21 px high and 6 px apart, so the four of them span 102 px from the top of
            // the text area.
            y += 21 + 6;
        }
        p.restore();
    }

    // The screen owns this widget and outlives it; the widget keeps no state of the film itself.
    const OnboardingScreen2View& m_screen;
    QPixmap m_apple, m_wrench, m_wrenchPressed, m_battery, m_wifi, m_firstRowLit, m_chevron, m_copy;
    std::array<QPixmap, 3> m_rowIcons;
    QImage m_popoverShadow;
    QFont m_small, m_smallMedium, m_smallBold, m_row, m_title, m_stat, m_statValue;
};

// The column puts equal stretch above the headline and below the body, so the content stays
// vertically centred over the navigation row.
OnboardingScreen2View::OnboardingScreen2View(std::function<void()> onBack, std::function<void()> onNext,
                                             FlowClock& clock, QWidget* parent)
    : OnboardingScreen(clock, parent), m_onBack(std::move(onBack)), m_onNext(std::move(onNext))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
    m_headlineText = new OnboardingText(QStringLiteral("No more sketchy, ad-ridden websites."), 26, QFont::Bold,
                                        Qt::white, this);
    column->addWidget(m_headlineText);
    column->addSpacing(20);
    m_illustrationView = new DemoIllustration(*this, this);
    auto* illustrationRow = new QHBoxLayout;
    illustrationRow->setContentsMargins(20, 0, 20, 0);
    illustrationRow->addWidget(m_illustrationView);
    column->addLayout(illustrationRow);
    column->addSpacing(16);
    m_bodyText = new OnboardingText(QStringLiteral("Farrowby lives in your menu bar - ready whenever you need it."), 15,
                                    QFont::Normal, OnboardingPalette::textSecondary(), this);
    // Narrows the body text by 80 px on each side so it wraps under the illustration.
    m_bodyText->setContentsMargins(80, 0, 80, 0);
    column->addWidget(m_bodyText);
    column->addStretch(1);
    m_back = backButtonLabel(this);
    m_next = navigationButtonLabel(QStringLiteral("Next"), this);
    column->addLayout(navigationRow(m_back, m_next, 44, 40));
    connect(m_back, &QAbstractButton::clicked, this, [this] { m_onBack(); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { m_onNext(); });
    // Focusing the screen sends the keyboard to Next.
    setFocusProxy(m_next);
    // Every entrance value still starts at 0, so the first paint already shows the headline, body
    // and buttons in their hidden starting look.
    applyFrame(0);
}

void OnboardingScreen2View::showEvent(QShowEvent* event)
{
    // The entrance and the film start only on the first show; coming back to this screen later
    // does not restart them.
    if (!m_entrancePlayed) {
        m_entrancePlayed = true;
        playDemoEntrance();
    }
    OnboardingScreen::showEvent(event);
}

void OnboardingScreen2View::playDemoEntrance()
{
    const double t = now();
    // The four entrance curves share one start time and are staggered by their delays: 0, 0.08,
    // 0.16 and 0.22 s.
    m_headlineVisible = m_illustrationVisible = m_bodyVisible = m_navVisible = true;
    m_headline.set(1, t, Curve::easeOut(0.3));
    m_illustration.set(1, t, Curve::easeOut(0.3, 0.08));
    m_body.set(1, t, Curve::easeOut(0.3, 0.16));
    m_nav.set(1, t, Curve::easeOut(0.3, 0.22));
    startDemoRun();
}

// Schedules `change` on the flow clock `at` seconds later. A step whose run has since been
// replaced by a new generation is dropped; otherwise it runs and wake() is called.
void OnboardingScreen2View::step(int generation, double at, std::function<void()> change)
{
    clock().after(at, this, [this, generation, change = std::move(change)] {
        if (generation != m_animationGeneration)
            return;
        change();
        wake();
    });
}

// Both axes use the same curve over the same time, so the cursor travels in a straight line to
// `to`.
void OnboardingScreen2View::moveCursor(QPointF to)
{
    const double t = now();
    m_film.cursorOffset = to;
    m_film.cursorX.set(to.x(), t, Curve::easeInOut(0.68));
    m_film.cursorY.set(to.y(), t, Curve::easeInOut(0.68));
}

void OnboardingScreen2View::startDemoRun()
{
    // Incrementing the generation makes every step, typing tick and finish still pending from an
    // earlier run return without doing anything.
    const int g = ++m_animationGeneration;
    m_film.cursorVisible = m_film.iconPressed = m_film.popoverVisible = m_film.itemHighlighted =
        m_film.toolViewVisible = false;
    m_film.cursorOffset = {120, 145};
    m_film.typedCharCount = 0;
    // jump resets without animating, so a new run starts from a blank picture instead of fading
    // back from the end of the last one.
    for (Animated* value : {&m_film.cursorOpacity, &m_film.iconPress, &m_film.popover, &m_film.highlight,
                            &m_film.toolView})
        value->jump(0);
    m_film.cursorX.jump(120);
    m_film.cursorY.jump(145);

    // Every step's time is measured from the start of this run, not from the previous step: the
    // cursor fades in at 0.6 s, moves to the tray icon at 0.83, presses at 1.58, releases and
    // opens the popover at 1.73, moves to the first row at 2.33, highlights it at 2.93, closes at
    // 3.3, opens the tool at 3.63 and starts typing at 4.2.
    step(g, 0.6, [this] {
        m_film.cursorVisible = true;
        m_film.cursorOpacity.set(1, now(), Curve::easeIn(0.23));
    });
    step(g, 0.83, [this] { moveCursor({535, 5}); });
    step(g, 1.58, [this] {
        m_film.iconPressed = true;
        m_film.iconPress.set(1, now(), Curve::easeOut(0.12));
    });
    step(g, 1.73, [this] {
        m_film.iconPressed = false;
        m_film.iconPress.set(0, now(), Curve::easeOut(0.12));
        m_film.popoverVisible = true;
        m_film.popover.set(1, now(), Curve::spring(0.75, 0.8));
    });
    // (414, 37) lies inside the first row: the popover starts at x 400, and the row spans y 31 to
    // 60 from its top at 25.
    step(g, 2.33, [this] { moveCursor({414, 37}); });
    step(g, 2.93, [this] {
        m_film.itemHighlighted = true;
        m_film.highlight.set(1, now(), Curve::easeOut(0.23));
    });
    step(g, 3.3, [this] {
        m_film.popoverVisible = m_film.cursorVisible = false;
        m_film.popover.set(0, now(), Curve::easeOut(0.27));
        m_film.cursorOpacity.set(0, now(), Curve::easeOut(0.27));
    });
    step(g, 3.63, [this] {
        m_film.toolViewVisible = true;
        m_film.toolView.set(1, now(), Curve::spring(0.75, 0.85));
    });
    // The run's generation is passed on so the typing chain that follows stops with its run.
    step(g, 4.2, [this, g] { typeNextCharacter(g); });
    wake();
}

// Adds one character every 0.04 s until the sentence is complete, then waits 1.5 s before
// finishing the run. No Animated value moves while typing, so each character calls refresh instead
// of setting a target.
void OnboardingScreen2View::typeNextCharacter(int generation)
{
    if (generation != m_animationGeneration)
        return;
    if (m_film.typedCharCount < DemoFilm::typingSentence().size()) {
        ++m_film.typedCharCount;
        refresh();
        clock().after(0.04, this, [this, generation] { typeNextCharacter(generation); });
    } else {
        clock().after(1.5, this, [this, generation] { finishDemoRun(generation); });
    }
}

// Fades the tool window out over 0.5 s and starts the next run 1 s later, which loops the film.
// Both the entry and the delayed restart check the generation, so a run already replaced neither
// closes nor restarts.
void OnboardingScreen2View::finishDemoRun(int generation)
{
    if (generation != m_animationGeneration)
        return;
    m_film.toolViewVisible = false;
    m_film.toolView.set(0, now(), Curve::easeOut(0.5));
    wake();
    clock().after(1.0, this, [this, generation] {
        if (generation == m_animationGeneration)
            startDemoRun();
    });
}

// The illustration's own fade is not applied here; the illustration reads illustrationShown itself
// when it paints.
void OnboardingScreen2View::applyFrame(double now)
{
    const double headline = m_headline.value(now);
    // The headline rises into place: at a value of 0.5 it sits 6 px low, at 1 it is at rest.
    m_headlineText->setLook(headline, 12 * (1 - headline));
    const double body = m_body.value(now);
    m_bodyText->setLook(body, 8 * (1 - body));
    const double nav = m_nav.value(now);
    m_back->setLook(nav, 1);
    m_next->setLook(nav, 1);
    m_illustrationView->setVisible(true);
    // The illustration is repainted on every frame so it shows the film at this frame's time.
    m_illustrationView->update();
}

// True while any of the eleven Animated values is still moving. Between steps nothing moves, so
// frames stop until the next step calls wake().
bool OnboardingScreen2View::needsFrames(double now) const
{
    const auto& f = m_film;
    for (const Animated* value : {&m_headline, &m_illustration, &m_body, &m_nav, &f.cursorOpacity, &f.cursorX,
                                  &f.cursorY, &f.iconPress, &f.popover, &f.highlight, &f.toolView})
        if (value->moving(now))
            return true;
    return false;
}

#include "OnboardingScreen2View.moc"
