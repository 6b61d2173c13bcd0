#include "tools/pdf/engine/PdfBackend.h"
#include "tools/pdf/engine/PdfFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {
QTemporaryDir* scratch = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    scratch = new QTemporaryDir;
    return 0;
}

// Any bytes as a PDF file through the PDF module: counted, read for text, its pages copied, turned and
// written. Whatever the file holds, the answers are failures, never a crash or a hang.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = scratch->filePath(QStringLiteral("input.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();

    pdf::Backend& backend = pdf::Backend::shared();
    (void)backend.readText(path);
    const std::shared_ptr<pdf::Document> document = backend.open(path);
    if (!document)
        return 0;
    const qint64 count = document->pageCount();
    if (count < 0)
        __builtin_trap();
    const std::shared_ptr<pdf::Document> copy = pdf::documentOfPages(backend, document, {1, 1, count});
    pdf::rotatePages(*document, {0, count - 1}, 90);
    (void)document->bytes();
    if (copy)
        (void)copy->bytes();
    return 0;
}
