/*
 * Holds pills in a horizontal row inside a scroll area with no scroll bars, and lays two gradient
 * overlays over the viewport's edges. The row ends in a stretch, so addPill inserts each pill
 * before it. The scroll bar's value and range signals, and resizes, re-place the overlays and show
 * each only while content lies past its edge. An event filter on the viewport turns wheel turns
 * into sideways scrolling, and on each pill it scrolls a focused pill clear of the fade.
 */
#include "toolkit/PillStrip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int fadeWidth = 36;

// The background colour running out into transparency over the pills at one edge of the strip.
class EdgeFade final : public QWidget {
public:
    EdgeFade(bool atStart, QWidget* parent) : QWidget(parent), m_atStart(atStart)
    {
        // The fade lies over the pills, so clicks must pass through it to them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedWidth(fadeWidth);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor solid = palette().color(QPalette::Window);
        QColor clear = solid;
        clear.setAlpha(0);
        QLinearGradient gradient(0, 0, width(), 0);
        // The start fade is solid at its outer left edge and clear toward the pills; the end fade
        // is the mirror image.
        gradient.setColorAt(0, m_atStart ? solid : clear);
        gradient.setColorAt(1, m_atStart ? clear : solid);
        painter.fillRect(rect(), gradient);
    }

private:
    bool m_atStart;
};

}  // namespace

PillStrip::PillStrip(const QMargins& margins, int spacing, QWidget* parent) : QScrollArea(parent)
{
    m_row = new QWidget;
    m_row->setAutoFillBackground(false);
    m_layout = new QHBoxLayout(m_row);
    m_layout->setContentsMargins(margins);
    m_layout->setSpacing(spacing);
    // The stretch packs the pills to the left and must stay the last item, which addPill relies
    // on.
    m_layout->addStretch(1);
    setWidget(m_row);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);  // the pills themselves take the focus
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    viewport()->installEventFilter(this);
    m_startFade = new EdgeFade(true, this);
    m_endFade = new EdgeFade(false, this);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &PillStrip::refreshFades);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &PillStrip::refreshFades);
    refreshFades();
}

void PillStrip::addPill(QWidget* pill)
{
    pill->setParent(m_row);
    // Inserting at count − 1 keeps the trailing stretch last.
    m_layout->insertWidget(m_layout->count() - 1, pill);
    pill->show();
    pill->installEventFilter(this);
    // The height is fixed to the row's hint, so the strip never scrolls vertically and grows only
    // when taller pills arrive.
    setFixedHeight(m_row->sizeHint().height());
}

bool PillStrip::fadesAtStart() const { return horizontalScrollBar()->value() > horizontalScrollBar()->minimum(); }

bool PillStrip::fadesAtEnd() const { return horizontalScrollBar()->value() < horizontalScrollBar()->maximum(); }

bool PillStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // A mouse wheel gives only angle deltas (120 per notch), halved here to 60 pixels; a
        // touchpad's pixel delta is used as is. A horizontal component wins; otherwise the
        // vertical one moves the row.
        const QPoint delta = wheel->pixelDelta().isNull() ? wheel->angleDelta() / 2 : wheel->pixelDelta();
        QScrollBar* bar = horizontalScrollBar();
        const int before = bar->value();
        bar->setValue(before - (delta.x() != 0 ? delta.x() : delta.y()));
        // At either end the turn goes on to the screen, which may scroll itself.
        return bar->value() != before;
    }
    // Focusing a pill scrolls it in with fadeWidth of margin, so it does not end up under a fade.
    if (event->type() == QEvent::FocusIn && watched != viewport())
        ensureWidgetVisible(static_cast<QWidget*>(watched), fadeWidth, 0);
    return QScrollArea::eventFilter(watched, event);
}

void PillStrip::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    refreshFades();
}

void PillStrip::refreshFades()
{
    const QRect area = viewport()->geometry();
    m_startFade->setGeometry(area.left(), area.top(), fadeWidth, area.height());
    // right() is one less than the right edge, hence the +1: for a 300-wide viewport at x 0 the
    // end fade starts at 264.
    m_endFade->setGeometry(area.right() + 1 - fadeWidth, area.top(), fadeWidth, area.height());
    m_startFade->setVisible(fadesAtStart());
    m_endFade->setVisible(fadesAtEnd());
    // Raising keeps both fades stacked above the viewport, which is a sibling child of the scroll
    // area.
    m_startFade->raise();
    m_endFade->raise();
}
