/*
 * Compiles an ICU pattern once in the constructor and keeps it behind a private struct. Each
 * rewrite makes its own RegexMatcher, so the compiled pattern itself is only read. rewrite() walks
 * the matches and copies the text between them. A callback appends each match's replacement:
 * replaceAll expands "$n" templates, and replaceByGroup picks a text by the first group that took
 * part. RewriteChain runs a list of replaceAll rules in order, each on the previous rule's output.
 */
#include "tools/data/engine/IcuRegex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <algorithm>

struct IcuRegex::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {

// A read-only ICU view of a Qt text; it must not outlive the text.
icu::UnicodeString aliasOf(QStringView text)
{
    return icu::UnicodeString(false, reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
}

}  // namespace

IcuRegex::IcuRegex(QStringView pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(aliasOf(pattern), 0, parseError, status));
    // On a compile failure m_compiled stays null, and rewrite then returns every text unchanged.
    if (U_SUCCESS(status) && compiled)
        m_compiled = std::make_unique<Compiled>(Compiled{std::move(compiled)});
}

IcuRegex::~IcuRegex() = default;

template <typename Append>
QString IcuRegex::rewrite(const QString& text, Append append) const
{
    // ICU addresses text with 32-bit indices, so a longer text is returned unchanged.
    if (!m_compiled || text.size() > INT32_MAX)
        return text;
    const icu::UnicodeString input = aliasOf(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(m_compiled->pattern->matcher(input, status));
    // With no match at all, the original text is returned without building a copy.
    if (U_FAILURE(status) || !matcher || !matcher->find(status) || U_FAILURE(status))
        return text;
    // The output is built here rather than by ICU's own replaceAll, which copies the text over and
    // over on inputs with many matches.
    QString out;
    // The reservation is one eighth above the input; for example, 800 characters reserve 900.
    out.reserve(text.size() + text.size() / 8);
    qsizetype copied = 0;
    do {
        const qsizetype start = matcher->start(status);
        const qsizetype end = matcher->end(status);
        if (U_FAILURE(status))
            return text;
        out += QStringView(text).sliced(copied, start - copied);
        // A failing callback abandons the whole rewrite, so the caller never gets a half-rewritten
        // text.
        if (!append(out, *matcher))
            return text;
        copied = end;
    } while (matcher->find(status) && U_SUCCESS(status));
    if (U_FAILURE(status))
        return text;
    out += QStringView(text).sliced(copied);
    return out;
}

QString IcuRegex::replaceAll(const QString& text, QStringView replacement) const
{
    return rewrite(text, [&](QString& out, icu::RegexMatcher& matcher) {
        UErrorCode status = U_ZERO_ERROR;
        for (qsizetype i = 0; i < replacement.size(); ++i) {
            const char16_t c = replacement[i].unicode();
            // Only one digit is read: "$12" is group 1 followed by a literal "2". A "$" without a
            // digit after it is copied as it is.
            if (c == '$' && i + 1 < replacement.size() && replacement[i + 1] >= u'0' && replacement[i + 1] <= u'9') {
                const int32_t group = replacement[++i].unicode() - '0';
                // A group number above groupCount produces nothing: "$9" vanishes, and the
                // continue also skips its digit. "$0" is the whole match.
                if (group <= matcher.groupCount()) {
                    const int32_t groupStart = matcher.start(group, status);
                    const int32_t groupEnd = matcher.end(group, status);
                    if (U_FAILURE(status))
                        return false;
                    // ICU reports start -1 for a group that did not take part, so nothing is
                    // appended for it.
                    if (groupStart >= 0)
                        out += QStringView(text).sliced(groupStart, groupEnd - groupStart);
                }
                continue;
            }
            out += QChar(c);
        }
        return true;
    });
}

QString IcuRegex::replaceByGroup(const QString& text, const std::vector<QString>& replacements) const
{
    return rewrite(text, [&](QString& out, icu::RegexMatcher& matcher) {
        UErrorCode status = U_ZERO_ERROR;
        // Only groups that have an entry in `replacements` are checked.
        const int32_t groups = std::min<int32_t>(matcher.groupCount(), int32_t(replacements.size()));
        for (int32_t group = 1; group <= groups; ++group) {
            // The first group that took part wins. For "(a)|(b)" matching "b", group 1 has start
            // -1 and group 2 appends replacements[1].
            if (matcher.start(group, status) >= 0) {
                out += replacements[std::size_t(group - 1)];
                return bool(U_SUCCESS(status));
            }
        }
        // A match in which no listed group took part fails the whole rewrite, so the text comes
        // back unchanged.
        return false;
    });
}

RewriteChain::RewriteChain(std::span<const RewriteRule> rules)
{
    for (const RewriteRule& rule : rules) {
        // Patterns and replacements are parallel vectors sharing index i. A rule that fails to
        // compile still takes a slot, and its replaceAll passes the text through unchanged.
        m_patterns.push_back(std::make_unique<IcuRegex>(QStringView(rule.pattern)));
        // Only the pointer is kept, so the replacement text must outlive the chain.
        m_replacements.push_back(rule.replacement);
    }
}

QString RewriteChain::apply(QString text) const
{
    for (std::size_t i = 0; i < m_patterns.size(); ++i)
        text = m_patterns[i]->replaceAll(text, QStringView(m_replacements[i]));
    return text;
}
