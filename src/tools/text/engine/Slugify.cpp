/*
 * Turns free text into a URL slug and builds a full URL from a domain and that slug. slugify
 * lower-cases and folds diacritics, then walks grapheme clusters: space, hyphen and underscore
 * become one hyphen, letter and number clusters are kept whole, and everything else is dropped.
 * normalizedDomain trims the domain and strips scheme prefixes and trailing slashes before fullURL
 * joins the parts.
 */
#include "tools/text/engine/Slugify.h"

#include "common/Unicode.h"

namespace {

bool isSeparator(QStringView cluster)
{
    return cluster.size() == 1 && (cluster[0] == u' ' || cluster[0] == u'-' || cluster[0] == u'_');
}

// Whether the lower-cased text begins with `prefix` (ASCII) and the prefix ends on a character
// boundary (a slash carrying a combining mark is another character).
bool startsWithPrefix(QStringView text, QStringView prefix)
{
    if (text.size() < prefix.size() || unicode::toLower(text.first(prefix.size())) != prefix)
        return false;
    if (text.size() == prefix.size())
        return true;
    // If a combining mark follows the slash, the first prefix.size() + 1 units form fewer
    // clusters, so the count falls short and the prefix is rejected.
    return unicode::graphemeCount(text.first(prefix.size() + 1)) == prefix.size() + 1;
}

}  // namespace

QString slugify(QStringView text)
{
    if (text.isEmpty())
        return {};
    const QString folded = unicode::foldDiacritics(unicode::toLower(text));
    QString slug;
    slug.reserve(folded.size());
    for (unicode::GraphemeIterator it(folded); it.next();) {
        const QStringView cluster = it.cluster();
        if (isSeparator(cluster)) {
            // Runs of separators collapse to one hyphen: "a - b" gives "a-b", while "a!b" gives
            // "ab" because dropped characters add nothing.
            if (!slug.endsWith(u'-'))
                slug.append(u'-');
            continue;
        }
        const char32_t first = it.firstCodePoint();
        if (unicode::isAlphabetic(first) || unicode::isNumeric(first))
            slug.append(cluster);
    }
    qsizetype begin = 0;
    qsizetype end = slug.size();
    // Separators at either end of the input leave one hyphen there, for example " Hi " becomes
    // "-hi-"; these loops cut it to "hi".
    while (begin < end && slug[begin] == u'-')
        ++begin;
    while (end > begin && slug[end - 1] == u'-')
        --end;
    return slug.sliced(begin, end - begin);
}

QString normalizedDomain(QStringView domain)
{
    QStringView result = unicode::trimWhiteSpace(domain);
    if (startsWithPrefix(result, u"https://"))
        result = result.sliced(8);
    if (startsWithPrefix(result, u"http://"))
        result = result.sliced(7);
    while (result.endsWith(u'/'))
        result.chop(1);
    return result.toString();
}

QString fullURL(QStringView normalizedDomain, QStringView slug)
{
    if (normalizedDomain.isEmpty() || slug.isEmpty())
        return {};
    QString url = QStringLiteral("https://");
    url += normalizedDomain;
    url += u'/';
    url += slug;
    return url;
}
