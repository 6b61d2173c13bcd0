#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

// A light JavaScript minifier: it removes comments and the white space the program does not need and
// copies string, template and regular-expression literals exactly as typed. It does not parse
// JavaScript; where it cannot tell whether dropping a space or a line break is safe, it keeps it.
namespace JsMinifier {

struct Token {
    enum class Kind {
        code,             // text outside literals, comments already replaced by white space
        string,           // '…' or "…"
        templateLiteral,  // `…`, embedded expressions included
        regex,            // /…/flags
        hashbang,         // a "#!" first line
    };
    Kind kind = Kind::code;
    QString text;

    bool preserved() const { return kind != Kind::code; }
    friend bool operator==(const Token&, const Token&) = default;
};

// The source split into code and the literals copied unchanged. A block comment becomes one space in
// the code, or one line feed when it holds a line break; a line comment becomes one space and its line
// break stays. Whether a "/" opens a regular expression is judged from the code before it; a "/" whose
// expression would cross a line break is a division.
std::vector<Token> tokenize(QStringView source);

// The minified source: the literals unchanged, runs of white space in the code reduced to nothing, one
// space or one line feed.
QString minify(QStringView source);

// Statistics shown next to the output. Byte counts are UTF-8.
std::int64_t byteCount(QStringView text);
// (1 − output ÷ input) × 100, or nothing for an empty input.
std::optional<double> saving(std::int64_t inputBytes, std::int64_t outputBytes);
// "Minified output" while the output is empty; "<n> bytes (<p>% smaller)" when there is a saving;
// else "0 bytes saved".
QString savingsText(std::int64_t inputBytes, std::int64_t outputBytes, bool outputEmpty);
// "<n> bytes original", "<n> bytes minified", "<p>% smaller" (p with one decimal).
QString originalBytesText(std::int64_t inputBytes);
QString minifiedBytesText(std::int64_t outputBytes);
QString smallerText(double saving);

}  // namespace JsMinifier
