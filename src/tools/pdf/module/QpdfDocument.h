#pragma once

#include "tools/pdf/engine/PdfBackend.h"

#include <memory>
#include <vector>

class QPDF;

// A document held by qpdf. qpdf reads lazily, so every document this one took pages from is kept
// alive until this one is gone.
class QpdfDocument final : public pdf::Document {
public:
    explicit QpdfDocument(std::shared_ptr<QPDF> qpdf);
    ~QpdfDocument() override;

    static std::shared_ptr<pdf::Document> open(const QString& path);
    static std::shared_ptr<pdf::Document> create();

    qint64 pageCount() const override;
    bool appendPage(const std::shared_ptr<pdf::Document>& source, qint64 index) override;
    bool rotatePage(qint64 index, int degrees) override;
    std::optional<QByteArray> bytes() override;

private:
    std::shared_ptr<QPDF> m_qpdf;
    std::vector<std::shared_ptr<pdf::Document>> m_sources;
};
