/*
 * Builds the shared screen of the page tools on a stack of two states: the empty drop zone, then a
 * scrolling column holding the file row. Drops go through loadPdf, which tests the extension
 * first; panel choices go through selectPdf; both end in openPdf. openPdf reads the page count,
 * shows the column state, calls the fileLoaded hook, then clears any message. Only the path and
 * page count are kept: reopenSource opens the file again for each action, and saveDocument writes
 * a result through the save panel.
 */
#include "tools/pdf/screens/PageToolScreen.h"

#include "toolkit/ScreenLayout.h"
#include "toolkit/ToneLabel.h"
#include "tools/pdf/engine/PdfBackend.h"
#include "tools/pdf/engine/PdfFiles.h"
#include "tools/pdf/screens/PdfToolFrame.h"
#include "toolkit/ActionButton.h"
#include "toolkit/EmptyFileState.h"
#include "toolkit/FileBanner.h"
#include "toolkit/SaveFailedAlert.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

PageToolScreen::PageToolScreen(const ToolContext& context, const Look& look, QWidget* parent)
    : ToolScreen(context, parent)
{
    m_states = new QStackedWidget(body());
    bodyLayout()->addWidget(m_states, 1);
    EmptyFileState* zone = pdfui::makeEmptyState(m_states, look.symbol, look.prompt, QStringLiteral("Select PDF"),
                                                     QStringLiteral("or drop PDF here"), [this] { selectPdf(); });
    m_empty = zone;
    m_select = zone->chooseButton();
    m_states->addWidget(m_empty);

    const ScrollingColumn scroll = makeScrollingColumn(m_states, 20);
    scroll.layout->setContentsMargins(0, 4, 0, 20);
    m_content = scroll.area;
    m_column = scroll.layout;
    m_fileRow = new pdfui::FileRow(look.showsPageCount, [this] { selectPdf(); }, scroll.content);
    m_column->addWidget(m_fileRow);
    m_states->addWidget(m_content);

    // The error label is parented to the scroll content but not added to any layout here. Each
    // tool places it in column() where it wants it, and it stays hidden until setError is given a
    // message.
    m_errorLabel = pdfui::makeValueLabel(12, QFont::Normal, scroll.content);
    m_errorLabel->setContentsMargins(20, 0, 20, 0);
    m_errorLabel->setWordWrap(true);
    followTone(m_errorLabel, TextTone::red);
    m_errorLabel->hide();

    m_banner = new FileBanner(this);
    // Each dropped file reaches loadPdf in its own queued call. When several are dropped, the last
    // one that opens is the one left loaded.
    pdfui::acceptFileDrops(this, [this](const QString& path) { loadPdf(path); });
}

void PageToolScreen::selectPdf()
{
    // Single selection. choosePdfs calls back only with a non-empty list, so first() always has an
    // element.
    pdfui::choosePdfs(this, false, [this](const QStringList& paths) { openPdf(paths.first()); });
}

void PageToolScreen::loadPdf(const QString& path)
{
    if (!pdf::hasPdfExtension(path)) {
        pdfui::showUnsupportedFile(m_banner);
        return;
    }
    openPdf(path);
}

void PageToolScreen::openPdf(const QString& path)
{
    const std::shared_ptr<pdf::Document> document = pdf::Backend::shared().open(path);
    if (!document) {
        // A file loaded before stays loaded.
        setError(pdf::couldNotReadMessage());
        return;
    }
    m_sourcePath = path;
    m_pageCount = document->pageCount();
    m_fileRow->setFile(path, m_pageCount);
    // The column is shown, and fileLoaded lets the tool reset, before the old message is cleared;
    // an unreadable file returns above with the previous file and its state untouched.
    m_states->setCurrentWidget(m_content);
    fileLoaded();
    setError(std::nullopt);
}

void PageToolScreen::setError(std::optional<QString> error)
{
    m_error = std::move(error);
    // The text and accessible name are emptied as well as the label being hidden, so a screen
    // reader cannot hear a stale message.
    pdfui::setValueText(m_errorLabel, m_error.value_or(QString()));
    m_errorLabel->setVisible(m_error.has_value());
}

std::shared_ptr<pdf::Document> PageToolScreen::reopenSource() const
{
    // Before any file is loaded there is nothing to reopen; callers get null and return without a
    // message.
    if (m_sourcePath.isEmpty())
        return nullptr;
    return pdf::Backend::shared().open(m_sourcePath);
}

void PageToolScreen::saveDocument(std::shared_ptr<pdf::Document> document, const QString& suffix)
{
    // The document is moved into the callback and used only once a target is chosen. A null
    // document reaches the same alert as a failed write.
    pdfui::chooseSaveTarget(this, pdf::proposedName(m_sourcePath, suffix), QStringLiteral("PDF documents (*.pdf)"),
                            [this, document = std::move(document)](const QString& path) {
                                if (!document || !pdf::writeDocument(*document, path))
                                    openSaveFailedAlert(this);
                            });
}
