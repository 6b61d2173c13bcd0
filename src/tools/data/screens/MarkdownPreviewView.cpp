/*
 * Builds the Markdown screen. It places an editor pane with a titled preview column beside it in
 * the same row, and the column holds a MarkdownBlockList. An edit that changes the text updates
 * the clear button and starts a deferred computation. That computation prepares the block document
 * and, once it finishes, hands it to the preview.
 */
#include "tools/data/screens/MarkdownPreviewView.h"

#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToneLabel.h"
#include "tools/data/screens/MarkdownBlockList.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

MarkdownPreviewView::MarkdownPreviewView(const ToolContext& context, QWidget* parent)
    : ToolScreen(context, parent)
{
    // The lambda reads m_input only when clicked, so it may be made before m_input is assigned
    // below.
    m_clear = addClearButton([this] { m_input->setText(QString()); });
    // Starts inactive because the editor starts empty; textEdited turns it on whenever a changed
    // text is non-empty.
    m_clear->setActive(false);

    const EditorPane pane = addEditorPane(this, QStringLiteral("Enter Markdown…"));
    m_input = pane.input;

    auto* previewPane = new QWidget(body());
    auto* column = new QVBoxLayout(previewPane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* labelRow = new QHBoxLayout;
    labelRow->setContentsMargins(14, 8, 14, 8);
    labelRow->addWidget(new ToneLabel(QStringLiteral("Preview"), 11, QFont::Normal, TextTone::secondary, previewPane));
    labelRow->addStretch(1);
    column->addLayout(labelRow);
    column->addWidget(new Divider(Qt::Horizontal, previewPane));
    m_preview = new MarkdownBlockList(previewPane);
    // Stretch 1 gives the preview all the height left below the label row and the divider.
    column->addWidget(m_preview, 1);
    pane.row->addWidget(previewPane, 1);

    connect(m_input, &TextInputPanel::textChanged, this, &MarkdownPreviewView::textEdited);
}

void MarkdownPreviewView::textEdited(const TextBuffer& buffer)
{
    const QString text = buffer.toString();
    if (text == m_text)
        return;
    m_text = text;
    m_clear->setActive(!text.isEmpty());
    // The job captures its own copy of text, so later edits cannot change the string being
    // prepared.
    m_computation.run(
        text.size(), [text] { return MarkdownBlockList::prepare(text); },
        [this](MarkdownBlockList::Document document) { m_preview->setDocument(std::move(document)); });
}
