#include "tools/pdf/module/PageTextReader.h"

#include <QFile>

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <memory>
#include <mutex>
#include <string>

namespace {

// Poppler reports every flaw it meets in a file on standard error; the tool shows what it could read
// and says nothing else.
void silencePoppler()
{
    static std::once_flag once;
    std::call_once(once, [] { poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr); });
}

// A page's text in drawing order, its lines ended by LF. Poppler ends the page with a line end and a
// form feed; the tool's text has neither, and a page without any text has no value at all.
std::optional<QString> pageText(const poppler::document& document, int index)
{
    const std::unique_ptr<poppler::page> page(document.create_page(index));
    if (!page)
        return std::nullopt;
    const poppler::ustring text = page->text(poppler::rectf(), poppler::page::raw_order_layout);
    qsizetype size = qsizetype(text.size());
    if (size > 0 && text[std::size_t(size - 1)] == u'\f')
        --size;
    if (size > 0 && text[std::size_t(size - 1)] == u'\n')
        --size;
    if (size == 0)
        return std::nullopt;
    static_assert(sizeof(poppler::ustring::value_type) == sizeof(QChar));
    return QString(reinterpret_cast<const QChar*>(text.data()), size);
}

}  // namespace

std::optional<pdf::PageTexts> readPageTexts(const QString& path)
{
    silencePoppler();
    // Read from the file as pages are reached, like the command-line tools, rather than whole first.
    // A password-protected file fails here like a damaged one: the tool asks for no password.
    const std::unique_ptr<poppler::document> document(
        poppler::document::load_from_file(QFile::encodeName(path).toStdString()));
    if (!document || document->is_locked())
        return std::nullopt;
    pdf::PageTexts texts;
    const int count = document->pages();
    // A file without pages has nothing to show and counts as unreadable.
    if (count <= 0)
        return std::nullopt;
    texts.pageCount = count;
    texts.pages.reserve(count);
    for (int index = 0; index < count; ++index)
        texts.pages.append(pageText(*document, index));
    return texts;
}
