/*
 * Helpers the PDF tools share: a PDF extension check, proposed output names, fixed messages and
 * count texts, and building documents through a Backend. mergeDocuments opens each path in turn,
 * counts the ones that cannot be read and appends every page of the rest to one new document.
 * documentOfPages copies a 1-based page list from one source into a new document, and rotatePages
 * applies one turn to each index.
 */
#include "tools/pdf/engine/PdfFiles.h"

#include "common/FileNames.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace pdf {

bool hasPdfExtension(const QString& path)
{
    static const QMimeDatabase database;
    // Only the file name is matched by its extension; the file's contents are not read.
    const QMimeType type = database.mimeTypeForFile(QFileInfo(path).fileName(), QMimeDatabase::MatchExtension);
    return type.isValid() && type.inherits(QStringLiteral("application/pdf"));
}

QString proposedName(const QString& path, QStringView suffix)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot starts a hidden file's name, not an extension.
    const QString base = dot > 0 ? name.left(dot) : name;
    return common::fittedFileName(base, suffix);
}

QString unsupportedFileMessage() { return QStringLiteral("Unsupported file type. Please select a PDF file."); }
QString couldNotReadMessage() { return QStringLiteral("Could not read PDF."); }
QString mergeSaveFailedMessage() { return QStringLiteral("The merged PDF could not be saved. Please try again."); }
QString invalidRotationSelectionMessage()
{
    return QStringLiteral("Invalid page selection. Use format like 1, 3-5, 8.");
}

QString pageCountText(qint64 count) { return QStringLiteral("(%1 pages)").arg(count); }

QString fileCountText(qint64 count)
{
    // E.g. "1 file", "0 files", "3 files".
    return QString::number(count) + (count == 1 ? QStringLiteral(" file") : QStringLiteral(" files"));
}

QString skippedFilesText(qint64 count)
{
    return fileCountText(count) + QStringLiteral(" could not be read and were skipped.");
}

MergeResult mergeDocuments(Backend& backend, const QStringList& paths)
{
    MergeResult result{backend.create(), 0};
    for (const QString& path : paths) {
        const std::shared_ptr<Document> source = backend.open(path);
        if (!source) {
            ++result.skipped;
            continue;
        }
        // When creating the document failed, every path is still opened, so skipped counts every
        // unreadable file; only the appending is left out.
        if (!result.document)
            continue;
        const qint64 count = source->pageCount();
        for (qint64 index = 0; index < count; ++index)
            result.document->appendPage(source, index);
    }
    return result;
}

std::shared_ptr<Document> documentOfPages(Backend& backend, const std::shared_ptr<Document>& source,
                                          const QList<qint64>& pages)
{
    std::shared_ptr<Document> document = backend.create();
    if (!document)
        return nullptr;
    for (qint64 page : pages)
        document->appendPage(source, page - 1);
    return document;
}

void rotatePages(Document& document, const QList<qint64>& indices, int degrees)
{
    for (qint64 index : indices)
        document.rotatePage(index, degrees);
}

}  // namespace pdf
