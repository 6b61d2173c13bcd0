#pragma once

#include "tools/pdf/engine/PdfBackend.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// What the four PDF tools share around their files: the type test, proposed names, their texts, and
// the page work of Merge, Split and Rotate.
namespace pdf {

// A file is taken as a PDF by its name's extension alone.
bool hasPdfExtension(const QString& path);

// The file name without its last extension plus `suffix`: "Report.final.pdf" and ".txt" give
// "Report.final.txt".
QString proposedName(const QString& path, QStringView suffix);

QString unsupportedFileMessage();
QString couldNotReadMessage();
QString mergeSaveFailedMessage();
QString invalidRotationSelectionMessage();
// "(3 pages)": the word stays plural for one page too.
QString pageCountText(qint64 count);
// "2 files could not be read and were skipped."
QString skippedFilesText(qint64 count);
// "1 file", "2 files".
QString fileCountText(qint64 count);

// Merge: every page of every readable file in order; `skipped` counts the files that could not be
// opened. The sources stay alive with the result until it is written.
struct MergeResult {
    std::shared_ptr<Document> document;
    qint64 skipped = 0;
};
MergeResult mergeDocuments(Backend& backend, const QStringList& paths);

// Split: a new document of the listed 1-based pages, in order; a page the source cannot give is passed over.
std::shared_ptr<Document> documentOfPages(Backend& backend, const std::shared_ptr<Document>& source,
                                          const QList<qint64>& pages);

// Rotate: adds `degrees` to each listed 0-based page, once per listing; missing pages are skipped.
void rotatePages(Document& document, const QList<qint64>& indices, int degrees);

}  // namespace pdf
