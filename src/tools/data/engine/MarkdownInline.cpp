/*
 * Turns one block's text into plain text with style runs and a list of link addresses.
 * InlineParser reads the source once, left to right: ordinary text gathers in a pending buffer and
 * is flushed into nodes, code spans and autolinks become finished nodes, and delimiter runs and
 * brackets become text nodes plus entries on a delimiter stack and a bracket stack. A closing
 * bracket with a valid "(…)" tail pairs the emphasis inside it and marks the nodes after its
 * bracket as one link. At the end the remaining delimiters are paired and assemble folds the style
 * ranges into runs. One step budget is shared by every phase; once it runs out, parsing yields
 * nothing and inlineText shows the source as typed.
 */
#include "tools/data/engine/MarkdownInline.h"

#include "common/Unicode.h"

#include <QUrl>

#include <unicode/uchar.h>

#include <array>
#include <map>

namespace Markdown {

namespace {

// Work allowed per character of the source before the parser gives up. Ordinary text needs a few
// steps per character; only contrived runs of brackets and delimiters come near.
constexpr std::int64_t kStepsPerCharacter = 32;
// Deepest nesting of unescaped parentheses allowed in a bare link address; one more "(" makes
// linkTail fail, so the bracket stays text.
constexpr int kMaxParenthesisNesting = 32;

// The four ranges cover the 32 ASCII punctuation characters, from "!" to "/", ":" to "@", "[" to
// "`" and "{" to "~".
bool isAsciiPunctuation(char16_t c)
{
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

// Tab, line feed, form feed, carriage return and the space separators.
bool isUnicodeWhiteSpace(char32_t c)
{
    return c == '\n' || c == '\f' || c == '\r' || unicode::isHorizontalWhiteSpace(c);
}

// Outside ASCII, any ICU general category of punctuation (P*) or symbol (S*) counts, so "€" (Sc)
// counts as punctuation for the flanking tests.
bool isUnicodePunctuation(char32_t c)
{
    if (c < 0x80)
        return isAsciiPunctuation(char16_t(c));
    const auto mask = U_GET_GC_MASK(UChar32(c));
    return (mask & (U_GC_P_MASK | U_GC_S_MASK)) != 0;
}

// The characters at which the default branch of run() stops copying plain text. "!" is on the list
// but only starts an image before "["; otherwise run() appends it on its own.
bool isSpecial(char16_t c)
{
    switch (c) {
    case '\\':
    case '`':
    case '*':
    case '_':
    case '~':
    case '[':
    case ']':
    case '!':
    case '<':
    case '&':
        return true;
    default:
        return false;
    }
}

struct NamedReference {
    const char16_t* name;
    char16_t character;
};

// The character references met in everyday text; others show as typed.
constexpr std::array<NamedReference, 16> kNamedReferences{{
    {u"amp", u'&'},      {u"lt", u'<'},        {u"gt", u'>'},      {u"quot", u'"'},
    {u"apos", u'\''},    {u"nbsp", u'\u00A0'}, {u"copy", u'\u00A9'}, {u"reg", u'\u00AE'},
    {u"trade", u'\u2122'}, {u"hellip", u'\u2026'}, {u"mdash", u'\u2014'}, {u"ndash", u'\u2013'},
    {u"laquo", u'\u00AB'}, {u"raquo", u'\u00BB'}, {u"middot", u'\u00B7'}, {u"times", u'\u00D7'},
}};

// A character reference at `at` ("&amp;", "&#65;", "&#x41;"): appends its character and returns the
// position after it, or returns `at` when there is none.
qsizetype readReference(QStringView s, qsizetype at, QString& out)
{
    const qsizetype n = s.size();
    qsizetype j = at + 1;
    if (j < n && s[j] == u'#') {
        ++j;
        const bool hex = j < n && (s[j] == u'x' || s[j] == u'X');
        if (hex)
            ++j;
        const qsizetype digitsStart = j;
        char32_t value = 0;
        // At most 6 hex or 7 decimal digits are read, so the value fits easily in char32_t.
        // "&#x41;" reads 4 then 1, giving 0x41 = 65, which is "A".
        while (j < n && j - digitsStart < (hex ? 6 : 7)) {
            const char16_t c = s[j].unicode();
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                break;
            value = value * (hex ? 16 : 10) + char32_t(digit);
            ++j;
        }
        // A reference needs at least one digit and ";" right after the last one read. "&#12a;"
        // stops at "a" and 8 decimal digits stop at the eighth, so both leave the "&" as text.
        if (j == digitsStart || j >= n || s[j] != u';')
            return at;
        // Zero, values past U+10FFFF and surrogate halves are shown as U+FFFD instead of failing.
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            value = 0xFFFD;
        unicode::appendCodePoint(out, value);
        return j + 1;
    }
    const qsizetype nameStart = j;
    // Names are at most 32 ASCII letters or digits; the < 0x80 test keeps non-ASCII letters out.
    while (j < n && j - nameStart < 32 && s[j].unicode() < 0x80 && s[j].isLetterOrNumber())
        ++j;
    if (j == nameStart || j >= n || s[j] != u';')
        return at;
    const QStringView name = s.sliced(nameStart, j - nameStart);
    // Linear search of the 16 known names; an unknown name such as "&euro;" returns `at`, so the
    // caller keeps the "&" as typed.
    for (const NamedReference& reference : kNamedReferences) {
        if (name == QStringView(reference.name)) {
            out += QChar(reference.character);
            return j + 1;
        }
    }
    return at;
}

// Backslash escapes and character references resolved, as in a link address or title.
QString unescaped(QStringView s)
{
    // A backslash counts as an escape only before ASCII punctuation: "\(" gives "(", while "\a"
    // keeps both characters.
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size();) {
        if (s[i] == u'\\' && i + 1 < s.size() && isAsciiPunctuation(s[i + 1].unicode())) {
            out += s[i + 1];
            i += 2;
        } else if (s[i] == u'&') {
            const qsizetype after = readReference(s, i, out);
            if (after == i)
                out += s[i++];
            else
                i = after;
        } else {
            out += s[i++];
        }
    }
    return out;
}

class InlineParser {
public:
    // The budget is 32 steps per source character plus a fixed 4096, so a 100-character line gets
    // 3200 + 4096 = 7296 steps and even an empty one has room.
    explicit InlineParser(QStringView source)
        : m_s(source), m_budget(kStepsPerCharacter * std::int64_t(source.size()) + 4096)
    {
    }

    // Meant to be called once per parser: it consumes the backtick lists and leaves the stacks
    // changed.
    std::optional<InlineText> run()
    {
        collectBacktickRuns();
        const qsizetype n = m_s.size();
        qsizetype i = 0;
        while (i < n) {
            // One step per dispatch; the helpers spend more for their inner loops and set
            // m_overBudget, which is checked after the switch.
            if (!spend(1))
                return std::nullopt;
            const char16_t c = m_s[i].unicode();
            switch (c) {
            case '\\':
                // An escaped character goes straight into pending text, so it can never open a
                // code span, emphasis or link.
                if (i + 1 < n && isAsciiPunctuation(m_s[i + 1].unicode())) {
                    m_pending += m_s[i + 1];
                    i += 2;
                } else {
                    m_pending += m_s[i++];
                }
                break;
            case '`':
                i = codeSpan(i);
                break;
            case '*':
            case '_':
            case '~':
                i = delimiterRun(i);
                break;
            case '[':
                pushBracket(i, 1, false);
                ++i;
                break;
            case '!':
                if (i + 1 < n && m_s[i + 1] == u'[') {
                    pushBracket(i, 2, true);
                    i += 2;
                } else {
                    m_pending += m_s[i++];
                }
                break;
            case ']':
                i = closeBracket(i);
                break;
            case '<':
                i = autolink(i);
                break;
            case '&': {
                const qsizetype after = readReference(m_s, i, m_pending);
                if (after == i)
                    m_pending += m_s[i++];
                else
                    i = after;
                break;
            }
            // Copies the whole run up to the next special character in one step, so plain text
            // costs far less than its length.
            default: {
                qsizetype j = i + 1;
                while (j < n && !isSpecial(m_s[j].unicode()))
                    ++j;
                m_pending += m_s.sliced(i, j - i);
                i = j;
            }
            }
            if (m_overBudget)
                return std::nullopt;
        }
        // Trailing text must become a node before emphasis is processed and runs are assembled.
        flushText();
        // A bottom of -1 lies below every delimiter index, so every delimiter still on the stack
        // takes part.
        processEmphasis(-1);
        if (m_overBudget)
            return std::nullopt;
        return assemble();
    }

private:
    // One fragment of output in source order. Delimiter and bracket nodes are trimmed or cleared
    // in place, and an emptied node contributes nothing to the result.
    struct Node {
        QString text;
        std::uint8_t styles = 0;
        int link = -1;
    };
    // `length` is what is still unmatched, `originalLength` feeds the rule of three. previous and
    // next link the live stack by index, -1 at each end; unlinked entries stay in the vector.
    struct Delimiter {
        int node;
        char16_t character;
        int length;
        int originalLength;
        bool canOpen;
        bool canClose;
        int previous;
        int next;
    };
    // `node` is the node holding the "[" or "![" text, which is cleared when the link is made.
    struct Bracket {
        int node;
        int delimiterBottom;  // the top delimiter when the bracket opened
        bool image;
    };
    // Half-open node range: the nodes from `from` up to but not including `to` carry `style`.
    struct StyleRange {
        int from;
        int to;
        std::uint8_t style;
    };

    // Once the budget goes negative the flag stays set, and every later call fails.
    bool spend(std::int64_t steps)
    {
        m_budget -= steps;
        if (m_budget < 0)
            m_overBudget = true;
        return !m_overBudget;
    }

    void flushText()
    {
        if (!m_pending.isEmpty()) {
            m_nodes.push_back({m_pending});
            m_pending.clear();
        }
    }

    // Flushes pending text first so the new node keeps its place in source order; returns the new
    // node's index.
    int addNode(QString text, std::uint8_t styles = 0, int link = -1)
    {
        flushText();
        m_nodes.push_back({std::move(text), styles, link});
        return int(m_nodes.size()) - 1;
    }

    // The start of the source reads as a newline, so a run at the very start counts as preceded by
    // white space. A surrogate pair before i is combined into one code point.
    char32_t codePointBefore(qsizetype i) const
    {
        if (i <= 0)
            return '\n';
        if (i >= 2 && QChar::isLowSurrogate(m_s[i - 1].unicode()) && QChar::isHighSurrogate(m_s[i - 2].unicode()))
            return unicode::codePointAt(m_s, i - 2);
        return m_s[i - 1].unicode();
    }
    // Past the end likewise reads as a newline.
    char32_t codePointAt(qsizetype i) const { return i < m_s.size() ? unicode::codePointAt(m_s, i) : '\n'; }

    // Every maximal run of backticks, by length, so that finding a code span's closing run costs no
    // rescanning: the runs of each length are visited in order, once.
    void collectBacktickRuns()
    {
        const qsizetype n = m_s.size();
        for (qsizetype i = 0; i < n;) {
            if (m_s[i] != u'`') {
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j < n && m_s[j] == u'`')
                ++j;
            auto& runs = m_backtickRuns[j - i];
            runs.starts.push_back(i);
            i = j;
        }
    }

    qsizetype codeSpan(qsizetype i)
    {
        const qsizetype n = m_s.size();
        qsizetype end = i;
        while (end < n && m_s[end] == u'`')
            ++end;
        const qsizetype length = end - i;
        auto found = m_backtickRuns.find(length);
        if (found != m_backtickRuns.end()) {
            Runs& runs = found->second;
            // Moves the cursor past runs that start before this one ends, including the opening
            // run itself. The cursor only moves forward, so each list is walked once over the
            // whole parse.
            while (runs.next < runs.starts.size() && runs.starts[runs.next] < end)
                ++runs.next;
            if (runs.next < runs.starts.size()) {
                // With "`a``b`" the opener at 0 has length 1, the run at 0 is skipped, close = 5,
                // and the content is "a``b": a run of another length does not close.
                const qsizetype close = runs.starts[runs.next];
                QStringView content = m_s.sliced(end, close - end);
                bool onlySpaces = true;
                for (const QChar c : content)
                    onlySpaces = onlySpaces && c == u' ';
                // One space is stripped from each end only when both ends are spaces and the
                // content is not all spaces: "`` ` ``" gives "`".
                if (content.size() >= 2 && content.front() == u' ' && content.back() == u' ' && !onlySpaces)
                    content = content.sliced(1, content.size() - 2);
                addNode(content.toString(), InlineStyle::code);
                return close + length;
            }
        }
        // With no closing run of the same length, the whole opening run stays literal text.
        m_pending += m_s.sliced(i, length);
        return end;
    }

    qsizetype delimiterRun(qsizetype i)
    {
        const QChar c = m_s[i];
        const qsizetype n = m_s.size();
        qsizetype end = i;
        while (end < n && m_s[end] == c)
            ++end;
        const qsizetype length = end - i;
        // Tilde runs of 3 or more are never strikethrough and stay text.
        if (c == u'~' && length > 2) {
            m_pending += m_s.sliced(i, length);
            return end;
        }
        const char32_t before = codePointBefore(i);
        const char32_t after = codePointAt(end);
        const bool spaceBefore = isUnicodeWhiteSpace(before);
        const bool spaceAfter = isUnicodeWhiteSpace(after);
        const bool punctuationBefore = isUnicodePunctuation(before);
        const bool punctuationAfter = isUnicodePunctuation(after);
        // The flanking tests of CommonMark. In "a*b" the star has a letter on both sides, so it is
        // both left and right flanking and can open and close.
        const bool leftFlanking = !spaceAfter && (!punctuationAfter || spaceBefore || punctuationBefore);
        const bool rightFlanking = !spaceBefore && (!punctuationBefore || spaceAfter || punctuationAfter);
        bool canOpen = leftFlanking;
        bool canClose = rightFlanking;
        // For "_" a run that flanks both ways may open only after punctuation and close only
        // before it; in "a_b" neither holds, so underscores inside words stay text.
        if (c == u'_') {
            canOpen = leftFlanking && (!rightFlanking || punctuationBefore);
            canClose = rightFlanking && (!leftFlanking || punctuationAfter);
        }
        // The run's characters become a text node whether or not they are pushed as a delimiter;
        // pairing later chops the characters it uses.
        const int node = addNode(m_s.sliced(i, length).toString());
        // Keeps int(length) and later sums of two lengths within int.
        if (length > INT32_MAX / 2) {
            // So long a run cannot pair up in any way that matters; it stays text.
            return end;
        }
        // Pushed as the new top, linked below the previous top.
        Delimiter d{node, c.unicode(), int(length), int(length), canOpen, canClose, m_top, -1};
        m_delimiters.push_back(d);
        const int index = int(m_delimiters.size()) - 1;
        if (m_top >= 0)
            m_delimiters[std::size_t(m_top)].next = index;
        m_top = index;
        return end;
    }

    // Removes the entry from the live list only; its own previous and next stay as they were,
    // which lets processEmphasis read closer.next after unlinking.
    void unlink(int index)
    {
        Delimiter& d = m_delimiters[std::size_t(index)];
        if (d.previous >= 0)
            m_delimiters[std::size_t(d.previous)].next = d.next;
        if (d.next >= 0)
            m_delimiters[std::size_t(d.next)].previous = d.previous;
        else
            m_top = d.previous;
    }

    void pushBracket(qsizetype i, qsizetype length, bool image)
    {
        const int node = addNode(m_s.sliced(i, length).toString());
        // Records the current top so that closing this bracket pairs only the delimiters opened
        // after it.
        m_brackets.push_back({node, m_top, image});
    }

    void popBracket()
    {
        m_brackets.pop_back();
        // Keeps m_inactiveBelow no larger than the stack, so a later bracket pushed at this height
        // is active again.
        m_inactiveBelow = std::min(m_inactiveBelow, m_brackets.size());
    }

    qsizetype closeBracket(qsizetype i)
    {
        if (m_brackets.empty()) {
            m_pending += u']';
            return i + 1;
        }
        // Brackets below m_inactiveBelow lie before a finished link; closing one only pops it and
        // keeps "]" as text.
        if (m_brackets.size() - 1 < m_inactiveBelow) {
            popBracket();
            m_pending += u']';
            return i + 1;
        }
        QString address;
        const qsizetype end = linkTail(i + 1, address);
        // Without a "(…)" tail the bracket is dropped, and both its "[" node and this "]" stay as
        // text.
        if (end < 0) {
            popBracket();
            m_pending += u']';
            return i + 1;
        }
        const Bracket bracket = m_brackets.back();
        flushText();
        // Emphasis inside the link text is paired now, so no delimiter inside can pair with one
        // outside.
        processEmphasis(bracket.delimiterBottom);
        // The "[" or "![" text disappears; the "]" was never added and the tail is consumed by
        // returning `end`.
        m_nodes[std::size_t(bracket.node)].text.clear();
        if (!bracket.image) {
            m_links.append(address);
            const int link = int(m_links.size()) - 1;
            // Every node after the bracket joins the link unless it already has one, such as an
            // autolink inside. Images get no link, so their description shows as plain text.
            for (std::size_t k = std::size_t(bracket.node) + 1; k < m_nodes.size(); ++k) {
                if (m_nodes[k].link < 0)
                    m_nodes[k].link = link;
            }
        }
        popBracket();
        // No link inside a link: the brackets opened before this one can no longer make one.
        if (!bracket.image)
            m_inactiveBelow = m_brackets.size();
        return end;
    }

    void skipSpaces(qsizetype& j) const
    {
        while (j < m_s.size() && (m_s[j] == u' ' || m_s[j] == u'\t'))
            ++j;
    }

    // The "(address "title")" after a link's text: the position after it, with the address, or -1.
    qsizetype linkTail(qsizetype j, QString& address)
    {
        const qsizetype n = m_s.size();
        if (j >= n || m_s[j] != u'(')
            return -1;
        ++j;
        skipSpaces(j);
        const qsizetype start = j;
        if (j < n && m_s[j] == u'<') {
            ++j;
            while (j < n && m_s[j] != u'>') {
                if (!spend(1) || m_s[j] == u'<' || m_s[j] == u'\n' || m_s[j] == u'\r')
                    return -1;
                j += m_s[j] == u'\\' && j + 1 < n && isAsciiPunctuation(m_s[j + 1].unicode()) ? 2 : 1;
            }
            if (j >= n)
                return -1;
            address = unescaped(m_s.sliced(start + 1, j - start - 1));
            ++j;
        } else {
            int depth = 0;
            while (j < n) {
                if (!spend(1))
                    return -1;
                const char16_t c = m_s[j].unicode();
                if (c == '\\' && j + 1 < n && isAsciiPunctuation(m_s[j + 1].unicode())) {
                    j += 2;
                    continue;
                }
                if (c <= 0x20 || c == 0x7F)
                    break;
                if (c == '(') {
                    if (++depth > kMaxParenthesisNesting)
                        return -1;
                } else if (c == ')') {
                    if (depth == 0)
                        break;
                    --depth;
                }
                ++j;
            }
            if (depth != 0)
                return -1;
            address = unescaped(m_s.sliced(start, j - start));
        }
        const qsizetype beforeSpaces = j;
        skipSpaces(j);
        // A title counts only after at least one space or tab. Its text is checked and skipped but
        // not kept.
        if (j < n && j > beforeSpaces && (m_s[j] == u'"' || m_s[j] == u'\'' || m_s[j] == u'(')) {
            const char16_t close = m_s[j] == u'(' ? u')' : m_s[j].unicode();
            ++j;
            while (j < n && m_s[j] != QChar(close)) {
                if (!spend(1) || (close == ')' && m_s[j] == u'('))
                    return -1;
                // Inside a title any backslash skips the next character, so "\"" does not end a
                // quoted title.
                j += m_s[j] == u'\\' && j + 1 < n ? 2 : 1;
            }
            if (j >= n)
                return -1;
            ++j;
            skipSpaces(j);
        }
        // The tail must end with ")"; anything else left over fails the link.
        if (j >= n || m_s[j] != u')')
            return -1;
        return j + 1;
    }

    // <scheme:…> or <name@host>.
    qsizetype autolink(qsizetype i)
    {
        const qsizetype n = m_s.size();
        qsizetype j = i + 1;
        auto isAsciiLetter = [](char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
        auto isAsciiAlnum = [&](char16_t c) { return isAsciiLetter(c) || (c >= '0' && c <= '9'); };
        // A scheme of 2 to 32 characters, then anything but spaces, controls and angle brackets.
        if (j < n && isAsciiLetter(m_s[j].unicode())) {
            qsizetype k = j + 1;
            while (k < n && k - j < 33 &&
                   (isAsciiAlnum(m_s[k].unicode()) || m_s[k] == u'+' || m_s[k] == u'.' || m_s[k] == u'-'))
                ++k;
            if (k < n && m_s[k] == u':' && k - j >= 2 && k - j <= 32) {
                qsizetype e = k + 1;
                while (e < n && m_s[e].unicode() > 0x20 && m_s[e] != u'<' && m_s[e] != u'>' && m_s[e].unicode() != 0x7F)
                    ++e;
                if (e < n && m_s[e] == u'>') {
                    const QString address = m_s.sliced(j, e - j).toString();
                    m_links.append(address);
                    addNode(address, 0, int(m_links.size()) - 1);
                    return e + 1;
                }
            }
        }
        // name@host.example
        const QStringView localSpecials = u".!#$%&'*+/=?^_`{|}~-";
        qsizetype k = j;
        while (k < n && (isAsciiAlnum(m_s[k].unicode()) || localSpecials.contains(m_s[k])))
            ++k;
        if (k > j && k < n && m_s[k] == u'@') {
            qsizetype e = k + 1;
            bool labelStart = true;
            bool valid = true;
            while (e < n && m_s[e] != u'>') {
                const char16_t c = m_s[e].unicode();
                if (isAsciiAlnum(c)) {
                    labelStart = false;
                } else if (c == '-' && !labelStart) {
                } else if (c == '.' && !labelStart) {
                    labelStart = true;
                } else {
                    valid = false;
                    break;
                }
                ++e;
            }
            if (valid && e < n && e > k + 1 && !labelStart && m_s[e - 1] != u'-') {
                const QString address = m_s.sliced(j, e - j).toString();
                m_links.append(QStringLiteral("mailto:") + address);
                addNode(address, 0, int(m_links.size()) - 1);
                return e + 1;
            }
        }
        // No autolink: the "<" stays text and scanning goes on from the next character, so
        // anything inside is parsed normally.
        m_pending += u'<';
        return i + 1;
    }

    // Pairs the delimiters above `bottom` into emphasis, strong emphasis and strikethrough, after the
    // "process emphasis" procedure of CommonMark; then drops them from the stack.
    void processEmphasis(int bottom)
    {
        // Per delimiter character, closing-run length modulo 3 and whether the closer can open: the
        // delimiter below which no opener was found, so no search goes below it twice.
        int openersBottom[3][3][2];
        for (auto& byCharacter : openersBottom)
            for (auto& byLength : byCharacter)
                byLength[0] = byLength[1] = bottom;
        int current = m_top;
        // Nothing lies above bottom. Indices grow with each push, so "above bottom" means an index
        // greater than bottom.
        if (current <= bottom)
            return;
        // Walks down from the top to the lowest delimiter above bottom; closers are then visited
        // upward.
        while (m_delimiters[std::size_t(current)].previous > bottom)
            current = m_delimiters[std::size_t(current)].previous;
        while (current >= 0) {
            if (!spend(1))
                return;
            Delimiter& closer = m_delimiters[std::size_t(current)];
            if (!closer.canClose) {
                current = closer.next;
                continue;
            }
            const int characterIndex = closer.character == '*' ? 0 : closer.character == '_' ? 1 : 2;
            // Openers are searched only above this mark, so a failed search is never repeated for
            // closers of the same kind.
            int& lowest = openersBottom[characterIndex][closer.originalLength % 3][closer.canOpen ? 1 : 0];
            int opener = closer.previous;
            bool found = false;
            while (opener > bottom && opener > lowest) {
                if (!spend(1))
                    return;
                const Delimiter& o = m_delimiters[std::size_t(opener)];
                if (o.character == closer.character && o.canOpen) {
                    if (closer.character == '~') {
                        // Strikethrough pairs only runs of equal length: "~a~~" stays text.
                        found = o.length == closer.length;
                    } else {
                        // The rule of three: in "*foo**bar*" the "**" can open and close, and 1 +
                        // 2 = 3, so it does not close the first "*" and the outer stars pair
                        // instead.
                        const bool oddMatch = (o.canClose || closer.canOpen) &&
                                              (o.originalLength + closer.originalLength) % 3 == 0 &&
                                              !(o.originalLength % 3 == 0 && closer.originalLength % 3 == 0);
                        found = !oddMatch;
                    }
                    if (found)
                        break;
                }
                opener = o.previous;
            }
            if (!found) {
                // No opener exists at or below this closer's predecessor for closers of this kind.
                // A closer that cannot open is removed, but one that can still serve as an opener
                // later.
                lowest = closer.previous;
                const int next = closer.next;
                if (!closer.canOpen)
                    unlink(current);
                current = next;
                continue;
            }
            Delimiter& o = m_delimiters[std::size_t(opener)];
            // Strong needs 2 characters on both sides, else one character makes emphasis.
            // "***a***" uses 2 as strong, then the 1 left on each side makes emphasis on the next
            // pass, because current stays on the closer.
            int use = 1;
            std::uint8_t style = InlineStyle::emphasis;
            if (closer.character == '~') {
                use = closer.length;
                style = InlineStyle::strikethrough;
            } else if (o.length >= 2 && closer.length >= 2) {
                use = 2;
                style = InlineStyle::strong;
            }
            o.length -= use;
            closer.length -= use;
            // Characters are taken from the inner ends, so leftover delimiter text stays on the
            // outside.
            m_nodes[std::size_t(o.node)].text.chop(use);
            m_nodes[std::size_t(closer.node)].text.remove(0, use);
            m_ranges.push_back({o.node + 1, closer.node, style});
            // Delimiters between the pair can no longer pair across it and are removed from the
            // stack.
            for (int between = closer.previous; between != opener;) {
                const int previous = m_delimiters[std::size_t(between)].previous;
                unlink(between);
                between = previous;
            }
            if (o.length == 0)
                unlink(opener);
            if (closer.length == 0) {
                const int next = closer.next;
                unlink(current);
                current = next;
            }
        }
        // Unpaired delimiters above bottom leave the stack; their text stays as typed.
        while (m_top > bottom)
            unlink(m_top);
    }

    InlineText assemble()
    {
        const std::size_t count = m_nodes.size();
        // A difference array: each range adds 1 at its first node and subtracts 1 at its end, so a
        // running count tells which styles cover a node even when ranges of one style nest.
        std::vector<std::array<int, 3>> changes(count + 1, {0, 0, 0});
        for (const StyleRange& range : m_ranges) {
            const int bit = range.style == InlineStyle::strong ? 0 : range.style == InlineStyle::emphasis ? 1 : 2;
            changes[std::size_t(range.from)][std::size_t(bit)] += 1;
            changes[std::size_t(range.to)][std::size_t(bit)] -= 1;
        }
        InlineText result;
        result.links = m_links;
        std::array<int, 3> open{0, 0, 0};
        for (std::size_t k = 0; k < count; ++k) {
            for (std::size_t b = 0; b < 3; ++b)
                open[b] += changes[k][b];
            const Node& node = m_nodes[k];
            // Emptied nodes still update the counts above, but add no text.
            if (node.text.isEmpty())
                continue;
            std::uint8_t styles = node.styles;
            if (open[0] > 0)
                styles |= InlineStyle::strong;
            if (open[1] > 0)
                styles |= InlineStyle::emphasis;
            if (open[2] > 0)
                styles |= InlineStyle::strikethrough;
            // A node alike in styles and link to the previous run extends it, so neighbouring runs
            // always differ.
            if (!result.runs.empty() && result.runs.back().styles == styles && result.runs.back().link == node.link) {
                result.runs.back().length += node.text.size();
            } else {
                result.runs.push_back({result.text.size(), node.text.size(), styles, node.link});
            }
            result.text += node.text;
        }
        return result;
    }

    // Run starts of one backtick length in ascending order, with `next` as a cursor that only
    // moves forward.
    struct Runs {
        std::vector<qsizetype> starts;
        std::size_t next = 0;
    };

    // A view into the caller's text, which must outlive the parser.
    QStringView m_s;
    std::int64_t m_budget;
    bool m_overBudget = false;
    // Text read but not yet turned into a node.
    QString m_pending;
    std::vector<Node> m_nodes;
    std::vector<Delimiter> m_delimiters;
    // Index of the top live delimiter, or -1 when the stack is empty.
    int m_top = -1;
    std::vector<Bracket> m_brackets;
    // Brackets at stack indices below this cannot make a link.
    std::size_t m_inactiveBelow = 0;
    std::vector<StyleRange> m_ranges;
    QStringList m_links;
    std::map<qsizetype, Runs> m_backtickRuns;
};

}  // namespace

std::optional<InlineText> parseInline(QStringView source)
{
    // A fresh parser per call, since run() consumes its state.
    return InlineParser(source).run();
}

InlineText inlineText(QStringView source)
{
    if (std::optional<InlineText> parsed = parseInline(source))
        return std::move(*parsed);
    // Fallback when the budget runs out: the source as typed in one unstyled, unlinked run. Empty
    // source gives no runs.
    InlineText verbatim;
    verbatim.text = source.toString();
    if (!verbatim.text.isEmpty())
        verbatim.runs.push_back({0, verbatim.text.size(), 0, -1});
    return verbatim;
}

bool isOpenableLink(const QString& address)
{
    // Strict parsing rejects malformed addresses before the scheme is looked at.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    // The scheme is compared in lower case, so "HTTPS:" counts. "http:" needs a host and "mailto:"
    // a path; a bare "mailto:" is refused.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return false;
}

}  // namespace Markdown
