#pragma once

#include "toolkit/EmptyFileState.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class FileBanner;
class QMessageBox;
class QStackedLayout;

// The frame of a tool that works on one file: the empty state that invites the user to choose or drop
// a file, then, from the first file on, the tool's own content; while a file is being opened, a
// spinner in place of either, so the previous file and its actions are not offered meanwhile. The whole screen takes drops of files
// (the first one counts), carries the banner that says why a file was refused and the "Save Failed"
// alert, and runs the open and save dialogs through the screen's services.
class FileDropFrame : public QWidget {
    Q_OBJECT
public:
    // `screen` is the widget that takes drops and over which the banner floats: the whole tool screen.
    FileDropFrame(const EmptyFileState::Look& empty, QWidget* screen, QWidget* parent = nullptr);

    // The page shown once a file is open.
    void setContent(QWidget* content);
    void showContent();
    bool showsContent() const;
    void showEmptyState();
    // The spinner, shown at once in place of whatever showed, until showContent() or showEmptyState().
    void showLoading();
    bool showsLoading() const;
    EmptyFileState* emptyState() const { return m_empty; }
    FileBanner* banner() const { return m_banner; }
    QMessageBox* alert() const;

    // The open dialog for one file of the given types; `chosen` gets its path, and is not called when
    // the user cancels or the frame is gone.
    void chooseFile(const QStringList& nameFilters, std::function<void(const QString&)> chosen);
    // The save dialog in Downloads proposing `suggestedName`; the same rules for `chosen`.
    void chooseSaveTarget(const QString& suggestedName, const QStringList& nameFilters,
                          std::function<void(const QString&)> chosen);
    void showBanner(const QString& message, int lifetimeMs);
    void showSaveFailed();

signals:
    // The empty state's button.
    void chooseRequested();
    // The first local file of a drop, handed over after the drop has been answered.
    void fileDropped(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_screen;
    QStackedLayout* m_pages = nullptr;
    EmptyFileState* m_empty = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_content = nullptr;
    FileBanner* m_banner = nullptr;
    QPointer<QMessageBox> m_alert;
};
