#include "toolkit/CategoryPill.h"

#include "platform/Icons.h"
#include "theme/FocusRing.h"
#include "theme/Style.h"
#include "toolkit/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kSymbolSize = 11;
constexpr int kSymbolSpacing = 4;

// A row of pills picks one of several, as radio buttons do: a screen reader hears each pill as a radio
// button and which one is selected, and can press any of them.
class PillAccessible final : public ChoiceAccessible {
public:
    explicit PillAccessible(CategoryPill* pill) : ChoiceAccessible(pill) {}

protected:
    bool chosen() const override { return static_cast<CategoryPill*>(button())->isSelected(); }
};

QAccessibleInterface* makePillInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("CategoryPill") && object && object->isWidgetType())
        return new PillAccessible(static_cast<CategoryPill*>(object));
    return nullptr;
}

}  // namespace

CategoryPill::CategoryPill(const QString& title, QWidget* parent) : CategoryPill(title, Metrics{}, parent) {}

CategoryPill::CategoryPill(const QString& title, Metrics metrics, QWidget* parent)
    : PlainButton(parent), m_metrics(metrics)
{
    // Before anything here tells the accessibility layer of a change and so makes the pill's
    // interface (kept for the life of the pill).
    static const bool accessible = [] {
        QAccessible::installFactory(makePillInterface);
        return true;
    }();
    Q_UNUSED(accessible);
    setText(title);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    FocusRing::setShape(this, FocusRing::capsule);
}

void CategoryPill::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    updateGeometry();
    update();
}

void CategoryPill::setSymbol(const QString& symbol)
{
    if (m_symbol == symbol)
        return;
    m_symbol = symbol;
    updateGeometry();
    update();
}

int CategoryPill::symbolWidth() const
{
    return m_symbol.isEmpty() ? 0 : kSymbolSize + kSymbolSpacing;
}

QSize CategoryPill::sizeHint() const
{
    // Measured in the semibold face so the row does not shift when the selection moves.
    const QFontMetrics font(Style::font(12, QFont::DemiBold));
    return {symbolWidth() + font.horizontalAdvance(text()) + 2 * m_metrics.horizontalPadding, height(m_metrics)};
}

int CategoryPill::height(const Metrics& metrics)
{
    return QFontMetrics(Style::font(12, QFont::DemiBold)).height() + 2 * metrics.verticalPadding;
}

void CategoryPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    QPainterPath capsule;
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
    QColor fill = m_selected ? palette.accent : Palette::faded(palette.secondary, isHovering() ? m_metrics.hoverOpacity : m_metrics.restOpacity);
    painter.fillPath(capsule, fill);
    const QFont font = Style::font(12, m_selected ? QFont::DemiBold : QFont::Medium);
    const QColor ink = m_selected ? QColor(Qt::white) : palette.label;
    painter.setFont(font);
    painter.setPen(ink);
    if (m_symbol.isEmpty()) {
        painter.drawText(rect(), Qt::AlignCenter, text());
        return;
    }
    // The symbol and the title are centred together as one group.
    const int groupWidth = symbolWidth() + QFontMetrics(font).horizontalAdvance(text());
    const int left = (width() - groupWidth) / 2;
    const int size = kSymbolSize;
    painter.drawPixmap(QPoint(left, (rect().height() - size) / 2),
                       Icons::pixmap(m_symbol, size, ink, Icons::Weight::medium, devicePixelRatioF()));
    painter.drawText(QRect(left + symbolWidth(), 0, width() - left - symbolWidth(), rect().height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
}

