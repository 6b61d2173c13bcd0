#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The one door to the PDF libraries. They live in a module that is loaded the first time a PDF tool
// needs it, so the program starts without them; nothing thrown inside them comes out of here, and
// nothing they would print reaches the terminal.
namespace pdf {

// An open (or new) PDF document. Pages are counted from 0.
class Document {
public:
    virtual ~Document() = default;
    virtual qint64 pageCount() const = 0;
    // Appends page `index` of `source` at the end. The source stays alive as long as this document
    // does, because its page contents are read only when this document is written.
    virtual bool appendPage(const std::shared_ptr<Document>& source, qint64 index) = 0;
    // Adds `degrees` (a multiple of 90 between -270 and 270) to the page's rotation, inherited or its own.
    virtual bool rotatePage(qint64 index, int degrees) = 0;
    // The whole document as a PDF file's bytes; nothing when it cannot be written.
    virtual std::optional<QByteArray> bytes() = 0;
};

// The text of a document, page by page: no value for a page that yields no text.
struct PageTexts {
    qint64 pageCount = 0;
    QList<std::optional<QString>> pages;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Nothing when the file is not a PDF that can be read (damaged, password needed, missing).
    virtual std::shared_ptr<Document> open(const QString& path) = 0;
    virtual std::shared_ptr<Document> create() = 0;
    // Reads every page's text; nothing when the file cannot be opened. Safe on a worker thread, one
    // call at a time.
    virtual std::optional<PageTexts> readText(const QString& path) = 0;

    // The module's backend, loaded on first use (one that fails everything when it cannot be loaded).
    static Backend& shared();
};

// What the module exports: one factory, looked up by this name.
using BackendFactory = Backend* (*)();
inline constexpr const char* backendFactoryName = "farrowby_create_pdf_backend";

// Writes the document to `path` through a temporary file renamed over it, so a failure leaves no
// partial file and writing over a source that is still being read cannot damage it.
bool writeDocument(Document& document, const QString& path);

}  // namespace pdf
