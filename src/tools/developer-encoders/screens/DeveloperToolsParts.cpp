#include "tools/developer-encoders/screens/DeveloperToolsParts.h"

#include "toolkit/TextInputPanel.h"
#include "toolkit/ToneLabel.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

RoundedPanel::RoundedPanel(qreal radius, Shade fill, Shade outline, qreal outlineWidth, QWidget* parent)
    : QWidget(parent), m_radius(radius), m_fill(std::move(fill)), m_outline(std::move(outline)), m_outlineWidth(outlineWidth)
{
}

void RoundedPanel::setShades(Shade fill, Shade outline)
{
    m_fill = std::move(fill);
    m_outline = std::move(outline);
    update();
}

void RoundedPanel::focusOnClick(QWidget* field)
{
    setFocusProxy(field);
    setFocusPolicy(Qt::ClickFocus);
}

void RoundedPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    const qreal inset = m_outline ? m_outlineWidth / 2 : 0;
    painter.setBrush(m_fill ? m_fill(palette) : QColor(Qt::transparent));
    painter.setPen(m_outline ? QPen(m_outline(palette), m_outlineWidth) : QPen(Qt::NoPen));
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_radius, m_radius);
}

ToneLabel* sectionCaption(const QString& text, int pixelSize, TextTone tone, QWidget* parent)
{
    return new ToneLabel(text, Style::font(pixelSize, QFont::DemiBold), tone, parent);
}

void showLabeledValue(QLabel* label, const QString& caption, const QString& value)
{
    label->setText(value);
    label->setAccessibleName(caption + QStringLiteral(": ") + value);
}

void setEditorPlaceholder(TextInputPanel* panel, const QString& placeholder)
{
    panel->editor()->setPlaceholderText(placeholder);
    panel->editor()->setAccessibleName(placeholder);
}

void useMonospacedEditor(TextInputPanel* panel) { panel->editor()->setFont(Style::monospaceFont(13)); }
