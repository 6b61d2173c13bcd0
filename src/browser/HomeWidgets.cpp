/*
 * Builds the home page's small widgets: a search field whose focus ring fades in and out, a square
 * symbol-only button, a dismissible drag tip that slides open and shut, and a floating capsule
 * banner about the favourites limit. Each paints from Palette::of(this), and those with themed
 * pixmaps or label colours redo them in a Style::watchPalette callback so the theme can change
 * under them. The animated ones run one QVariantAnimation between 0 and 1 and turn its value into
 * a pen opacity, a maximum height or a position.
 */
#include "browser/HomeWidgets.h"

#include "app/AppState.h"
#include "theme/Style.h"
#include "platform/Icons.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

SearchField::SearchField(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(8);
    m_glass = new QLabel(this);
    m_glass->setFixedSize(14, 14);
    layout->addWidget(m_glass);
    m_edit = new QLineEdit(this);
    m_edit->setFrame(false);
    m_edit->setPlaceholderText(QStringLiteral("Search tools..."));
    m_edit->setAccessibleName(QStringLiteral("Search tools..."));
    m_edit->setFont(Style::font(14));
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The filter is on the inner line edit because it, not this container, takes keyboard focus;
    // its focus changes reach eventFilter below.
    m_edit->installEventFilter(this);
    layout->addWidget(m_edit, 1);
    m_clear = new SymbolButton(Icons::symbolName("xmark.circle.fill"), 14, 16, QStringLiteral("Clear search"), this);
    // Hidden until there is text; the textChanged handler below toggles it.
    m_clear->hide();
    layout->addWidget(m_clear);
    // Clearing the edit emits textChanged with an empty string, which hides this button again
    // through the handler below.
    connect(m_clear, &QAbstractButton::clicked, this, [this] { m_edit->clear(); });
    // Every change to the edit, whether typed, from setText or from the clear button, passes
    // through here before being re-emitted.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_clear->setVisible(!text.isEmpty());
        emit textChanged(text);
    });
    m_focusAnimation = new QVariantAnimation(this);
    m_focusAnimation->setDuration(150);
    m_focusAnimation->setEasingCurve(QEasingCurve::OutQuad);
    connect(m_focusAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_focusProgress = v.toReal();
        update();
    });
    // Re-runs refresh on palette changes so the glass icon and the edit's text colours follow the
    // theme.
    Style::watchPalette(this, [this] { refresh(); });
}

QString SearchField::text() const { return m_edit->text(); }
void SearchField::setText(const QString& text) { m_edit->setText(text); }

// Each focus change restarts the animation from the current progress, so losing focus at 0.4 fades
// back from 0.4 rather than jumping to 1 first. The event is still passed on, so the edit handles
// its own focus as usual.
bool SearchField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_focused = event->type() == QEvent::FocusIn;
        m_focusAnimation->stop();
        m_focusAnimation->setStartValue(m_focusProgress);
        m_focusAnimation->setEndValue(m_focused ? 1.0 : 0.0);
        m_focusAnimation->start();
        refresh();
    }
    return QWidget::eventFilter(watched, event);
}

// The glass turns accent while focused and secondary otherwise; the edit's Base is transparent so
// the rounded box drawn in paintEvent shows through it.
void SearchField::refresh()
{
    const Palette& palette = Palette::of(this);
    m_glass->setPixmap(Icons::pixmap(QStringLiteral("magnifyingglass"), 14, m_focused ? palette.accent : palette.secondary,
                                     Icons::Weight::regular, devicePixelRatioF()));
    QPalette p = m_edit->palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, palette.label);
    p.setColor(QPalette::PlaceholderText, palette.tertiary);
    m_edit->setPalette(p);
    update();
}

// The fill is always drawn; the ring appears only while focus progress is above 0, its alpha
// scaled by it, e.g. at progress 0.5 the accent is drawn at 25%.
void SearchField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(box, Palette::faded(palette.quaternary, 0.5));
    if (m_focusProgress > 0) {
        QPainterPath inner;
        // Inset by 0.75, half the 1.5 pen width, so the stroke stays inside the widget; the radius
        // 5.25 is 6 minus that inset, keeping the ring concentric with the fill.
        inner.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 5.25, 5.25);
        painter.setPen(QPen(Palette::faded(palette.accent, 0.5 * m_focusProgress), 1.5));
        painter.drawPath(inner);
    }
}

SymbolButton::SymbolButton(const QString& symbol, int symbolSize, int boxSize, const QString& help, QWidget* parent)
    : PlainButton(parent), m_symbol(symbol), m_size(symbolSize), m_box(boxSize)
{
    // Square hit area; StrongFocus lets Tab reach it, and the help text doubles as tooltip and
    // accessible name.
    setFixedSize(boxSize, boxSize);
    setToolTip(help);
    setAccessibleName(help);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void SymbolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Palette& palette = Palette::of(this);
    const QColor color = isHovering() ? palette.label : palette.secondary;
    // Centres the symbol in the box, e.g. a 14 px symbol in a 16 px box sits at 1,1.
    painter.drawPixmap(QPoint((width() - m_size) / 2, (height() - m_size) / 2),
                       Icons::pixmap(m_symbol, m_size, color, Icons::Weight(m_weight), devicePixelRatioF()));
    // The focus ring is inset by 1 px so the 1.5 px pen is not clipped at the edges.
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Palette::faded(palette.accent, 0.7), 1.5));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
}

DragTip::DragTip(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 8, 20, 8);
    layout->setSpacing(10);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(12, 12);
    layout->addWidget(m_icon);
    m_text = new QLabel(QStringLiteral("Tip: Drag to reorder your favorites. This updates the order in the Menu Bar."), this);
    m_text->setFont(Style::font(12));
    // Ignored horizontal policy lets the long tip text shrink instead of forcing the row wider,
    // down to the 40 px minimum.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_text->setMinimumWidth(40);
    layout->addWidget(m_text, 1);
    m_check = new QCheckBox(QStringLiteral("Don't show again"), this);
    m_check->setFont(Style::font(11));
    layout->addWidget(m_check);
    m_close = new SymbolButton(Icons::symbolName("xmark"), 10, 18, QStringLiteral("Close tip"), this);
    // The cast is needed because m_close is stored as a plain QAbstractButton.
    static_cast<SymbolButton*>(m_close)->setSymbolWeight(int(Icons::Weight::medium));
    layout->addWidget(m_close);
    connect(m_check, &QCheckBox::toggled, this, &DragTip::doNotShowAgainToggled);
    connect(m_close, &QAbstractButton::clicked, this, &DragTip::closeRequested);

    m_animation = new QVariantAnimation(this);
    m_animation->setEasingCurve(QEasingCurve::OutQuad);
    // Maximum height is the animated fraction of the hinted height, e.g. a 30 px hint at 0.5
    // allows 15 px, which makes the tip appear to slide.
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setMaximumHeight(qRound(v.toReal() * sizeHint().height())); });
    // After collapsing to 0 the tip is hidden; in both directions the height cap is lifted so
    // later layouts are not clamped.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        if (m_animation->endValue().toReal() == 0.0)
            hide();
        setMaximumHeight(QWIDGETSIZE_MAX);
    });

    Style::watchPalette(this, [this] {
        const Palette& palette = Palette::of(this);
        m_icon->setPixmap(Icons::pixmap(QStringLiteral("line.3.horizontal"), 12, palette.secondary,
                                        Icons::Weight::medium, devicePixelRatioF()));
        Style::setTextColor(m_text, palette.secondary);
        Style::setTextColor(m_check, palette.secondary);
    });
}

// Signals are blocked so setting the box from stored settings does not emit doNotShowAgainToggled
// back.
void DragTip::setChecked(bool checked)
{
    const QSignalBlocker block(m_check);
    m_check->setChecked(checked);
}

// A non-positive duration shows or hides at once. An already fully open tip, or an already hidden
// one, is left alone; otherwise the animation runs between fully closed and fully open.
void DragTip::reveal(bool shown, int durationMs)
{
    m_animation->stop();
    if (durationMs <= 0) {
        setVisible(shown);
        setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    if (shown && isVisible() && maximumHeight() == QWIDGETSIZE_MAX)
        return;
    if (!shown && !isVisible())
        return;
    m_animation->setDuration(durationMs);
    m_animation->setStartValue(shown ? 0.0 : 1.0);
    m_animation->setEndValue(shown ? 1.0 : 0.0);
    if (shown) {
        // Capped to 0 before show so the first frame is collapsed rather than flashing at full
        // height.
        setMaximumHeight(0);
        show();
    }
    m_animation->start();
}

void DragTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Palette::faded(Palette::of(this).quaternary, 0.4));
}

MaxFavoritesBanner::MaxFavoritesBanner(QWidget* parent)
    : QWidget(parent), m_text(QStringLiteral("Maximum %1 favorites reached").arg(AppState::maxFavorites))
{
    // Mouse events pass through to whatever lies beneath, and the banner starts hidden until
    // present is called.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(m_text);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(200);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    hide();
}

QSize MaxFavoritesBanner::sizeHint() const
{
    const QFontMetrics metrics(Style::font(13, QFont::Medium));
    // Adds 16 px on each side and 10 px above and below the measured text.
    return {metrics.horizontalAdvance(m_text) + 32, metrics.height() + 20};
}

// Needs a parent widget, used to centre horizontally. With restingBottom 500 and a 36 px height,
// the rest y is 464 and the hidden y 520; at opacity 0.5 the banner sits at 520 + (464 − 520) ×
// 0.5 = 492.
void MaxFavoritesBanner::present(bool shown, int restingBottom)
{
    const QSize size = sizeHint();
    resize(size);
    const int x = (parentWidget()->width() - size.width()) / 2;
    const int restY = restingBottom - size.height();
    const int hiddenY = restingBottom + 20;
    m_animation->stop();
    // Earlier handlers captured the previous positions and shown flag, so they are dropped before
    // connecting new ones; otherwise both sets would run.
    disconnect(m_animation, nullptr, this, nullptr);
    // A visible banner continues from its current opacity, so reversing mid-slide does not jump.
    const qreal from = isVisible() ? m_opacity : 0.0;
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this, x, restY, hiddenY](const QVariant& v) {
        m_opacity = v.toReal();
        move(x, qRound(hiddenY + (restY - hiddenY) * m_opacity));
        update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this, shown] {
        if (!shown)
            hide();
    });
    if (shown) {
        show();
        raise();
    }
    m_animation->setStartValue(from);
    m_animation->setEndValue(shown ? 1.0 : 0.0);
    m_animation->start();
}

void MaxFavoritesBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    QPainterPath capsule;
    // Corner radius of half the height makes the ends fully round.
    capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    // Black in both themes so the white text always reads.
    painter.fillPath(capsule, QColor(0, 0, 0, int(255 * 0.85)));
    painter.setPen(Qt::white);
    painter.setFont(Style::font(13, QFont::Medium));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}
