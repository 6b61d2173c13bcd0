#include "tools/data/engine/IcuRegex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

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
    if (U_SUCCESS(status) && compiled)
        m_compiled = std::make_unique<Compiled>(Compiled{std::move(compiled)});
}

IcuRegex::~IcuRegex() = default;

QString IcuRegex::replaceAll(const QString& text, QStringView replacement) const
{
    if (!m_compiled || text.size() > INT32_MAX)
        return text;
    const icu::UnicodeString input = aliasOf(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(m_compiled->pattern->matcher(input, status));
    if (U_FAILURE(status) || !matcher)
        return text;
    const icu::UnicodeString result = matcher->replaceAll(aliasOf(replacement), status);
    if (U_FAILURE(status))
        return text;
    return QString(reinterpret_cast<const QChar*>(result.getBuffer()), result.length());
}
