#include "tools/colors/screens/ColorPickerToolView.h"

#include "toolkit/ColorWell.h"
#include "toolkit/Divider.h"
#include "toolkit/ToolServices.h"
#include "tools/colors/engine/QColorBridge.h"
#include "tools/colors/screens/ColorScreenParts.h"
#include "tools/colors/screens/ColorSwatch.h"
#include "tools/colors/screens/ColorValueRow.h"

#include <QHBoxLayout>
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
    m_well = new ColorWell(QStringLiteral("Pick Color"), content);
    pickRow->addWidget(m_well);
    column->addLayout(pickRow);
    column->addWidget(new Divider(Qt::Horizontal, content));

    m_rows = new ColorTextRows(32, false, 10, content);
    column->addWidget(m_rows);
    column->addStretch(1);

    connect(m_well, &ColorWell::colorPicked, this, [this](const QColor& color) {
        if (const auto picked = colorFromQColor(color))
            m_model.setSelectedColor(*picked);
    });
    connect(&m_model, &ColorPickerModel::selectedColorChanged, this, &ColorPickerToolView::showColor);
    connect(&m_model, &ColorPickerModel::textsChanged, this, &ColorPickerToolView::showColor);
    showColor();
    colorui::whenFirstShown(this, [this] { m_model.pickRandomColor(ToolServices::of(this).random()); });
}

void ColorPickerToolView::showColor()
{
    const ColorTexts& texts = m_model.texts();
    const QColor color = qColorFromColor(m_model.selectedColor());
    m_well->setColor(color);
    m_swatch->setFill(color, texts.hex);
    m_rows->setTexts(texts);
}
