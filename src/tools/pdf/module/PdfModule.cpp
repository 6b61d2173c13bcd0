#include "tools/pdf/module/PageTextReader.h"
#include "tools/pdf/module/QpdfDocument.h"

#include <QtGlobal>

#include <mutex>

namespace {

class ModuleBackend final : public pdf::Backend {
public:
    std::shared_ptr<pdf::Document> open(const QString& path) override { return QpdfDocument::open(path); }
    std::shared_ptr<pdf::Document> create() override { return QpdfDocument::create(); }
    std::optional<pdf::PageTexts> readText(const QString& path) override
    {
        // Text is read on the extraction worker; one document at a time.
        const std::lock_guard lock(m_textMutex);
        try {
            return readPageTexts(path);
        } catch (...) {
            return std::nullopt;
        }
    }

private:
    std::mutex m_textMutex;
};

}  // namespace

// The one entry point the program looks up after loading this module.
extern "C" Q_DECL_EXPORT pdf::Backend* farrowby_create_pdf_backend() { return new ModuleBackend; }
