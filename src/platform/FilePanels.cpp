/*
 * Implements the dialog-based open and save panels and the suffix helpers that fakes can share. A
 * save request goes through defaultSuffixOf to set the dialog's own default suffix, then through
 * withDefaultSuffix again inside SavePanel when the user accepts. Each dialog is created on the
 * heap, is window-modal and frees itself when closed. Each dialog answers once, through the `done`
 * callback connected to its finished signal.
 */
#include "platform/FilePanels.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

QString FilePanels::downloadsDirectory()
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // QStandardPaths gives an empty string when it knows no download location, so home is used
    // then.
    return downloads.isEmpty() ? QDir::homePath() : downloads;
}

QString FilePanels::defaultSuffixOf(const SaveRequest& request)
{
    // A suffix set on the request wins. With no filters there is nothing to derive, so the
    // request's empty suffix is returned.
    if (!request.defaultSuffix.isEmpty() || request.nameFilters.isEmpty())
        return request.defaultSuffix;
    // "PNG Image (*.png)", "JPEG image (*.jpg *.jpeg)": the letters after the first "*.".
    const QString& filter = request.nameFilters.first();
    const qsizetype start = filter.indexOf(QStringLiteral("*."));
    // A filter such as "All files (*)" has no "*." and so gives no suffix.
    if (start < 0)
        return {};
    // The scan stops at the first character that is not a letter or digit. For "JPEG image (*.jpg
    // *.jpeg)", end stops at the space after "jpg", and mid returns "jpg".
    qsizetype end = start + 2;
    while (end < filter.size() && filter[end].isLetterOrNumber())
        ++end;
    return filter.mid(start + 2, end - start - 2);
}

QString FilePanels::withDefaultSuffix(const QString& path, const SaveRequest& request)
{
    const QString suffix = defaultSuffixOf(request);
    // An empty path means the user cancelled. With no suffix known, there is nothing to add.
    if (path.isEmpty() || suffix.isEmpty())
        return path;
    const QString typed = QFileInfo(path).suffix();
    // Example, with writable {"png"} and default "png": "logo.PNG" stays as it is (the check
    // ignores case), "logo.gif" becomes "logo.gif.png", and "logo" becomes "logo.png".
    if (!typed.isEmpty()
        && (request.writableSuffixes.isEmpty() || request.writableSuffixes.contains(typed, Qt::CaseInsensitive)))
        return path;
    return path + QLatin1Char('.') + suffix;
}

namespace {

// Qt's save dialog adds the default extension only to a bare name; a name with an extension the caller
// cannot write gets it here, before the dialog's own accept asks about replacing that very file.
class SavePanel final : public QFileDialog {
public:
    SavePanel(QWidget* parent, const FilePanels::SaveRequest& request, const QString& directory)
        : QFileDialog(parent, request.title, directory), m_request(request)
    {
    }

    void accept() override
    {
        // Only a single selected file is renamed. Selecting the new name before the base accept
        // runs makes the replace question name the file that will really be written.
        const QStringList files = selectedFiles();
        if (files.size() == 1) {
            const QString written = FilePanels::withDefaultSuffix(files.first(), m_request);
            if (written != files.first())
                selectFile(written);
        }
        QFileDialog::accept();
    }

private:
    // Held by value, so the request stays valid while the dialog is open, whatever becomes of the
    // caller's object.
    FilePanels::SaveRequest m_request;
};

void setUp(QFileDialog* dialog, const QStringList& filters)
{
    // The dialog frees itself when closed, so no caller keeps a pointer to it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    // With no filters the dialog keeps its own default filter.
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
}

}  // namespace

void DialogFilePanels::chooseFilesToOpen(QWidget* parent, const OpenRequest& request,
                                         std::function<void(const QStringList&)> done)
{
    auto* dialog = new QFileDialog(parent, request.title, request.directory.isEmpty() ? QDir::homePath() : request.directory);
    setUp(dialog, request.nameFilters);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // The dialog is the connection's context, so the lambda is dropped with it. Any result other
    // than Accepted gives an empty list.
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
        done(result == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
    });
    // open() shows the dialog window-modal and returns at once, without a nested event loop.
    dialog->open();
}

void DialogFilePanels::chooseSaveFile(QWidget* parent, const SaveRequest& request, std::function<void(const QString&)> done)
{
    const QString directory = request.directory.isEmpty() ? downloadsDirectory() : request.directory;
    auto* dialog = new SavePanel(parent, request, directory);
    setUp(dialog, request.nameFilters);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setDefaultSuffix(defaultSuffixOf(request));
    // Preselects the suggested name in the chosen directory.
    dialog->selectFile(request.suggestedName);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
        const QStringList files = dialog->selectedFiles();
        // Even on accept, an empty selection is handed back as an empty path.
        done(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
    });
    dialog->open();
}
