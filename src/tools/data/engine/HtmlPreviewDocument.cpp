/*
 * Holds the HTML Preview tool's fixed texts and its address rules. The request check and the
 * navigation check go through the same comparison, so both accept exactly the same addresses.
 */
#include "tools/data/engine/HtmlPreviewDocument.h"

#include "common/Numbers.h"

namespace HtmlPreview {

QString sampleDocument()
{
    return QStringLiteral(
        "<!DOCTYPE html>\n"
        "<html>\n"
        "  <head>\n"
        "    <style>\n"
        "      body { font-family: sans-serif; padding: 20px; }\n"
        "      h1 { color: #FF6B35; }\n"
        "    </style>\n"
        "  </head>\n"
        "  <body>\n"
        "    <h1>Hello, Farrowby!</h1>\n"
        "    <p>Start typing HTML on the left to see a live preview here.</p>\n"
        "  </body>\n"
        "</html>");
}

std::int64_t lineCount(QStringView code)
{
    // This is the line feed count plus one: "" gives 1, and "a\nb\n" gives 3, because the empty
    // part after the last line feed counts.
    return std::int64_t(code.count(u'\n')) + 1;
}

QString lineCounterText(std::int64_t lines)
{
    return numbers::format("Lines: %lld", static_cast<long long>(lines));
}

QString documentScheme()
{
    return QStringLiteral("farrowby-preview");
}

QUrl documentUrl(std::uint64_t generation)
{
    // Generation 7 gives "farrowby-preview:document-7".
    return QUrl(documentScheme() + QStringLiteral(":document-") + QString::number(generation));
}

namespace {

bool isDocument(const QUrl& url, const QUrl& document)
{
    // Fragments are dropped before comparing, so "…document-7#top" matches document-7. An invalid
    // URL on either side never matches, not even an identical one.
    return url.isValid() && document.isValid() &&
           url.adjusted(QUrl::RemoveFragment) == document.adjusted(QUrl::RemoveFragment);
}

}  // namespace

bool allowsRequest(const QUrl& request, const QUrl& document)
{
    return isDocument(request, document);
}

bool allowsNavigation(const QUrl& target, const QUrl& document)
{
    return isDocument(target, document);
}

}  // namespace HtmlPreview
