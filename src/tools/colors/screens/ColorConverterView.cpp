/*
 * Builds the colour converter screen. It has a preview swatch, a HEX field, and RGB and HSL rows
 * of three fields each, and every section has its own copy button. A ColorConverterModel holds
 * every text. Each field sends its edits straight to the model. The model's textChanged rewrites
 * the named field only when the text differs, then refreshes the preview and the three copy
 * values. The first showing asks the model for a random colour.
 */
#include "tools/colors/screens/ColorConverterView.h"

#include "toolkit/InlineCopyButton.h"
#include "toolkit/ToolServices.h"
#include "tools/colors/screens/ColorScreenParts.h"
#include "tools/colors/screens/ColorSwatch.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// These names are indexed by FieldID value, so their order must match the FieldID enumerators from
// hex through l.
const char16_t* const fieldNames[] = {u"HEX", u"R", u"G", u"B", u"H", u"S", u"L"};

}  // namespace

ColorConverterView::ColorConverterView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    QVBoxLayout* column = colorui::addColorColumn(this, 16);
    // Every section is parented to this content widget, not to the screen itself.
    QWidget* content = column->parentWidget();

    m_preview = new ColorSwatch(80, content, -1, 10);
    m_preview->setCaption(QStringLiteral("Preview"));
    column->addWidget(m_preview);

    for (int i = 0; i < ColorConverterModel::fieldCount; ++i) {
        auto* field = new QLineEdit(content);
        const QString name = QString::fromUtf16(fieldNames[i]);
        field->setPlaceholderText(name);
        field->setAccessibleName(name);
        field->setFont(Style::monospaceFont(13));
        // This cast relies on FieldID values running 0 to fieldCount - 1.
        const auto id = FieldID(i);
        // Any edit counts, typed or set by a screen reader; the model's own rewrites come back with the
        // text it holds and change nothing.
        connect(field, &QLineEdit::textChanged, this, [this, id](const QString& text) { m_model.setText(id, text); });
        // All seven fields exist before any section is built, because the sections look them up
        // with field(id).
        m_fields[std::size_t(i)] = field;
    }

    auto* hexSection = new QVBoxLayout;
    hexSection->setSpacing(6);
    hexSection->addWidget(colorui::sectionCaption(QStringLiteral("HEX"), content));
    auto* hexRow = new QHBoxLayout;
    hexRow->setSpacing(8);
    hexRow->addWidget(field(FieldID::hex), 1);
    m_hexCopy = new InlineCopyButton(QStringLiteral("HEX"), content);
    hexRow->addWidget(m_hexCopy);
    hexSection->addLayout(hexRow);
    column->addLayout(hexSection);

    // makeTripleRow sets m_rgbCopy and m_hslCopy through the reference. They must exist before the
    // first refresh, which writes to them.
    column->addWidget(makeTripleRow(QStringLiteral("RGB"), {FieldID::r, FieldID::g, FieldID::b}, m_rgbCopy));
    column->addWidget(makeTripleRow(QStringLiteral("HSL"), {FieldID::h, FieldID::s, FieldID::l}, m_hslCopy));
    column->addStretch(1);

    // The model is the only store of the texts; a rewrite it makes reaches the field with the text the
    // model already holds, so it never converts back.
    connect(&m_model, &ColorConverterModel::textChanged, this, [this](FieldID id, const QString& text) {
        QLineEdit* edit = field(id);
        if (edit->text() != text)
            edit->setText(text);
        // Every change to any field's text refreshes the preview and all three copy values, not
        // only the values of the section that changed.
        refresh();
    });
    // The first refresh shows the model's initial texts before any edit has been made.
    refresh();
    colorui::whenFirstShown(this, [this] { m_model.setRandomColor(ToolServices::of(this).random()); });
}

QWidget* ColorConverterView::makeTripleRow(const QString& caption, std::array<FieldID, 3> ids, InlineCopyButton*& copy)
{
    // The section is parented to m_preview's parent, the content widget, so m_preview must be
    // created before this is called.
    auto* section = new QWidget(m_preview->parentWidget());
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(colorui::sectionCaption(caption, section));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    for (FieldID id : ids) {
        auto* cell = new QVBoxLayout;
        cell->setSpacing(4);
        QLineEdit* edit = field(id);
        // The label reuses the field's placeholder, which holds the field's name from fieldNames.
        cell->addWidget(new ToneLabel(edit->placeholderText(), Style::font(11), TextTone::secondary, section));
        // The field was created under content and is moved into this section before it is added to
        // the row.
        edit->setParent(section);
        edit->setFixedWidth(60);
        cell->addWidget(edit);
        row->addLayout(cell);
    }
    row->addStretch(1);
    copy = new InlineCopyButton(caption, section);
    // Bottom alignment lines the copy button up with the fields rather than with their labels.
    row->addWidget(copy, 0, Qt::AlignBottom);
    layout->addLayout(row);
    return section;
}

void ColorConverterView::refresh()
{
    if (const auto color = m_model.previewColor())
        m_preview->setFill(*color);
    else
        m_preview->setNotAColor(standardGrey);
    // The copy buttons take the model's texts, not the fields' texts, although both are kept equal
    // by the textChanged handler.
    m_hexCopy->setValue(m_model.text(FieldID::hex));
    m_rgbCopy->setValue(m_model.rgbCopyText());
    m_hslCopy->setValue(m_model.hslCopyText());
}
