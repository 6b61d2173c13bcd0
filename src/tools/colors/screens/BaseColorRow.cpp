/*
 * Binds a hex line edit and a colour well to one BaseColorEditor, and lays out the base-colour row
 * around them. Edits in the field and colours picked in the well go to the editor. The editor's
 * hexChanged and wellColorChanged signals come back to the field and the well. The row's swatch
 * also follows hexChanged, showing either the parsed colour or the fallback marked as not a
 * colour.
 */
#include "tools/colors/screens/BaseColorRow.h"

#include "toolkit/ColorWell.h"
#include "toolkit/ToolServices.h"
#include "tools/colors/engine/BaseColorEditor.h"
#include "tools/colors/engine/QColorBridge.h"
#include "tools/colors/screens/ColorScreenParts.h"
#include "tools/colors/screens/ColorSwatch.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

void colorui::bindHexEditor(QLineEdit* field, ColorWell* well, BaseColorEditor* editor)
{
    // These lines copy the editor's current state into both widgets before any connection exists,
    // so the widgets start in agreement with the editor.
    field->setText(editor->hex());
    well->setColor(qColorFromColor(editor->wellColor()));
    // Any edit counts (typed, pasted or set by a screen reader); the program's own setText brings back
    // the text the editor holds already, which changes nothing.
    QObject::connect(field, &QLineEdit::textChanged, editor, &BaseColorEditor::editHex);
    // Leaving the field or pressing Return lets the editor put its text into canonical form. That
    // new text returns through hexChanged.
    QObject::connect(field, &QLineEdit::editingFinished, editor, &BaseColorEditor::finishHexEditing);
    // Because of this guard, an unchanged text is not set again, so setText does not send a
    // redundant textChanged back into editHex.
    QObject::connect(editor, &BaseColorEditor::hexChanged, field, [field](const QString& hex) {
        if (field->text() != hex)
            field->setText(hex);
    });
    QObject::connect(editor, &BaseColorEditor::wellColorChanged, well,
                     [well](ColorF color) { well->setColor(qColorFromColor(color)); });
    // An invalid QColor from the well is ignored, and the editor keeps its colour.
    QObject::connect(well, &ColorWell::colorPicked, editor, [editor](const QColor& color) {
        if (const auto picked = colorFromQColor(color))
            editor->setWellColor(*picked);
    });
}

BaseColorRow::BaseColorRow(BaseColorEditor* editor, int swatchSize, Rgb fallback, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_fallback(fallback)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_swatch = new ColorSwatch(swatchSize, this, swatchSize, 8);
    m_swatch->setCaption(QStringLiteral("Base Color"));
    row->addWidget(m_swatch);

    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(colorui::sectionCaption(QStringLiteral("Base Color"), this));
    auto* controls = new QHBoxLayout;
    controls->setSpacing(8);
    m_field = colorui::makeHexField(QStringLiteral("Base Color"), this);
    m_field->setFixedWidth(120);
    controls->addWidget(m_field);
    m_well = new ColorWell(QStringLiteral("Base Color"), this);
    controls->addWidget(m_well);
    controls->addStretch(1);
    column->addLayout(controls);
    row->addLayout(column, 1);

    // Binding runs before the swatch connection, so the field and the well are filled first.
    colorui::bindHexEditor(m_field, m_well, editor);
    connect(editor, &BaseColorEditor::hexChanged, this, &BaseColorRow::refreshSwatch);
    refreshSwatch();
    // The random start is deferred until the row is first shown. Until then the editor's initial
    // colour is displayed.
    colorui::whenFirstShown(this, [this] { m_editor->randomize(ToolServices::of(this).random()); });
}

void BaseColorRow::refreshSwatch()
{
    // The one place that shows the text as typed, without the tool's fallback colour.
    if (const auto color = m_editor->parsedHex())
        m_swatch->setFill(*color);
    else
        m_swatch->setNotAColor(m_fallback);
}
