#include "tools/math/screens/MathFieldParts.h"

#include "toolkit/RoundedFieldBox.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolScreen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace math_screens {

SurfaceBox::SurfaceBox(Paint fill, qreal radius, QWidget* parent, Paint outline)
    : QFrame(parent), m_fill(std::move(fill)), m_outline(std::move(outline)), m_radius(radius)
{
}

void SurfaceBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    painter.setBrush(m_fill(palette));
    if (m_outline) {
        painter.setPen(QPen(m_outline(palette), 0.5));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), m_radius, m_radius);
    } else {
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }
}

ScrollingColumn addCentredColumn(ToolScreen* screen, int maxWidth, const QMargins& margins, int spacing)
{
    const ScrollingColumn scroll = makeScrollingColumn(screen->body(), 0);
    screen->bodyLayout()->addWidget(scroll.area, 1);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The column takes nearly all of the width until it reaches its limit; the sides take the rest.
    auto* column = new QWidget(scroll.content);
    column->setMaximumWidth(maxWidth);
    row->addStretch(1);
    row->addWidget(column, 100);
    row->addStretch(1);
    scroll.layout->addLayout(row);
    scroll.layout->addStretch(1);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return {scroll.area, column, layout};
}

BoxedField makeBoxedField(QWidget* parent, const QFont& font, const QString& placeholder, const QString& accessibleName,
                          const QMargins& padding)
{
    BoxedField boxed;
    boxed.box = new RoundedFieldBox(parent);
    boxed.box->setHighlightsFocus(true);
    auto* layout = new QHBoxLayout(boxed.box);
    layout->setContentsMargins(padding);
    boxed.field = new QLineEdit(boxed.box);
    boxed.field->setFrame(false);
    boxed.field->setFont(font);
    boxed.field->setPlaceholderText(placeholder);
    boxed.field->setAccessibleName(accessibleName);
    boxed.field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    boxed.box->trackFocusOf(boxed.field);
    layout->addWidget(boxed.field);
    return boxed;
}

ToneLabel* makeCaption(const QString& text, int pixelSize, QWidget* parent)
{
    return new ToneLabel(text, Style::font(pixelSize, QFont::DemiBold), TextTone::tertiary, parent);
}

void exposeValue(QWidget* label, const QString& caption, const QString& value)
{
    label->setAccessibleName(caption + QStringLiteral(": ") + value);
}

}  // namespace math_screens
