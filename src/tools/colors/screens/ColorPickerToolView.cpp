/*
 * Builds the colour picker screen from four parts: a large swatch, a hex field with a colour well,
 * a divider, and the hex, RGB and HSL rows. All of them show the colour held in a
 * ColorPickerModel. Input from the field and the well goes through a BaseColorEditor into the
 * model. The model's selectedColorChanged and textsChanged signals both call showColor, which
 * pushes the colour back into the editor and out to the swatch and rows. On the first
 * non-spontaneous show, the model is given a random colour.
 */
#include "tools/colors/screens/ColorPickerToolView.h"

#include "toolkit/ColorWell.h"
#include "toolkit/Divider.h"
#include "toolkit/ToolServices.h"
#include "tools/colors/engine/BaseColorEditor.h"
#include "tools/colors/engine/QColorBridge.h"
#include "tools/colors/screens/BaseColorRow.h"
#include "tools/colors/screens/ColorScreenParts.h"
#include "tools/colors/screens/ColorSwatch.h"
#include "tools/colors/screens/ColorValueRow.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

ColorPickerToolView::ColorPickerToolView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    QVBoxLayout* column = colorui::addColorColumn(this, 16);
    QWidget* content = column->parentWidget();

    m_swatch = new ColorSwatch(100, content, -1, 10);
    m_swatch->setCaption(QStringLiteral("Selected Color"));
    column->addWidget(m_swatch);

    auto* pickRow = new QHBoxLayout;
    pickRow->addWidget(new ToneLabel(QStringLiteral("Pick Color"), Style::font(13), TextTone::label, content));
    pickRow->addStretch(1);
    m_hexField = colorui::makeHexField(QStringLiteral("Pick Color hex"), content);
    m_hexField->setFixedWidth(120);
    pickRow->addWidget(m_hexField);
    m_well = new ColorWell(QStringLiteral("Pick Color"), content);
    pickRow->addWidget(m_well);
    m_editor = new BaseColorEditor(this);
    colorui::bindHexEditor(m_hexField, m_well, m_editor);
    column->addLayout(pickRow);
    column->addWidget(new Divider(Qt::Horizontal, content));

    // Labels sit in a 32 px column, the rows are unboxed and they are 10 px apart, in the order of
    // the ColorTextRows constructor's arguments.
    m_rows = new ColorTextRows(32, false, 10, content);
    column->addWidget(m_rows);
    column->addStretch(1);

    // The well and the typed hex reach the model through the editor, which keeps the two in step.
    connect(m_editor, &BaseColorEditor::wellColorChanged, this, [this](ColorF color) { m_model.setSelectedColor(color); });
    connect(&m_model, &ColorPickerModel::selectedColorChanged, this, &ColorPickerToolView::showColor);
    connect(&m_model, &ColorPickerModel::textsChanged, this, &ColorPickerToolView::showColor);
    // Fills the widgets from the model's starting state, since no model signal has fired yet.
    showColor();
    // Runs once, on the first non-spontaneous show, using the random source from the screen's
    // ToolServices.
    colorui::whenFirstShown(this, [this] { m_model.pickRandomColor(ToolServices::of(this).random()); });
}

void ColorPickerToolView::showColor()
{
    const ColorTexts& texts = m_model.texts();
    const QColor color = qColorFromColor(m_model.selectedColor());
    // Writing the model's colour back into the editor keeps the well and the hex field on the
    // colour the model holds.
    m_editor->setWellColor(m_model.selectedColor());
    // The swatch's value text is the model's hex, so readers hear "Selected Color: " followed by
    // that hex.
    m_swatch->setFill(color, texts.hex);
    m_rows->setTexts(texts);
}
