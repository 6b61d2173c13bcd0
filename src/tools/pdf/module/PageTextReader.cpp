#include "tools/pdf/module/PageTextReader.h"

#include <QPdfDocument>
#include <QPdfSelection>

// Whether the leak checker is built in (gcc and clang say so differently).
#if defined(__SANITIZE_ADDRESS__)
#define FARROWBY_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FARROWBY_LEAK_CHECKER 1
#endif
#endif
#ifdef FARROWBY_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The text library keeps what it allocated for a file it then fails to load, and for every page it
// finds no text on (a few KB each, never given back). That is its fault and beyond reach here; under
// the leak checker those calls are not counted, so the checker still catches ours.
template <typename Call>
auto uncounted(Call call)
{
#ifdef FARROWBY_LEAK_CHECKER
    __lsan::ScopedDisabler notCounted;
#endif
    return call();
}

}  // namespace

std::optional<pdf::PageTexts> readPageTexts(const QString& path)
{
    QPdfDocument document;
    // A password-protected file fails here like a damaged one: the tool asks for no password.
    if (uncounted([&] { return document.load(path); }) != QPdfDocument::Error::None)
        return std::nullopt;
    pdf::PageTexts texts;
    texts.pageCount = document.pageCount();
    texts.pages.reserve(texts.pageCount);
    for (int page = 0; page < document.pageCount(); ++page) {
        const QPdfSelection selection = uncounted([&] { return document.getAllText(page); });
        if (selection.isValid())
            texts.pages.append(selection.text());
        else
            texts.pages.append(std::nullopt);
    }
    return texts;
}
