#pragma once

#include <QString>
#include <QStringView>

#include <memory>
#include <span>
#include <vector>

// A compiled ICU regular expression used for the fixed rewrite rules of the SQL and CSS formatters, so
// that `\b`, `\s`, `(?i)` and look-behind follow ICU's definitions (word characters, White_Space,
// full case folding). One compiled pattern may be shared by several threads.
class IcuRegex {
public:
    // Compiles `pattern` with no flags. A pattern that does not compile gives an invalid object.
    explicit IcuRegex(QStringView pattern);
    ~IcuRegex();
    IcuRegex(const IcuRegex&) = delete;
    IcuRegex& operator=(const IcuRegex&) = delete;

    bool isValid() const { return m_compiled != nullptr; }

    // The text with every match replaced by `replacement`, in which "$" and a digit stand for that group
    // (an unmatched group for nothing); every other character stands for itself. An invalid pattern,
    // or a failure while matching, gives the text unchanged.
    QString replaceAll(const QString& text, QStringView replacement) const;

    // The text with every match replaced by the entry of `replacements` for the first group that took
    // part in it: one pass for a pattern of alternatives "(A)|(B)|…", each with a text of its own.
    QString replaceByGroup(const QString& text, const std::vector<QString>& replacements) const;

private:
    struct Compiled;
    // Calls `append(out, matcher)` for each match, copying the text between matches.
    template <typename Append>
    QString rewrite(const QString& text, Append append) const;
    std::unique_ptr<Compiled> m_compiled;
};

// A fixed rewrite: every match of `pattern` replaced by the template `replacement`.
struct RewriteRule {
    const char16_t* pattern;
    const char16_t* replacement;
};

// Rewrite rules compiled once and applied one after the other; a rule that does not compile is
// skipped and the text passes on unchanged.
class RewriteChain {
public:
    explicit RewriteChain(std::span<const RewriteRule> rules);
    QString apply(QString text) const;

private:
    std::vector<std::unique_ptr<IcuRegex>> m_patterns;
    std::vector<const char16_t*> m_replacements;
};
