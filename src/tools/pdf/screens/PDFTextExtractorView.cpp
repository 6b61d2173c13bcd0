/*
 * Reads the text of one PDF on a program-wide single-thread worker and shows it, with copying and
 * export as .txt or .docx. The stack has three pages: the drop zone, a working page with the file
 * row and a busy bar, and the result page. refresh chooses among them from m_sourcePath and
 * m_isExtracting. startExtraction records the path as the awaited one and queues the reading. The
 * result is posted back to the UI thread into applyResult, which keeps it only if its path is
 * still the awaited one.
 */
#include "tools/pdf/screens/PDFTextExtractorView.h"

#include "common/AtomicSave.h"
#include "platform/Pasteboard.h"
#include "theme/Style.h"
#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/TextView.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/ToolServices.h"
#include "tools/pdf/engine/DocxPackage.h"
#include "tools/pdf/engine/PdfBackend.h"
#include "tools/pdf/engine/PdfFiles.h"
#include "tools/pdf/engine/PdfText.h"
#include "tools/pdf/screens/PdfToolFrame.h"
#include "toolkit/ActionButton.h"
#include "toolkit/EmptyFileState.h"
#include "toolkit/FileBanner.h"
#include "toolkit/SaveFailedAlert.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QThreadPool>
#include <QVBoxLayout>

namespace {

// Both export buttons are built alike and differ only in title, symbol and kind.
ActionButton* makeExportButton(const QString& title, const QString& symbol, ActionButton::Kind kind, QWidget* parent)
{
    auto* button = new ActionButton(title, kind, ActionButton::Size::regular, parent);
    button->setSymbol(symbol);
    return button;
}

// One worker for the whole program, made on first use: documents are read one after another, and an
// outdated reading runs to its end while its result is dropped.
QThreadPool& extractionQueue()
{
    // The static pool is made once and never freed. One thread runs the readings in the order they
    // were asked, and an expiry timeout of -1 keeps that thread from ending while idle.
    static QThreadPool* queue = [] {
        auto* pool = new QThreadPool;
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
        return pool;
    }();
    return *queue;
}

}  // namespace

PDFTextExtractorView::PDFTextExtractorView(const ToolContext& context, QWidget* parent)
    : ToolScreen(context, parent)
{
    // refresh shows Copy All only while there is extracted text.
    m_copyAll = new PlainTextButton(QStringLiteral("Copy All"), QString(), this);
    m_copyAll->setTone(TextTone::accent);
    m_copyAll->setAccessibleName(QStringLiteral("Copy All"));
    // Copies without a "copied" state: the button keeps its label.
    connect(m_copyAll, &QPushButton::clicked, this, [this] { ToolServices::of(this).clipboard().setString(m_extractedText); });
    header()->setTrailingWidget(m_copyAll);

    m_states = new QStackedWidget(body());
    bodyLayout()->addWidget(m_states, 1);

    EmptyFileState* zone = pdfui::makeEmptyState(
        m_states, QStringLiteral("doc.text.magnifyingglass"), QStringLiteral("Select a PDF to extract text"),
        QStringLiteral("Select PDF"), QStringLiteral("or drop PDF here"), [this] { selectPdf(); });
    m_empty = zone;
    m_select = zone->chooseButton();
    m_states->addWidget(m_empty);

    m_working = new QWidget(m_states);
    auto* working = new QVBoxLayout(m_working);
    working->setContentsMargins(0, 0, 0, 0);
    working->setSpacing(0);
    // The working page and the result page each have their own file row, and refresh sets both to
    // the same file, so the name stays put as the pages switch. Choosing from either row starts a
    // new reading.
    m_workingRow = new pdfui::FileRow(true, [this] { selectPdf(); }, m_working);
    working->addWidget(m_workingRow);
    working->addWidget(new Divider(Qt::Horizontal, m_working));
    working->addStretch(1);
    m_progress = new QWidget(m_working);
    auto* progress = new QVBoxLayout(m_progress);
    auto* bar = new QProgressBar(m_progress);
    // A range of 0 to 0 makes the bar a busy indicator with no value.
    bar->setRange(0, 0);
    bar->setFixedWidth(160);
    bar->setAccessibleName(QStringLiteral("Extracting text…"));
    progress->addWidget(bar, 0, Qt::AlignHCenter);
    progress->addWidget(new ToneLabel(QStringLiteral("Extracting text…"), 13, QFont::Normal, TextTone::secondary, m_progress),
                        0, Qt::AlignHCenter);
    working->addWidget(m_progress);
    working->addStretch(1);
    m_states->addWidget(m_working);

    m_result = new QWidget(m_states);
    auto* result = new QVBoxLayout(m_result);
    result->setContentsMargins(0, 0, 0, 0);
    result->setSpacing(0);
    m_fileRow = new pdfui::FileRow(true, [this] { selectPdf(); }, m_result);
    result->addWidget(m_fileRow);
    result->addWidget(new Divider(Qt::Horizontal, m_result));
    m_text = new TextOutputPanel(QStringLiteral("Extracted text"), m_result);
    // The header's own "Copy All" stands in the screen's header instead, and the file row's divider
    // stands in for the panel's.
    m_text->copyButton()->parentWidget()->hide();
    // Only a divider that is a direct child of the panel is hidden. If there is none, nothing
    // happens.
    if (auto* panelDivider = m_text->findChild<Divider*>(QString(), Qt::FindDirectChildrenOnly))
        panelDivider->hide();
    // The extracted text keeps the columns it had on the page: monospaced, inset 20 on every side.
    m_text->outputView()->setFont(Style::monospaceFont(13));
    m_text->outputView()->setDocumentMargin(20);
    result->addWidget(m_text, 1);
    // The label's own margins give way to its style, so the 20-point inset is a holder's.
    auto* noTextArea = new QWidget(m_result);
    auto* noTextColumn = new QVBoxLayout(noTextArea);
    noTextColumn->setContentsMargins(20, 20, 20, 20);
    m_noText = new ToneLabel(QStringLiteral("No text found in this PDF."), Style::monospaceFont(13), TextTone::secondary, noTextArea);
    m_noText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_noText->setAccessibleName(QStringLiteral("No text found in this PDF."));
    noTextColumn->addWidget(m_noText, 1);
    // The text panel and this holder share the space, and refresh shows exactly one of them.
    result->addWidget(noTextArea, 1);
    result->addWidget(new Divider(Qt::Horizontal, m_result));
    auto* exports = new QHBoxLayout;
    exports->setContentsMargins(20, 12, 20, 12);
    exports->setSpacing(12);
    m_exportText = makeExportButton(QStringLiteral("Export .txt"), QStringLiteral("doc.text"), ActionButton::Kind::prominent, m_result);
    m_exportDocx = makeExportButton(QStringLiteral("Export .docx"), QStringLiteral("doc.richtext"), ActionButton::Kind::bordered, m_result);
    connect(m_exportText, &QPushButton::clicked, this, [this] { exportText(); });
    connect(m_exportDocx, &QPushButton::clicked, this, [this] { exportDocx(); });
    exports->addWidget(m_exportText);
    exports->addWidget(m_exportDocx);
    exports->addStretch(1);
    result->addLayout(exports);
    m_states->addWidget(m_result);

    m_banner = new FileBanner(this);
    pdfui::acceptFileDrops(this, [this](const QString& path) { handleFile(path); });
    refresh();
}

QWidget* PDFTextExtractorView::currentState() const { return m_states->currentWidget(); }

void PDFTextExtractorView::selectPdf()
{
    // The chooser is asked for a single file, and only the first path is used.
    pdfui::choosePdfs(this, false, [this](const QStringList& paths) { startExtraction(paths.first()); });
}

void PDFTextExtractorView::handleFile(const QString& path)
{
    if (!pdf::hasPdfExtension(path)) {
        pdfui::showUnsupportedFile(m_banner);
        return;
    }
    startExtraction(path);
}

void PDFTextExtractorView::startExtraction(const QString& path)
{
    // m_sourcePath drives the rows and the export names, while m_extractingPath marks the reading
    // whose result is awaited. The previous text and page count stay until the new result comes,
    // so Copy All can still copy the earlier text meanwhile.
    m_sourcePath = path;
    m_isExtracting = true;
    m_extractingPath = path;
    refresh();
    // The pointer turns null if the view is destroyed, and the worker holds nothing else of the
    // view.
    QPointer<PDFTextExtractorView> view(this);
    extractionQueue().start([view, path] {
        const std::optional<pdf::PageTexts> texts = pdf::Backend::shared().readText(path);
        // An unreadable file gives a count of 0 and empty text, so the result page shows "No text
        // found in this PDF.".
        const qint64 count = texts ? texts->pageCount : 0;
        QString text = texts ? pdf::joinPageTexts(texts->pages) : QString();
        // Back on the UI thread; a screen closed meanwhile gets nothing.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [view, path, count, text = std::move(text)] {
                if (view)
                    view->applyResult(path, count, text);
            },
            Qt::QueuedConnection);
    });
}

void PDFTextExtractorView::applyResult(const QString& path, qint64 pageCount, const QString& text)
{
    // Only the newest file's reading counts; an older one that finishes late is dropped.
    if (path != m_extractingPath)
        return;
    // m_pageCount is 0 after a failed reading, and the file rows are given that count.
    m_pageCount = pageCount;
    m_extractedText = text;
    m_isExtracting = false;
    refresh();
}

void PDFTextExtractorView::exportText()
{
    // "Report.pdf" proposes "Report.txt". The text is copied when the panel opens, so a reading
    // that lands meanwhile does not change what is written, and it is written as UTF-8.
    pdfui::chooseSaveTarget(this, pdf::proposedName(m_sourcePath, u".txt"), QStringLiteral("Plain text (*.txt)"),
                            [this, text = m_extractedText](const QString& path) {
                                if (!saveFileAtomically(path, text.toUtf8()))
                                    openSaveFailedAlert(this);
                            });
}

void PDFTextExtractorView::exportDocx()
{
    pdfui::chooseSaveTarget(this, pdf::proposedName(m_sourcePath, u".docx"), QStringLiteral("Word document (*.docx)"),
                            [this, text = m_extractedText](const QString& path) {
                                // The package is built only after a path is chosen. A failure to
                                // build it is reported like a failed write.
                                const std::optional<QByteArray> package = pdf::docxPackage(text);
                                if (!package || !saveFileAtomically(path, *package))
                                    openSaveFailedAlert(this);
                            });
}

void PDFTextExtractorView::refresh()
{
    const bool hasText = !m_extractedText.isEmpty();
    m_copyAll->setVisible(hasText);
    // Before any file has been chosen, only the drop zone shows, and the rows and result page are
    // left alone.
    if (m_sourcePath.isEmpty()) {
        m_states->setCurrentWidget(m_empty);
        return;
    }
    // While a file is read, its row already shows its name with the count of the last reading.
    m_fileRow->setFile(m_sourcePath, m_pageCount);
    m_workingRow->setFile(m_sourcePath, m_pageCount);
    m_states->setCurrentWidget(m_isExtracting ? m_working : m_result);
    // While a reading runs, the result page keeps its old contents because it is out of sight.
    if (!m_isExtracting) {
        m_text->setOutput(m_extractedText);
        m_text->setVisible(hasText);
        m_noText->parentWidget()->setVisible(!hasText);
        // Both exports are disabled without text, so an empty file is never written.
        m_exportText->setEnabled(hasText);
        m_exportDocx->setEnabled(hasText);
    }
}
