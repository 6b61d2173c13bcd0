/*
 * Stacks three pages: the empty state, a spinner page and the content page set later, and switches
 * between them on request. It filters the screen's drag and drop events, accepting drags that
 * carry URLs and emitting fileDropped for the first local file of a drop. Open and save dialogs go
 * through ToolServices, and their answers are dropped if the frame is destroyed first. It also
 * owns the banner over the screen and keeps at most one save-failed alert open.
 */
#include "toolkit/FileDropFrame.h"

#include "platform/FilePanels.h"
#include "toolkit/ActivitySpinner.h"
#include "toolkit/FileBanner.h"
#include "toolkit/SaveFailedAlert.h"
#include "toolkit/ToolServices.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>

FileDropFrame::FileDropFrame(const EmptyFileState::Look& empty, QWidget* screen, QWidget* parent)
    : QWidget(parent), m_screen(screen)
{
    m_pages = new QStackedLayout(this);
    m_pages->setContentsMargins(0, 0, 0, 0);
    m_empty = new EmptyFileState(empty, this);
    connect(m_empty, &EmptyFileState::chooseClicked, this, &FileDropFrame::chooseRequested);
    m_pages->addWidget(m_empty);
    m_loading = new QWidget(this);
    auto* loadingColumn = new QVBoxLayout(m_loading);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(new ActivitySpinner(24, m_loading), 0, Qt::AlignHCenter);
    loadingColumn->addStretch(1);
    m_pages->addWidget(m_loading);
    // Parented to the screen rather than this frame, so it floats over the whole screen.
    m_banner = new FileBanner(screen);
    screen->setAcceptDrops(true);
    screen->installEventFilter(this);
}

void FileDropFrame::setContent(QWidget* content)
{
    m_content = content;
    // Each call adds another page; showContent() then shows the latest one passed. Before the
    // first call, showContent() changes nothing.
    m_pages->addWidget(content);
}

void FileDropFrame::showContent()
{
    if (m_content)
        m_pages->setCurrentWidget(m_content);
}

bool FileDropFrame::showsContent() const { return m_content && m_pages->currentWidget() == m_content; }

void FileDropFrame::showEmptyState() { m_pages->setCurrentWidget(m_empty); }

void FileDropFrame::showLoading() { m_pages->setCurrentWidget(m_loading); }

bool FileDropFrame::showsLoading() const { return m_pages->currentWidget() == m_loading; }

void FileDropFrame::chooseFile(const QStringList& nameFilters, std::function<void(const QString&)> chosen)
{
    FilePanels::OpenRequest request;
    request.nameFilters = nameFilters;
    request.multiple = false;
    ToolServices::of(this).files().chooseFilesToOpen(
        m_screen, request, [self = QPointer<FileDropFrame>(this), chosen = std::move(chosen)](const QStringList& paths) {
            if (self && !paths.isEmpty() && !paths.first().isEmpty())
                chosen(paths.first());
        });
}

void FileDropFrame::chooseSaveTarget(const QString& suggestedName, const QStringList& nameFilters,
                                     std::function<void(const QString&)> chosen)
{
    FilePanels::SaveRequest request;
    request.directory = FilePanels::downloadsDirectory();
    request.suggestedName = suggestedName;
    request.nameFilters = nameFilters;
    ToolServices::of(this).files().chooseSaveFile(
        m_screen, request, [self = QPointer<FileDropFrame>(this), chosen = std::move(chosen)](const QString& path) {
            if (self && !path.isEmpty())
                chosen(path);
        });
}

void FileDropFrame::showBanner(const QString& message, int lifetimeMs) { m_banner->showMessage(message, lifetimeMs); }

void FileDropFrame::showSaveFailed()
{
    // A second failure while the alert is still open does not stack another; the QPointer turns
    // null once the alert is deleted.
    if (m_alert && m_alert->isVisible())
        return;
    m_alert = openSaveFailedAlert(m_screen);
}

bool FileDropFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_screen)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Files only; nothing is highlighted while they hover.
        auto* drag = static_cast<QDropEvent*>(event);
        // DragMove is answered as well as DragEnter so the drop stays allowed while the pointer
        // moves. Returning true keeps the screen's own handlers out of it.
        if (drag->mimeData() && drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QList<QUrl> urls = drop->mimeData() ? drop->mimeData()->urls() : QList<QUrl>();
        if (urls.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // Only the first file counts; one that is not a local file brings nothing to open.
        const QUrl first = urls.first();
        if (first.isLocalFile()) {
            // Queued, so slots run after the drop event has returned; the call is discarded if the
            // frame is destroyed first.
            QMetaObject::invokeMethod(
                this, [this, path = first.toLocalFile()] { emit fileDropped(path); }, Qt::QueuedConnection);
        }
        return true;
    }
    default: return QWidget::eventFilter(watched, event);
    }
}

QMessageBox* FileDropFrame::alert() const { return m_alert; }
