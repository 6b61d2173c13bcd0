#include "theme/FocusRing.h"

#include "theme/Style.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

constexpr char radiusProperty[] = "farrowbyFocusRingRadius";
constexpr char insetProperty[] = "farrowbyFocusRingInset";
constexpr char outlineProperty[] = "farrowbyFocusRingOutline";
constexpr char shownByWidgetProperty[] = "farrowbyFocusShownByWidget";
constexpr char keyboardProperty[] = "farrowbyKeyboardInUse";

// The ring: a 2 px band in the accent colour edged on both sides by a 1 px line in the text-background
// colour, so some of it stands out from whatever lies under it: the window, a field, or the accent fill
// of a chosen segment or pill, which it crosses where the control has no room round it.
constexpr qreal ringWidth = 2;
constexpr qreal edgeWidth = 1;
constexpr int reach = 4;                              // from the widget's edge to the ring's outer edge
constexpr qreal middle = edgeWidth + ringWidth / 2;  // from the ring's outer edge to the middle of its band
constexpr qreal fieldCorner = 5;

bool entersText(const QWidget* widget)
{
    // Fields and editors that take typing ask for input methods; read-only ones do not.
    return widget->testAttribute(Qt::WA_InputMethodEnabled);
}

// A bare field drawn on a box of its own: the box is only a little larger than the field and holds
// nothing else the keyboard reaches.
bool boxesField(const QWidget* box, const QWidget* field)
{
    constexpr int padding = 16;
    if (box->width() > field->width() + 2 * padding + 24 || box->height() > field->height() + 2 * padding)
        return false;
    const QList<QWidget*> inside = box->findChildren<QWidget*>();
    return std::none_of(inside.begin(), inside.end(), [&](const QWidget* other) {
        return other != field && !field->isAncestorOf(other) && other->isVisibleTo(box) && other->isEnabled() &&
               (other->focusPolicy() & Qt::TabFocus);
    });
}

// Whether `parent` is no more than a frame round the widget it passes its focus on to: nothing else
// of it shows. One that also shows a caption or other controls is a group, and the ring goes round the
// part that takes the keyboard, not round the group.
bool onlyFrames(const QWidget* parent, const QWidget* proxy)
{
    const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::none_of(children.begin(), children.end(), [&](const QWidget* other) {
        return other != proxy && !other->isWindow() && other->isVisibleTo(parent);
    });
}

// The outline widget a focus widget is ringed by: the box it asked for, the control it serves as
// the editing part of (a spin box's line, an editable picker's field), or the box a bare field lies on.
QWidget* outlineOf(QWidget* focused)
{
    QWidget* outline = focused;
    for (int guard = 0; guard < 8; ++guard) {
        if (auto* asked = qobject_cast<QWidget*>(outline->property(outlineProperty).value<QPointer<QObject>>().data())) {
            outline = asked;
            continue;
        }
        QWidget* parent = outline->parentWidget();
        if (parent && !parent->isWindow() && parent->focusProxy() == outline && onlyFrames(parent, outline)) {
            outline = parent;
            continue;
        }
        break;
    }
    if (outline == focused && entersText(focused)) {
        QWidget* parent = focused->parentWidget();
        const auto* line = qobject_cast<const QLineEdit*>(focused);
        if (line && !line->hasFrame() && parent && !parent->isWindow() && boxesField(parent, focused))
            outline = parent;
    }
    return outline;
}

bool shownByItself(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (widget->property(shownByWidgetProperty).toBool())
            return true;
    return false;
}

}  // namespace

// A focus frame, so screen readers and the accessible tree pass over it as they do over the
// platform's own.
class FocusRingFrame final : public QFocusFrame {
public:
    explicit FocusRingFrame(QWidget* window) : QFocusFrame(window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("farrowbyFocusRing"));
    }
    // The ring's path in the frame's own coordinates.
    void setShape(QRectF ring, qreal radius)
    {
        if (ring == m_ring && radius == m_radius)
            return;
        m_ring = ring;
        m_radius = radius;
        // The frame covers only the ring's own pixels: the control under it repaints and scrolls as if
        // nothing lay over it.
        const auto rounded = [this](qreal grow) {
            QPainterPath path;
            const qreal corner = std::max<qreal>(0, cornerRadius() + grow);
            path.addRoundedRect(m_ring.adjusted(-grow, -grow, grow, grow), corner, corner);
            return QRegion(path.toFillPolygon().toPolygon());
        };
        const qreal band = middle + 1;
        setMask(rounded(band) - rounded(-band));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Palette& palette = Palette::of(parentWidget());
        painter.setBrush(Qt::NoBrush);
        const qreal radius = cornerRadius();
        painter.setPen(QPen(palette.control, ringWidth + 2 * edgeWidth));
        painter.drawRoundedRect(m_ring, radius, radius);
        painter.setPen(QPen(Palette::faded(palette.accent, palette.isDark ? 0.85 : 0.7), ringWidth));
        painter.drawRoundedRect(m_ring, radius, radius);
    }

private:
    qreal cornerRadius() const { return m_radius < 0 ? qMin(m_ring.width(), m_ring.height()) / 2 : m_radius; }

    QRectF m_ring;
    qreal m_radius = 0;
};

namespace FocusRing {

void setShape(QWidget* widget, qreal cornerRadius, QMargins inset)
{
    widget->setProperty(radiusProperty, cornerRadius);
    widget->setProperty(insetProperty, QVariant::fromValue(inset));
}

void setOutline(QWidget* focusWidget, QWidget* outline)
{
    focusWidget->setProperty(outlineProperty, QVariant::fromValue(QPointer<QObject>(outline)));
}

void setShownByWidget(QWidget* widget, bool shown) { widget->setProperty(shownByWidgetProperty, shown); }

}  // namespace FocusRing

ProgramFocusRing::ProgramFocusRing(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &ProgramFocusRing::scheduleUpdate);
}

ProgramFocusRing::~ProgramFocusRing()
{
    delete m_frame;
}

bool ProgramFocusRing::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the application passes here, also to objects that are no widgets of ours (the web
    // view's items, a child still being made): the receiver is only compared with widgets, never asked.
    QWidget* focused = QApplication::focusWidget();
    switch (event->type()) {
    case QEvent::FocusIn:
        if (focused && watched == focused) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
                focused->window()->setProperty(keyboardProperty, true);
            scheduleUpdate();
        }
        break;
    case QEvent::KeyPress:
        if (focused && watched == focused && !focused->window()->property(keyboardProperty).toBool()) {
            focused->window()->setProperty(keyboardProperty, true);
            scheduleUpdate();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (QWidget* window = QApplication::activeWindow(); window && window->property(keyboardProperty).toBool()) {
            window->setProperty(keyboardProperty, false);
            scheduleUpdate();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::EnabledChange:
    case QEvent::DynamicPropertyChange:
        // The focused widget or one of its containers moved (scrolling and slides move an ancestor),
        // changed, or was told how its ring is drawn.
        for (QWidget* widget = focused; widget; widget = widget->parentWidget()) {
            if (watched == widget) {
                scheduleUpdate();
                break;
            }
        }
        break;
    default:
        break;
    }
    return false;
}

void ProgramFocusRing::scheduleUpdate()
{
    if (m_updateQueued)
        return;
    m_updateQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        m_updateQueued = false;
        update();
    }, Qt::QueuedConnection);
}

void ProgramFocusRing::update()
{
    QWidget* focused = QApplication::focusWidget();
    QWidget* window = focused ? focused->window() : nullptr;
    const bool wanted = focused && focused->isVisible() && !focused->isWindow() &&
                        !(window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip) &&
                        !shownByItself(focused) && (entersText(focused) || window->property(keyboardProperty).toBool());
    if (!wanted) {
        if (m_frame)
            m_frame->hide();
        return;
    }
    QWidget* outline = outlineOf(focused);
    if (outline->isWindow() || shownByItself(outline)) {
        if (m_frame)
            m_frame->hide();
        return;
    }
    // Outside the widget where its containers leave room, inside its edge where they end.
    const QRect shape = QRect(outline->mapTo(window, QPoint(0, 0)), outline->size())
                            .marginsRemoved(outline->property(insetProperty).value<QMargins>());
    QRect room = window->rect();
    for (QWidget* ancestor = outline->parentWidget(); ancestor && ancestor != window; ancestor = ancestor->parentWidget())
        room &= QRect(ancestor->mapTo(window, QPoint(0, 0)), ancestor->size());
    const QRect area = shape.adjusted(-reach, -reach, reach, reach) & room;
    if (area.width() < 2 * reach || area.height() < 2 * reach) {
        if (m_frame)
            m_frame->hide();
        return;
    }
    if (!m_frame || m_frame->parentWidget() != window) {
        delete m_frame;
        m_frame = new FocusRingFrame(window);
    }
    const QVariant asked = outline->property(radiusProperty);
    qreal radius = asked.isValid() ? asked.toReal() : fieldCorner;
    if (radius >= 0)
        radius += reach - middle;
    m_frame->setGeometry(area);
    static_cast<FocusRingFrame*>(m_frame.data())->setShape(QRectF(0, 0, area.width(), area.height()).adjusted(middle, middle, -middle, -middle), radius);
    m_frame->raise();
    m_frame->show();
}
