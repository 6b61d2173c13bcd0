#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

// Inline Markdown inside one block's text: emphasis (*a*, _a_), strong emphasis (**a**, __a__),
// strikethrough (~a~, ~~a~~), code spans (`a`), links ([text](address "title")), images (their
// description shown as text), autolinks (<https://…>, <name@host>), backslash escapes and character
// references. Emphasis follows the delimiter-run rules of CommonMark. Block syntax and HTML mean
// nothing here and show as typed. The result is plain text with format ranges: nothing the user typed
// is ever read as markup by the widget that draws it.
namespace Markdown {

enum InlineStyle : std::uint8_t {
    strong = 1 << 0,
    emphasis = 1 << 1,
    strikethrough = 1 << 2,
    code = 1 << 3,
};

struct InlineRun {
    qsizetype start = 0;
    qsizetype length = 0;
    std::uint8_t styles = 0;  // InlineStyle bits
    int link = -1;            // index into InlineText::links, or -1

    friend bool operator==(const InlineRun&, const InlineRun&) = default;
};

// The text to draw, cut into runs that cover it from start to end, neighbours never alike.
struct InlineText {
    QString text;
    std::vector<InlineRun> runs;
    QStringList links;  // link addresses, as written (escapes and references resolved)
};

// The formatted text, or nothing when the parser gives up: on input so contrived that it would need
// more than a fixed amount of work per character. The caller then shows the text as typed.
std::optional<InlineText> parseInline(QStringView source);

// parseInline, or the source as one plain run when it gives up.
InlineText inlineText(QStringView source);

// Whether a clicked link may be opened: only http and https addresses with a host and mailto
// addresses; everything else (file:, javascript:, relative paths) is ignored.
bool isOpenableLink(const QString& address);

}  // namespace Markdown
