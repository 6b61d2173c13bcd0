/*
 * Converts text to Title Case, camelCase and joined lower-case words, and lists these styles with
 * UPPERCASE and lowercase in one table. titleCase walks the original text by grapheme cluster and
 * changes case in place. camelCase and joinLowercasedWords first lower-case the whole text, then
 * cut it into words with forEachWord. The table pairs each label with its transform.
 */
#include "tools/text/engine/CaseConversion.h"

#include "common/Unicode.h"

namespace {

// Carriage return and no-break space are not separators, so they stay inside words.
bool isWordSeparator(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '_' || c == '-'; }

// Calls `piece` with every non-empty run of the text between separator code points.
template <typename Piece>
void forEachWord(QStringView text, Piece piece)
{
    qsizetype start = 0;
    // The loop runs up to i == size so that the last word is emitted without a trailing separator.
    // For "a--b", "a" is emitted at i = 1, nothing at i = 2 (start = 2), and "b" at i = 4, so runs
    // of separators give no empty words.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        // Separators are ASCII, so looking at single code units is enough.
        if (i < text.size() && !isWordSeparator(text[i].unicode()))
            continue;
        if (i > start)
            piece(text.sliced(start, i - start));
        start = i + 1;
    }
}

}  // namespace

QString titleCase(QStringView text)
{
    QString out;
    out.reserve(text.size());
    // Starts true so the text's first cluster is capitalised.
    bool capitalizeNext = true;
    qsizetype lowerFrom = -1;  // start of the run of clusters still to be lower-cased
    // Lower-cases the whole pending run of clusters with one appendLower call.
    auto flushLower = [&](qsizetype until) {
        if (lowerFrom >= 0 && until > lowerFrom)
            unicode::appendLower(out, text.sliced(lowerFrom, until - lowerFrom));
        lowerFrom = -1;
    };
    for (unicode::GraphemeIterator it(text); it.next();) {
        // Only the cluster's first code point is checked; a separator cluster is copied unchanged.
        // For example, "hELLO wORLD" becomes "Hello World".
        if (isWordSeparator(it.firstCodePoint())) {
            flushLower(it.start());
            out.append(it.cluster());
            capitalizeNext = true;
        } else if (capitalizeNext) {
            // Full mapping: one cluster can become more code units, so out can grow past the
            // reserve.
            unicode::appendUpper(out, it.cluster());
            capitalizeNext = false;
        } else if (lowerFrom < 0) {
            lowerFrom = it.start();
        }
    }
    // Flushes the run that ends the text.
    flushLower(text.size());
    return out;
}

QString camelCase(QStringView text)
{
    // Words are slices of `lowered`, not `text`, because lower-casing can change lengths.
    const QString lowered = unicode::toLower(text);
    QString out;
    out.reserve(lowered.size());
    bool first = true;
    forEachWord(lowered, [&](QStringView word) {
        if (first) {
            out.append(word);
            first = false;
            return;
        }
        // Only the first grapheme is upper-cased. For example, "Hello_big world" becomes
        // "helloBigWorld".
        const QStringView head = unicode::firstGrapheme(word);
        unicode::appendUpper(out, head);
        out.append(word.sliced(head.size()));
    });
    return out;
}

QString joinLowercasedWords(QStringView text, QStringView joiner)
{
    const QString lowered = unicode::toLower(text);
    QString out;
    out.reserve(lowered.size());
    // Separators collapse into one joiner, and leading and trailing ones vanish. For example, "
    // Foo--Bar " with "_" gives "foo_bar".
    forEachWord(lowered, [&](QStringView word) {
        if (!out.isEmpty())
            out.append(joiner);
        out.append(word);
    });
    return out;
}

const std::vector<CaseVariant>& caseVariantTable()
{
    // Built once, on first use.
    static const std::vector<CaseVariant> table = {
        {QStringLiteral("UPPERCASE"), [](QStringView text) { return unicode::toUpper(text); }},
        {QStringLiteral("lowercase"), [](QStringView text) { return unicode::toLower(text); }},
        {QStringLiteral("Title Case"), [](QStringView text) { return titleCase(text); }},
        {QStringLiteral("camelCase"), [](QStringView text) { return camelCase(text); }},
        {QStringLiteral("snake_case"), [](QStringView text) { return joinLowercasedWords(text, u"_"); }},
        {QStringLiteral("kebab-case"), [](QStringView text) { return joinLowercasedWords(text, u"-"); }},
    };
    return table;
}
