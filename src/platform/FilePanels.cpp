#include "platform/FilePanels.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

QString FilePanels::downloadsDirectory()
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return downloads.isEmpty() ? QDir::homePath() : downloads;
}

QString FilePanels::defaultSuffixOf(const SaveRequest& request)
{
    if (!request.defaultSuffix.isEmpty() || request.nameFilters.isEmpty())
        return request.defaultSuffix;
    // "PNG Image (*.png)", "JPEG image (*.jpg *.jpeg)": the letters after the first "*.".
    const QString& filter = request.nameFilters.first();
    const qsizetype start = filter.indexOf(QStringLiteral("*."));
    if (start < 0)
        return {};
    qsizetype end = start + 2;
    while (end < filter.size() && filter[end].isLetterOrNumber())
        ++end;
    return filter.mid(start + 2, end - start - 2);
}

QString FilePanels::withDefaultSuffix(const QString& path, const SaveRequest& request)
{
    const QString suffix = defaultSuffixOf(request);
    if (path.isEmpty() || suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

namespace {

QFileDialog* makeDialog(QWidget* parent, const QString& title, const QString& directory, const QStringList& filters)
{
    auto* dialog = new QFileDialog(parent, title, directory);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    return dialog;
}

}  // namespace

void DialogFilePanels::chooseFilesToOpen(QWidget* parent, const OpenRequest& request,
                                         std::function<void(const QStringList&)> done)
{
    QFileDialog* dialog = makeDialog(parent, request.title,
                                     request.directory.isEmpty() ? QDir::homePath() : request.directory,
                                     request.nameFilters);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
        done(result == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
    });
    dialog->open();
}

void DialogFilePanels::chooseSaveFile(QWidget* parent, const SaveRequest& request, std::function<void(const QString&)> done)
{
    const QString directory = request.directory.isEmpty() ? downloadsDirectory() : request.directory;
    QFileDialog* dialog = makeDialog(parent, request.title, directory, request.nameFilters);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setDefaultSuffix(defaultSuffixOf(request));
    dialog->selectFile(request.suggestedName);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
        const QStringList files = dialog->selectedFiles();
        done(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
    });
    dialog->open();
}
