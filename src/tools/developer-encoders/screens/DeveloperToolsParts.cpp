/*
 * Holds shared parts for the developer tool screens. RoundedPanel paints a rounded rectangle whose
 * fill and outline are functions of the palette, called on every paint. The free helpers build a
 * boxed one-line field, an inset scrolling column, a mode switch and section captions. Others set
 * a label's value or an editor's placeholder together with its accessible name.
 */
#include "tools/developer-encoders/screens/DeveloperToolsParts.h"

#include "toolkit/SegmentedPicker.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/TextView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

RoundedPanel::RoundedPanel(qreal radius, Shade fill, Shade outline, qreal outlineWidth, QWidget* parent)
    : QWidget(parent), m_radius(radius), m_fill(std::move(fill)), m_outline(std::move(outline)), m_outlineWidth(outlineWidth)
{
}

void RoundedPanel::setShades(Shade fill, Shade outline)
{
    m_fill = std::move(fill);
    m_outline = std::move(outline);
    // The shades are read only in paintEvent, so a repaint is requested for new ones to show.
    update();
}

void RoundedPanel::focusOnClick(QWidget* field)
{
    // The field becomes the panel's focus proxy, so focus the panel takes from a click goes to the
    // field.
    setFocusProxy(field);
    setFocusPolicy(Qt::ClickFocus);
}

void RoundedPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    // The outline is drawn centred on the rectangle's edge. Insetting by half its width keeps it
    // inside the widget: width 1 gives an inset of 0.5 on each side. With no outline there is no
    // inset.
    const qreal inset = m_outline ? m_outlineWidth / 2 : 0;
    // An empty Shade gives a transparent fill or no pen instead of calling an empty std::function.
    painter.setBrush(m_fill ? m_fill(palette) : QColor(Qt::transparent));
    painter.setPen(m_outline ? QPen(m_outline(palette), m_outlineWidth) : QPen(Qt::NoPen));
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_radius, m_radius);
}

BoxedField boxedField(const BoxedFieldLook& look, const QString& accessibleName, QWidget* parent)
{
    BoxedField boxed;
    boxed.box = new RoundedPanel(look.radius, [](const Palette& p) { return p.control; },
                                 [](const Palette& p) { return p.separator; }, look.outlineWidth, parent);
    auto* layout = new QHBoxLayout(boxed.box);
    layout->setContentsMargins(look.padding);
    boxed.field = new QLineEdit(boxed.box);
    boxed.field->setFrame(false);
    boxed.field->setFont(Style::monospaceFont(look.monospacePixelSize));
    boxed.field->setAccessibleName(accessibleName);
    // The field has no frame and a transparent background, so the panel's fill and outline are its
    // only frame.
    boxed.field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; padding: 0; }"));
    layout->addWidget(boxed.field);
    boxed.box->focusOnClick(boxed.field);
    return boxed;
}

ScrollingColumn insetScrollingColumn(QWidget* parent, int spacing, int inset)
{
    const ScrollingColumn column = makeScrollingColumn(parent, spacing);
    column.layout->setContentsMargins(inset, inset, inset, inset);
    return column;
}

SegmentedPicker* makeModeSwitch(const QStringList& titles, int width, QWidget* parent)
{
    auto* picker = new SegmentedPicker(titles, width, parent);
    picker->setAccessibleName(QStringLiteral("Mode"));
    picker->setSelectedIndex(0);
    return picker;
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
