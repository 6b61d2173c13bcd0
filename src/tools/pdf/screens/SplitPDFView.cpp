/*
 * Lays out the Split tool beneath the inherited file row: the total page count, a page-range
 * field, and Extract & Save. Loading a file fills the total and empties the field through the
 * fileLoaded hook, and the field's textChanged handler then disables the button. Extract & Save
 * reopens the source, parses the ranges against its current page count, and saves a document of
 * those pages through the base class's save path.
 */
#include "tools/pdf/screens/SplitPDFView.h"

#include "theme/Style.h"
#include "toolkit/Divider.h"
#include "toolkit/ToneLabel.h"
#include "tools/pdf/engine/PageList.h"
#include "tools/pdf/engine/PdfBackend.h"
#include "tools/pdf/engine/PdfFiles.h"
#include "tools/pdf/screens/PdfToolFrame.h"
#include "toolkit/ActionButton.h"
#include "toolkit/EmptyFileState.h"
#include "toolkit/FileBanner.h"
#include "toolkit/SaveFailedAlert.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SplitPDFView::SplitPDFView(const ToolContext& context, QWidget* parent)
    : PageToolScreen(context, {QStringLiteral("scissors"), QStringLiteral("Select a PDF to split"), false}, parent)
{
    QWidget* content = fileRow()->parentWidget();

    auto* total = new QHBoxLayout;
    total->setContentsMargins(20, 0, 20, 0);
    total->addWidget(new ToneLabel(QStringLiteral("Total Pages"), 12, QFont::Normal, TextTone::secondary, content));
    total->addStretch(1);
    // Built as a value label so its accessible name follows its text, then switched to a monospace
    // font of the same size and weight.
    m_total = pdfui::makeValueLabel(13, QFont::DemiBold, content);
    m_total->setFont(Style::monospaceFont(13, QFont::DemiBold));
    total->addWidget(m_total);
    column()->addLayout(total);
    column()->addWidget(new Divider(Qt::Horizontal, content));

    auto* ranges = new QVBoxLayout;
    ranges->setContentsMargins(20, 0, 20, 0);
    ranges->setSpacing(8);
    ranges->addWidget(new ToneLabel(QStringLiteral("Page Ranges"), 13, QFont::Medium, TextTone::label, content));
    ranges->addWidget(new ToneLabel(QStringLiteral("e.g. 1-3, 5, 7-10"), 11, QFont::Normal, TextTone::secondary, content));
    m_range = new QLineEdit(content);
    m_range->setPlaceholderText(QStringLiteral("Enter page ranges..."));
    m_range->setFont(Style::monospaceFont(13));
    m_range->setAccessibleName(QStringLiteral("Page Ranges"));
    ranges->addWidget(m_range);
    column()->addLayout(ranges);
    column()->addWidget(errorLabel());
    column()->addWidget(new Divider(Qt::Horizontal, content));

    m_extract = new ActionButton(QStringLiteral("Extract & Save"), ActionButton::Kind::prominent, ActionButton::Size::large, content);
    auto* action = new QHBoxLayout;
    action->setContentsMargins(20, 0, 20, 0);
    action->addWidget(m_extract);
    column()->addLayout(action);
    column()->addStretch(1);

    connect(m_extract, &QPushButton::clicked, this, [this] { extractAndSave(); });
    // Typing neither reads the list nor clears a message; it only decides whether there is anything to press.
    connect(m_range, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_extract->setEnabled(!pdf::isBlankPageList(text)); });
    // The field starts empty, so the button starts disabled to match.
    m_extract->setEnabled(false);
}

void SplitPDFView::fileLoaded()
{
    pdfui::setValueText(m_total, QString::number(pageCount()));
    // Set after setValueText, replacing the bare number with a labelled one, e.g. "Total Pages:
    // 12" for 12 pages.
    m_total->setAccessibleName(QStringLiteral("Total Pages: ") + QString::number(pageCount()));
    // Clearing a field that had text emits textChanged, which disables the button again.
    m_range->clear();
}

void SplitPDFView::extractAndSave()
{
    const std::shared_ptr<pdf::Document> source = reopenSource();
    // Returns without a message when nothing is loaded or the file no longer opens.
    if (!source)
        return;
    // The list is checked against the document as it is now, not as it was when loaded.
    const pdf::PageListResult pages = pdf::parsePageRanges(m_range->text(), source->pageCount());
    if (!pages.pages) {
        // An empty message from the parser falls back to a generic one, so a failure is never
        // shown as a blank line.
        setError(pages.message.isEmpty() ? QStringLiteral("Invalid page range.") : pages.message);
        return;
    }
    setError(std::nullopt);
    // If documentOfPages returns null, the save panel still opens, and choosing a target then
    // shows the save-failed alert.
    saveDocument(pdf::documentOfPages(pdf::Backend::shared(), source, *pages.pages), QStringLiteral("_pages.pdf"));
}
