#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// The JSON Formatter: checks that a text is JSON whose top level is an object or an array, and
// writes it again from its own tokens, either pretty (two-space indentation, the members of every
// object sorted by key) or compact (no white space, members in their own order).
//
// The output is rebuilt from the text itself, not from parsed values: numbers keep exactly the
// characters they were typed with (1.50, 1E+2, -0, integers of any length), every member of an
// object survives even when keys repeat (equal keys stay in their order), and string escapes are
// resolved and written again minimally (\/ becomes /, \u00e9 becomes é, \u001F becomes \u001f). An
// escaped surrogate that is not half of an escaped pair cannot be written as a character, so such
// a text is valid JSON with no output.
namespace JSONFormatter {

enum class Mode { pretty, compact };
// "Pretty", "Compact": the titles of the mode picker's segments.
QString modeTitle(Mode mode);

// Non-empty JSON with an object or an array at the top level, nested at most 512 deep.
bool isValid(QStringView text);

// The formatted text, or nothing when the text is not valid or cannot be rebuilt. `sortKeys`
// sorts the members of every object by key (NFC, then code-point order, stable); `pretty` indents.
std::optional<QString> format(QStringView text, bool sortKeys, bool pretty);

// The same on UTF-8, in one pass that both checks the text and reads its tokens.
struct Formatted {
    bool valid = false;
    std::optional<QByteArray> output;  // UTF-8; nothing when invalid or not rebuildable
};
Formatted formatUtf8(QByteArrayView utf8, bool sortKeys, bool pretty);

// The same, handing the output on in pieces while it is written, so a large text never has to be
// held whole. Objects whose members are sorted are put in order when they close, so what is held at
// a time is the formatted text of the outermost object still open. Whether the text is valid and
// could be rebuilt is known only at the end: when not `complete`, whatever was handed on is to be
// thrown away.
struct Streamed {
    bool valid = false;
    bool complete = false;
};
Streamed formatUtf8(QByteArrayView utf8, bool sortKeys, bool pretty, const std::function<void(QByteArrayView)>& consumer);

// What the screen shows for its input and mode, from one pass.
struct ScreenResult {
    bool valid = false;   // the badge: "Valid JSON" or "Invalid JSON" (shown only for non-empty input)
    QString output;       // empty when the input is empty, invalid or not rebuildable
    QString countText;    // "-", "Invalid JSON", or the output's user-perceived characters and " chars"
};
ScreenResult compute(QStringView input, Mode mode);

}  // namespace JSONFormatter
