#pragma once

#include <QString>
#include <QStringView>

#include <memory>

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

    // The text with every match replaced by `replacement`, an ICU replacement template ("$1" stands for
    // the first group). An invalid pattern, or a failure while matching, gives the text unchanged.
    QString replaceAll(const QString& text, QStringView replacement) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> m_compiled;
};
