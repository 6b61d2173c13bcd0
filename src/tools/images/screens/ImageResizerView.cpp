/*
 * Builds the resizer screen around a ResizerModel that holds every size and setting. Each edit
 * passes its text to the model, writes the model's value back into the linked field, then calls
 * refresh(). refresh() reads visibility, placeholders, the original and target sizes, the limit
 * note and the save state from the model alone. imageLoaded() loads the picture's size into the
 * model and copies its texts into the fields. renderResized() takes the model's target width and
 * height and hands the resize to produceAndSave.
 */
#include "tools/images/screens/ImageResizerView.h"

#include "toolkit/ActionButton.h"
#include "toolkit/Divider.h"
#include "toolkit/FileNameRow.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToggleSwitch.h"
#include "toolkit/ToneLabel.h"
#include "tools/images/screens/ImageScreenParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace imagescreens;

namespace {

// One "Label [field] unit" row; the labels stand in a column 60 wide.
QLineEdit* addFieldRow(QGridLayout* grid, int row, const QString& label, int fieldWidth, const QString& unit, QWidget* parent)
{
    auto* caption = new ToneLabel(label, Style::font(13), TextTone::label, parent);
    // The fixed caption width lines up the fields of rows that sit in different grids.
    caption->setFixedWidth(60);
    grid->addWidget(caption, row, 0);
    // No placeholder here; the row's label also serves as the field's accessible name.
    QLineEdit* field = makeTextField(QString(), label, parent);
    field->setFixedWidth(fieldWidth);
    grid->addWidget(field, row, 1);
    grid->addWidget(new ToneLabel(unit, Style::font(13), TextTone::secondary, parent), row, 2);
    return field;
}

}  // namespace

ImageResizerView::ImageResizerView(const ToolContext& context, QWidget* parent)
    : ImageToolScreen(context, images::ImageTool::imageResizer, parent)
{
    const ScrollingColumn scroll = makeScrollingColumn(this, 16);
    QWidget* content = scroll.content;
    QVBoxLayout* column = scroll.layout;
    column->setContentsMargins(20, 16, 20, 20);

    m_fileRow = new FileNameRow(QStringLiteral("photo"), QString::fromUtf8(spec().changeImageTitle), content);
    connect(m_fileRow, &FileNameRow::changeClicked, this, &ImageToolScreen::selectImage);
    column->addWidget(m_fileRow);

    FigureRow original = makeFigureRow(QStringLiteral("Original Size"), Style::font(13), Style::monospaceFont(13),
                                       TextTone::label, content);
    m_originalSize = original.value;
    column->addLayout(original.row);
    column->addWidget(new Divider(Qt::Horizontal, content));

    m_usePercentage = new ToggleSwitch(QStringLiteral("Use Percentage"), content);
    column->addWidget(m_usePercentage);

    m_percentRow = new QWidget(content);
    auto* percentGrid = new QGridLayout(m_percentRow);
    percentGrid->setContentsMargins(0, 0, 0, 0);
    percentGrid->setHorizontalSpacing(8);
    m_percent = addFieldRow(percentGrid, 0, QStringLiteral("Scale"), 80, QStringLiteral("%"), m_percentRow);
    m_percent->setPlaceholderText(QStringLiteral("100"));
    // Column 3 is empty and takes the spare width, keeping label, field and unit packed to the
    // left.
    percentGrid->setColumnStretch(3, 1);
    column->addWidget(m_percentRow);

    m_sizeRows = new QWidget(content);
    auto* sizeColumn = new QVBoxLayout(m_sizeRows);
    sizeColumn->setContentsMargins(0, 0, 0, 0);
    sizeColumn->setSpacing(10);
    auto* sizeGrid = new QGridLayout;
    sizeGrid->setContentsMargins(0, 0, 0, 0);
    sizeGrid->setHorizontalSpacing(8);
    sizeGrid->setVerticalSpacing(10);
    m_width = addFieldRow(sizeGrid, 0, QStringLiteral("Width"), 100, QStringLiteral("px"), m_sizeRows);
    m_height = addFieldRow(sizeGrid, 1, QStringLiteral("Height"), 100, QStringLiteral("px"), m_sizeRows);
    sizeGrid->setColumnStretch(3, 1);
    sizeColumn->addLayout(sizeGrid);
    m_maintainAspect = new ToggleSwitch(QStringLiteral("Maintain Aspect Ratio"), m_sizeRows);
    // Set from the model before the toggled handler is connected, so it does not write back into
    // the model.
    m_maintainAspect->setChecked(m_model.maintainAspectRatio());
    sizeColumn->addWidget(m_maintainAspect);
    column->addWidget(m_sizeRows);
    column->addWidget(new Divider(Qt::Horizontal, content));

    auto* resultRow = new QHBoxLayout;
    resultRow->setSpacing(8);
    resultRow->addWidget(new ToneLabel(QStringLiteral("Result"), Style::font(13), TextTone::label, content));
    resultRow->addStretch(1);
    m_resultSource = new ToneLabel(QString(), Style::monospaceFont(13), TextTone::secondary, content);
    // Spoken as "Original" on its own; the whole row is spoken through m_result's accessible name.
    m_resultSource->setAccessibleName(QStringLiteral("Original"));
    resultRow->addWidget(m_resultSource);
    resultRow->addWidget(new SymbolLabel(QStringLiteral("arrow.right"), 12, TextTone::secondary, content));
    m_result = new ToneLabel(QString(), Style::monospaceFont(13, QFont::Medium), TextTone::accent, content);
    resultRow->addWidget(m_result);
    column->addLayout(resultRow);
    m_limitNote = new ToneLabel(QString(), Style::font(11), TextTone::orange, content);
    m_limitNote->setWordWrap(true);
    m_limitNote->setAlignment(Qt::AlignRight);
    column->addWidget(m_limitNote);

    m_save = new ActionButton(QStringLiteral("Save Resized Image"), ActionButton::Kind::prominent, ActionButton::Size::large,
                              content);
    column->addWidget(m_save);
    column->addStretch(1);
    setContent(scroll.area);

    // An edit (typed, pasted or set by a screen reader): the lock writes the other side; every size
    // shown is worked out again from the texts. The tool's own writes already match the model and
    // run no lock.
    connect(m_width, &QLineEdit::textChanged, this, [this](const QString& text) {
        // This also stops the echo from the other field: when the height handler writes this
        // field, the text already equals newWidth(), so the handler returns.
        if (text == m_model.newWidth())
            return;
        m_model.widthEdited(text);
        // Writing the height fires the height handler, which returns at once because the text
        // already matches the model.
        m_height->setText(m_model.newHeight());
        refresh();
    });
    connect(m_height, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == m_model.newHeight())
            return;
        m_model.heightEdited(text);
        m_width->setText(m_model.newWidth());
        refresh();
    });
    connect(m_percent, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model.setPercentValue(text);
        // The model may rewrite the text, which is put back only when it differs. The nested
        // textChanged call then passes the model's own text to setPercentValue and stops once
        // field and model agree; refresh() runs in each call.
        if (m_percent->text() != m_model.percentValue())
            m_percent->setText(m_model.percentValue());
        refresh();
    });
    connect(m_usePercentage, &QAbstractButton::toggled, this, [this](bool on) {
        m_model.setUsePercentage(on);
        refresh();
    });
    connect(m_maintainAspect, &QAbstractButton::toggled, this, [this](bool on) {
        m_model.setMaintainAspectRatio(on);
        refresh();
    });
    connect(m_save, &QPushButton::clicked, this, &ImageResizerView::renderResized);
    // Runs before any image, so the save state comes from canSave with no image.
    refresh();
}

void ImageResizerView::imageLoaded()
{
    m_fileRow->setFileName(source().fileName);
    m_model.load(source().decoded.pointSize);
    // Written by the tool itself: no lock runs on them.
    m_width->setText(m_model.newWidth());
    m_height->setText(m_model.newHeight());
    // The percent field has no guard like the size fields, so this write runs its handler, which
    // hands the model its own text back.
    m_percent->setText(m_model.percentValue());
    refresh();
}

void ImageResizerView::refresh()
{
    const bool percentage = m_model.usePercentage();
    m_percentRow->setVisible(percentage);
    m_sizeRows->setVisible(!percentage);
    const QString original = m_model.originalSizeText();
    // The placeholders show the source size, so an emptied field still shows it.
    m_width->setPlaceholderText(QString::number(static_cast<qlonglong>(m_model.sourceWidth())));
    m_height->setPlaceholderText(QString::number(static_cast<qlonglong>(m_model.sourceHeight())));
    setFigure(m_originalSize, QStringLiteral("Original Size"), original);
    m_resultSource->setText(original);
    const QString target = m_model.targetSizeText();
    m_result->setText(target);
    // One spoken sentence for the whole row, "Result: A to B".
    m_result->setAccessibleName(QStringLiteral("Result: ") + original + QStringLiteral(" to ") + target);
    const QString note = m_model.limitNote();
    m_limitNote->setText(note);
    // The note line takes no space when the model gives no note.
    m_limitNote->setVisible(!note.isEmpty());
    m_save->setEnabled(m_model.canSave(hasImage()));
}

void ImageResizerView::renderResized()
{
    // Checked again here, before the target sizes are read.
    if (!m_model.canSave(hasImage()))
        return;
    // Dereferenced only after canSave has returned true.
    const std::int64_t width = *m_model.targetWidth();
    const std::int64_t height = *m_model.targetHeight();
    // The decoded image and the file name are copied into the job, so a file loaded meanwhile does
    // not change it.
    produceAndSave([picture = source().decoded.image, name = source().fileName, width, height](const LatestTask::CancelCheck& cancelled) {
        return images::renderResized(picture, name, width, height, cancelled);
    });
}
