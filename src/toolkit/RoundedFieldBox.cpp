/*
 * Paints a rounded, outlined box and follows the focus of the children handed to trackFocusOf
 * through an event filter. The corner radius is also given to the focus ring as its shape. When
 * the box highlights focus itself, the ring is told the widget shows the focus, and paintEvent
 * switches to a thicker accent outline while a tracked child holds the focus.
 */
#include "toolkit/RoundedFieldBox.h"

#include "theme/Style.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToolScreen.h"
#include "platform/Icons.h"
#include "theme/FocusRing.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

RoundedFieldBox::RoundedFieldBox(QWidget* parent) : QFrame(parent) { FocusRing::setShape(this, m_radius); }

void RoundedFieldBox::setHighlightsFocus(bool highlights)
{
    m_highlightsFocus = highlights;
    FocusRing::setShownByWidget(this, highlights);
}

void RoundedFieldBox::setCornerRadius(qreal radius)
{
    m_radius = radius;
    FocusRing::setShape(this, radius);
}

void RoundedFieldBox::trackFocusOf(QWidget* child)
{
    child->installEventFilter(this);
    FocusRing::setOutline(child, this);
}

bool RoundedFieldBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // One flag serves all tracked children, so the latest focus-in or focus-out wins.
        m_focused = event->type() == QEvent::FocusIn;
        update();
    }
    return QFrame::eventFilter(watched, event);
}

void RoundedFieldBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    const bool highlighted = m_highlightsFocus && m_focused;
    const qreal width = highlighted ? 1.5 : 0.5;
    // Inset by half the pen width so the stroke stays inside the widget: 0.75 on each side for the
    // 1.5 stroke.
    const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setBrush(m_windowBackground ? palette.window : palette.control);
    QColor stroke = palette.separator;
    // A highlighting box without focus uses a fainter separator, so the accent outline stands out
    // when the focus arrives.
    if (highlighted)
        stroke = Palette::faded(palette.accent, 0.6);
    else if (m_highlightsFocus)
        stroke = Palette::faded(palette.separator, 0.5);
    painter.setPen(QPen(stroke, width));
    painter.drawRoundedRect(box, m_radius, m_radius);
}
