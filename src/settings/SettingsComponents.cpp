/*
 * Defines the small building blocks the settings panes are made of: label helpers, the scrolling
 * pane base, a rounded card, a label-and-control row, a clickable row and a tinted symbol icon.
 * Colours come from Palette::of on the widget at paint or render time. The widgets that cache a
 * pixmap render it again on PaletteChange, so they follow a theme switch. SettingsRow takes over
 * its control: it reparents the control and gives it the row's texts as its accessible name and
 * description unless it already has its own.
 */
#include "settings/SettingsComponents.h"

#include "theme/Style.h"
#include "platform/Icons.h"
#include "settings/SettingsAccessibility.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

ToneLabel* sectionCaption(const QString& text, QWidget* parent)
{
    return new ToneLabel(text.toUpper(), 10, QFont::DemiBold, TextTone::tertiary, parent);
}

ToneLabel* footnote(const QString& text, QWidget* parent)
{
    auto* label = new ToneLabel(text, 11, QFont::Normal, TextTone::secondary, parent);
    label->setWordWrap(true);
    return label;
}

SectionContainer::SectionContainer(const QString& title, int spacing, QWidget* parent)
    : QScrollArea(parent), m_title(title)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);

    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(24, 24, 24, 24);
    stack->setSpacing(0);
    m_heading = new ToneLabel(title, 20, QFont::DemiBold, TextTone::label, page);
    stack->addWidget(m_heading, 0, Qt::AlignLeft);
    stack->addSpacing(20);
    m_content = new QWidget(page);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(spacing);
    stack->addWidget(m_content);
    stack->addStretch(1);
    setWidget(page);
}

// The same padding goes on the left and right, and the same on the top and bottom.
Card::Card(int horizontalPadding, int verticalPadding, int spacing, QWidget* parent) : QWidget(parent)
{
    m_stack = new QVBoxLayout(this);
    m_stack->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    m_stack->setSpacing(spacing);
}

// Fills the whole rect as a rounded path with 10 px corners, in the palette's quaternary colour at
// 0.35 opacity. Antialiasing smooths the corners.
void Card::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(path, Palette::faded(Palette::of(this).quaternary, 0.35));
}

// With a nullopt description no description label is made, and the control gets no accessible
// description from the row. The text column has stretch 1, so it takes the spare width and the
// control keeps its size at the trailing edge.
SettingsRow::SettingsRow(const QString& label, const std::optional<QString>& description, QWidget* control,
                         QWidget* parent)
    : QWidget(parent), m_control(control)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 10, 0, 10);
    row->setSpacing(16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_label = new ToneLabel(label, 13, QFont::Normal, TextTone::label, this);
    texts->addWidget(m_label);
    if (description) {
        m_description = new ToneLabel(*description, 11, QFont::Normal, TextTone::secondary, this);
        // A narrow window wraps the explanation rather than pushing the control out of the card.
        m_description->setWordWrap(true);
        texts->addWidget(m_description);
    }
    row->addLayout(texts, 1);
    if (control) {
        // Reparented so that the row owns the control and deletes it with itself.
        control->setParent(this);
        row->addWidget(control, 0, Qt::AlignVCenter);
        // The row's text names its control.
        if (control->accessibleName().isEmpty())
            control->setAccessibleName(label);
        // Both the name and the description are set only when the control has none, so a caller
        // can set its own before building the row.
        if (description && control->accessibleDescription().isEmpty())
            control->setAccessibleDescription(*description);
    }
}

RowButton::RowButton(const QString& accessibleTitle, QWidget* parent) : QWidget(parent)
{
    installSettingsAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(accessibleTitle);
}

void RowButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit activated();
}

void RowButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit activated();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Draws nothing but a focus outline, and only while focused. The outline is a 1.5 px accent line
// at 0.6 opacity with 8 px corners, inset by 1 px so the stroke is not clipped at the edges.
void RowButton::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    // Keyboard users see where they are.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Palette::faded(Palette::of(this).accent, 0.6), 1.5);
    painter.setPen(pen);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
}

SymbolLabel::SymbolLabel(const QString& symbol, int pixelSize, TextTone tone, QWidget* parent, qreal opacity)
    : QLabel(parent), m_symbol(symbol), m_size(pixelSize), m_tone(tone), m_opacity(opacity)
{
    // A fixed square of pixelSize, so a new pixmap never changes the label's size in a layout.
    setFixedSize(pixelSize, pixelSize);
    render();
}

void SymbolLabel::setOpacity(qreal opacity)
{
    // An effectively equal opacity skips the re-render.
    if (qFuzzyCompare(m_opacity, opacity))
        return;
    m_opacity = opacity;
    render();
}

void SymbolLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        render();
}

void SymbolLabel::render()
{
    // The tone is resolved against the current palette and faded by m_opacity, then baked into a
    // pixmap at the device pixel ratio. The pixmap changes only when render() runs again.
    const QColor color = Palette::faded(toneColor(m_tone, Palette::of(this)), m_opacity);
    setPixmap(Icons::pixmap(m_symbol, m_size, color, Icons::Weight::regular, devicePixelRatioF()));
}
