#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// Escaping and unescaping text for JavaScript string literals, HTML text, SQL string literals and
// JSON strings. Every conversion takes any text and gives a result: nothing is rejected, and a
// sequence a dialect does not know is kept as it stands. Unescaping what escaping wrote gives the
// original text back in every dialect.
namespace StringEscape {

enum class EscapeMode { escape, unescape };
inline constexpr std::array<EscapeMode, 2> allModes{EscapeMode::escape, EscapeMode::unescape};

// "Escape" / "Unescape": the segment titles of the mode picker.
QString rawValue(EscapeMode mode);
// Exactly one of the two raw values; anything else gives no mode.
std::optional<EscapeMode> modeFromRawValue(QStringView raw);
// The input's placeholder and the output pane's heading in that mode.
QString inputPlaceholder(EscapeMode mode);
QString outputHeading(EscapeMode mode);

// Backslash, both quotes, line feed, carriage return and tab get a backslash escape.
QString escapeJavaScript(QStringView text);
// Reads \\ \" \' \n \r \t in one pass from the left; any other backslash stays as typed.
QString unescapeJavaScript(QStringView text);

// Backslash, double quote, the five short control escapes (\n \r \t \b \f) and every other
// character below U+0020 as \u00XX, so the result is always a valid JSON string body.
QString escapeJSON(QStringView text);
// Reads \\ \" \n \r \t \b \f and \u0000–\u001F in one pass from the left; any other backslash
// (\/, \', \u0041, a lone one at the end) stays as typed.
QString unescapeJSON(QStringView text);

// & < > " ' as character references; the ampersand's is the entity engine's own.
QString escapeHTML(QStringView text);
// &lt; &gt; &quot; &#39; &apos; and the ampersand's reference; every other reference stays.
QString unescapeHTML(QStringView text);

// An apostrophe becomes two, and two read from the left become one.
QString escapeSQL(QStringView text);
QString unescapeSQL(QStringView text);

struct EscapeRow {
    QString label;
    QString value;
};

// "JAVASCRIPT", "HTML", "SQL", "JSON STRING", in that order, each with the text converted in the
// given direction. An empty text gives empty values.
std::array<EscapeRow, 4> outputRows(EscapeMode mode, QStringView text);

}  // namespace StringEscape
