/*
 * Builds one labelled value row: a fixed-width caption, a selectable monospaced value and a copy
 * button. It also builds a stack of three such rows for the hex, RGB and HSL forms. setValue keeps
 * the shown text, the value's accessible name and the copy button's value in step.
 * ColorTextRows::setTexts passes its three texts to rows 0, 1 and 2.
 */
#include "tools/colors/screens/ColorValueRow.h"

#include "theme/Style.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/ToneLabel.h"
#include "tools/colors/screens/ColorScreenParts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QPainter>

ColorValueRow::ColorValueRow(const QString& label, int labelWidth, bool boxed, QWidget* parent)
    : QWidget(parent), m_label(label), m_boxed(boxed)
{
    auto* row = new QHBoxLayout(this);
    // Boxed rows get padding so their content clears the rounded background drawn in paintEvent;
    // unboxed rows have none.
    row->setContentsMargins(boxed ? QMargins(12, 10, 12, 10) : QMargins());
    row->setSpacing(8);
    auto* caption = colorui::sectionCaption(label, this);
    caption->setFixedWidth(labelWidth);
    row->addWidget(caption);
    // Boxed rows use medium weight; unboxed rows use normal weight.
    m_value = new ToneLabel(QString(), Style::monospaceFont(13, boxed ? QFont::Medium : QFont::Normal), TextTone::label, this);
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(m_value, 1);
    m_copy = new InlineCopyButton(label, this);
    row->addWidget(m_copy);
}

void ColorValueRow::setValue(const QString& value)
{
    m_value->setText(value);
    // The name joins the row label and value, for example "RGB: " followed by the RGB text.
    colorui::describeValue(m_value, m_label, value);
    m_copy->setValue(value);
}

QString ColorValueRow::value() const { return m_value->text(); }

void ColorValueRow::paintEvent(QPaintEvent*)
{
    // Unboxed rows paint nothing, so the parent's background shows through.
    if (!m_boxed)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::of(this).control);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

ColorTextRows::ColorTextRows(int labelWidth, bool boxed, int spacing, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    // This order must match the indices used by hexRow, rgbRow, hslRow and setTexts.
    const QString labels[3] = {QStringLiteral("HEX"), QStringLiteral("RGB"), QStringLiteral("HSL")};
    for (int i = 0; i < 3; ++i) {
        m_rows[i] = new ColorValueRow(labels[i], labelWidth, boxed, this);
        column->addWidget(m_rows[i]);
    }
}

void ColorTextRows::setTexts(const ColorTexts& texts)
{
    m_rows[0]->setValue(texts.hex);
    m_rows[1]->setValue(texts.rgb);
    m_rows[2]->setValue(texts.hsl);
}
