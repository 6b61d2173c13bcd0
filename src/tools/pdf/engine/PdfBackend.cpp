#include "tools/pdf/engine/PdfBackend.h"

#include "common/AtomicSave.h"
#include "platform/core/ModuleLoader.h"

namespace pdf {

namespace {

// Stands in when the module cannot be loaded: every file is unreadable, nothing can be written.
class UnavailableBackend final : public Backend {
public:
    std::shared_ptr<Document> open(const QString&) override { return nullptr; }
    std::shared_ptr<Document> create() override { return nullptr; }
    std::optional<PageTexts> readText(const QString&) override { return std::nullopt; }
};

Backend* loadModule()
{
    if (auto factory = reinterpret_cast<BackendFactory>(
            loadModuleEntry(QStringLiteral("libfarrowby_pdf"), backendFactoryName)))
        if (Backend* backend = factory())
            return backend;
    return new UnavailableBackend;
}

}  // namespace

Backend& Backend::shared()
{
    // Thread-safe first use: the extraction worker may be the first to ask.
    static Backend* loaded = loadModule();
    return *loaded;
}

bool writeDocument(Document& document, const QString& path)
{
    const std::optional<QByteArray> bytes = document.bytes();
    return bytes && saveFileAtomically(path, *bytes);
}

}  // namespace pdf
