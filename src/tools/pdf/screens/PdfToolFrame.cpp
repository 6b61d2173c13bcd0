/*
 * Supplies the pieces the PDF screens share: a drop filter that hands every local file of a drop
 * to a callback, the file row, the empty state, plain-text value labels whose accessible name
 * follows their text, and wrappers round the open and save panels. The drop filter is a child of
 * the screen it watches, so it lives and dies with that screen. The panel wrappers call back only
 * with a non-empty result, so callers never handle a cancelled or empty choice.
 */
#include "tools/pdf/screens/PdfToolFrame.h"

#include "platform/FilePanels.h"
#include "theme/Style.h"
#include "toolkit/EmptyFileState.h"
#include "toolkit/FileBanner.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolServices.h"
#include "tools/pdf/engine/PdfFiles.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace pdfui {

namespace {

// Installed on the screen itself, and parented to it so Qt deletes it with the screen.
class DropFilter final : public QObject {
public:
    DropFilter(QWidget* screen, std::function<void(const QString&)> handle)
        : QObject(screen), m_screen(screen), m_handle(std::move(handle))
    {
        screen->setAcceptDrops(true);
        screen->installEventFilter(this);
    }

    // Enter and move events are consumed whatever they carry, but only a drag carrying URLs is
    // accepted; any other drag is refused.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->mimeData()->hasUrls())
                drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // URLs that are not local files are skipped. A drop made only of such URLs is still
            // accepted and does nothing.
            for (const QUrl& url : drop->mimeData()->urls()) {
                if (!url.isLocalFile())
                    continue;
                // One queued call per file keeps them in order and lets each finish before the next.
                QTimer::singleShot(0, m_screen, [handle = m_handle, path = url.toLocalFile()] { handle(path); });
            }
            drop->acceptProposedAction();
            return true;
        }
        default:
            return false;
        }
    }

private:
    QWidget* m_screen;
    std::function<void(const QString&)> m_handle;
};

}  // namespace

void acceptFileDrops(QWidget* screen, std::function<void(const QString& path)> handle)
{
    // The filter is not kept anywhere; ownership through the screen's children is what deletes it.
    new DropFilter(screen, std::move(handle));
}

void showUnsupportedFile(FileBanner* banner) { banner->showMessage(pdf::unsupportedFileMessage(), bannerLifetimeMs); }

// The page-count label is built either way and only hidden when not wanted, so setFile can always
// fill it. The change callback is moved into the click handler.
FileRow::FileRow(bool showsPageCount, std::function<void()> change, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 12, 20, 12);
    row->setSpacing(8);
    row->addWidget(new SymbolLabel(QStringLiteral("doc.fill"), 14, TextTone::secondary, this));
    m_name = makeValueLabel(13, QFont::Medium, this);
    row->addWidget(m_name);
    m_count = makeValueLabel(12, QFont::Normal, this);
    followTone(m_count, TextTone::secondary);
    m_count->setVisible(showsPageCount);
    row->addWidget(m_count);
    row->addStretch(1);
    m_change = new PlainTextButton(QStringLiteral("Change PDF"), QString(), this);
    m_change->setTone(TextTone::accent);
    m_change->setAccessibleName(QStringLiteral("Change PDF"));
    connect(m_change, &QPushButton::clicked, this, [change = std::move(change)] { change(); });
    row->addWidget(m_change);
}

void FileRow::setFile(const QString& path, qint64 pageCount)
{
    // Only the file name is shown, not its folder.
    setValueText(m_name, QFileInfo(path).fileName());
    setValueText(m_count, pdf::pageCountText(pageCount));
}

EmptyFileState* makeEmptyState(QWidget* parent, const QString& symbol, const QString& prompt, const QString& buttonTitle,
                               const QString& hint, std::function<void()> action)
{
    auto* empty = new EmptyFileState({symbol, TextTone::secondary, prompt, buttonTitle, true, hint}, parent);
    // The connection's context is the empty state, so the action stops being called once that
    // widget is gone.
    QObject::connect(empty, &EmptyFileState::chooseClicked, empty, [action = std::move(action)] { action(); });
    return empty;
}

QLabel* makeValueLabel(int pixelSize, QFont::Weight weight, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // File names and messages are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(Style::font(pixelSize, weight));
    return label;
}

void setValueText(QLabel* label, const QString& text)
{
    // An empty text empties the accessible name too.
    label->setText(text);
    label->setAccessibleName(text);
}

void choosePdfs(QWidget* screen, bool several, std::function<void(const QStringList& paths)> done)
{
    FilePanels::OpenRequest request;
    // Both cases of the extension are listed so upper-case names are offered by a panel that
    // matches case exactly.
    request.nameFilters = {QStringLiteral("PDF documents (*.pdf *.PDF)")};
    request.multiple = several;
    ToolServices::of(screen).files().chooseFilesToOpen(screen, request, [done = std::move(done)](const QStringList& paths) {
        // An empty list is dropped here, so done never sees zero paths.
        if (!paths.isEmpty())
            done(paths);
    });
}

void chooseSaveTarget(QWidget* screen, const QString& proposedName, const QString& filter,
                      std::function<void(const QString& path)> done)
{
    FilePanels::SaveRequest request;
    // Always opens in Downloads, not in the source's folder.
    request.directory = FilePanels::downloadsDirectory();
    request.suggestedName = proposedName;
    request.nameFilters = {filter};
    ToolServices::of(screen).files().chooseSaveFile(screen, request, [done = std::move(done)](const QString& path) {
        // An empty path is dropped, so done always gets a target.
        if (!path.isEmpty())
            done(path);
    });
}

}  // namespace pdfui
