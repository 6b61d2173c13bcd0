#include "tools/pdf/module/QpdfDocument.h"

#include <QFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

// Every call into qpdf may throw (a damaged file is often noticed only when a page is reached); each
// entry point catches everything and answers with a failure instead.

QpdfDocument::QpdfDocument(std::shared_ptr<QPDF> qpdf) : m_qpdf(std::move(qpdf)) {}

QpdfDocument::~QpdfDocument() = default;

std::shared_ptr<pdf::Document> QpdfDocument::open(const QString& path)
{
    try {
        auto qpdf = std::make_shared<QPDF>();
        qpdf->setSuppressWarnings(true);
        qpdf->processFile(QFile::encodeName(path).constData());
        // Walking the page tree now finds the damage that opening alone lets through.
        (void)QPDFPageDocumentHelper(*qpdf).getAllPages();
        return std::make_shared<QpdfDocument>(std::move(qpdf));
    } catch (...) {
        return nullptr;
    }
}

std::shared_ptr<pdf::Document> QpdfDocument::create()
{
    try {
        auto qpdf = std::make_shared<QPDF>();
        qpdf->setSuppressWarnings(true);
        qpdf->emptyPDF();
        return std::make_shared<QpdfDocument>(std::move(qpdf));
    } catch (...) {
        return nullptr;
    }
}

qint64 QpdfDocument::pageCount() const
{
    try {
        return qint64(QPDFPageDocumentHelper(*m_qpdf).getAllPages().size());
    } catch (...) {
        return 0;
    }
}

bool QpdfDocument::appendPage(const std::shared_ptr<pdf::Document>& source, qint64 index)
{
    auto* from = dynamic_cast<QpdfDocument*>(source.get());
    if (!from || index < 0)
        return false;
    try {
        const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*from->m_qpdf).getAllPages();
        if (quint64(index) >= pages.size())
            return false;
        // A page of this same document, or one already copied here, is added as its own copy, so a
        // page listed twice appears twice.
        QPDFPageDocumentHelper(*m_qpdf).addPage(pages[size_t(index)], false);
        if (from != this)
            m_sources.push_back(source);
        return true;
    } catch (...) {
        return false;
    }
}

bool QpdfDocument::rotatePage(qint64 index, int degrees)
{
    if (index < 0)
        return false;
    try {
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*m_qpdf).getAllPages();
        if (quint64(index) >= pages.size())
            return false;
        // Relative: counts a rotation the page inherits from its page tree.
        pages[size_t(index)].rotatePage(degrees, true);
        return true;
    } catch (...) {
        return false;
    }
}

std::optional<QByteArray> QpdfDocument::bytes()
{
    try {
        QPDFWriter writer(*m_qpdf);
        writer.setOutputMemory();
        // Page contents are copied as they are stored: nothing is decompressed and compressed again,
        // which is quicker and keeps a small stream that expands enormously from taking that long.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        if (!buffer)
            return std::nullopt;
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
    } catch (...) {
        return std::nullopt;
    }
}
