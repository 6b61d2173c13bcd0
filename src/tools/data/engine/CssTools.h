#pragma once

#include "tools/data/engine/SetAsidePieces.h"

#include <QString>
#include <QStringView>

// The CSS Tools' two transformations. Neither parses CSS: quoted strings and url(...) references are
// set aside and come back exactly as typed, comments are removed, and fixed rewrite rules work on the
// rest.
namespace CssTools {

enum class CSSMode { minify, prettify };
// "Minify", "Prettify": the mode picker's segment titles.
QString modeTitle(CSSMode mode);

// The input with its strings and url(...) references replaced by placeholders and its comments
// removed. A string runs from a quote to the same quote (a backslash takes the next character along)
// or to the end; "url(" (lower case) runs through the first ")" or to the end; a comment runs from
// "/*" outside a string through the next "*/" or to the end, and leaves a space only where its
// neighbours would otherwise run together into one word ("1px/**/2px").
struct Protected {
    QString text;
    SetAsidePieces pieces;
};
Protected protectPieces(QStringView input);

// One rule per line, no comments, no spaces around braces, semicolons and commas, none around a colon
// that follows a word character.
QString minify(QStringView input);
// One declaration per line, four spaces of indent per brace level (deeper than
// `maxIndentLevels` levels the indent stops growing), rules apart by an empty line.
QString prettify(QStringView input);
constexpr int maxIndentLevels = 16;

// What the output pane shows: empty for the empty input, else the chosen transformation.
QString output(QStringView input, CSSMode mode);
// The output pane's header: "Output", or the sizes in UTF-8 bytes ("120 B → 80 B  (33% smaller)",
// "6 B → 6 B", "6 B → 20 B  (Formatted)").
QString sizeSummary(QStringView input, QStringView output, CSSMode mode);

}  // namespace CssTools
