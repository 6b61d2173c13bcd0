/*
 * Shows one icon-set symbol as the pixmap of a fixed square label, tinted with its tone's theme
 * colour faded to the set opacity. The colour is baked into the pixmap, so render() rebuilds it at
 * construction, when the opacity changes and when the palette changes.
 */
#include "toolkit/SymbolLabel.h"

#include "theme/Style.h"
#include "platform/Icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

SymbolLabel::SymbolLabel(const QString& symbol, int pixelSize, TextTone tone, QWidget* parent, qreal opacity)
    : QLabel(parent), m_symbol(symbol), m_size(pixelSize), m_tone(tone), m_opacity(opacity)
{
    setFixedSize(pixelSize, pixelSize);
    render();
}

void SymbolLabel::setOpacity(qreal opacity)
{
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
    const QColor color = Palette::faded(toneColor(m_tone, Palette::of(this)), m_opacity);
    setPixmap(Icons::pixmap(m_symbol, m_size, color, Icons::Weight::regular, devicePixelRatioF()));
}
