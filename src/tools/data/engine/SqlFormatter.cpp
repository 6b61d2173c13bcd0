#include "tools/data/engine/SqlFormatter.h"

#include "common/Unicode.h"
#include "tools/data/engine/IcuRegex.h"

#include <QList>
#include <QStringList>

#include <array>
#include <memory>

namespace SqlFormatter {

namespace {

// Comparison operators get one space on each side. The two-character operators go first, and the
// look-arounds of the one-character rules leave them whole; "==" is left alone.
constexpr std::array<RewriteRule, 12> kOperatorRules{{
    {u"(?<=[^ !<>])(<>|!=|>=|<=)(?=[^ ])", u" $1 "},
    {u"(?<=[^ !<>])(<>|!=|>=|<=)(?= )", u" $1"},
    {u"(?<= )(<>|!=|>=|<=)(?=[^ ])", u"$1 "},
    {u"(?<=[^ =<>!])=(?=[^ =])", u" = "},
    {u"(?<=[^ =<>!])=(?= )", u" ="},
    {u"(?<= )=(?=[^ =])", u"= "},
    {u"(?<=[^ <>!=])>(?=[^ =])", u" > "},
    {u"(?<=[^ <>!=])>(?= )", u" >"},
    {u"(?<= )>(?=[^ =])", u"> "},
    {u"(?<=[^ <>!=])<(?=[^ =>])", u" < "},
    {u"(?<=[^ <>!=])<(?= )", u" <"},
    {u"(?<= )<(?=[^ =>])", u"< "},
}};

// Keywords that start a line. The two-word joins come before "JOIN" and "UNION ALL" before "UNION";
// the second break those later keywords put into the pairs is repaired afterwards.
constexpr std::array<const char16_t*, 17> kClauseKeywords{
    u"SELECT", u"FROM", u"WHERE", u"LEFT JOIN", u"RIGHT JOIN", u"INNER JOIN", u"OUTER JOIN", u"FULL JOIN",
    u"CROSS JOIN", u"JOIN", u"ORDER BY", u"GROUP BY", u"HAVING", u"LIMIT", u"OFFSET", u"UNION ALL", u"UNION",
};

constexpr std::array<const char16_t*, 2> kConjunctions{u"AND", u"OR"};

constexpr std::array<std::array<const char16_t*, 2>, 11> kJoinedKeywordRepairs{{
    {u"INNER \nJOIN", u"INNER JOIN"},
    {u"LEFT \nJOIN", u"LEFT JOIN"},
    {u"RIGHT \nJOIN", u"RIGHT JOIN"},
    {u"OUTER \nJOIN", u"OUTER JOIN"},
    {u"FULL \nJOIN", u"FULL JOIN"},
    {u"CROSS \nJOIN", u"CROSS JOIN"},
    {u"ORDER \nBY", u"ORDER BY"},
    {u"GROUP \nBY", u"GROUP BY"},
    {u"UNION \nALL", u"UNION ALL"},
    {u"INSERT \nINTO", u"INSERT INTO"},
    {u"DELETE \nFROM", u"DELETE FROM"},
}};

constexpr std::array<const char16_t*, 36> kCasedKeywords{
    u"SELECT", u"DISTINCT", u"FROM", u"WHERE", u"AS", u"IN", u"NOT", u"NULL", u"IS", u"BETWEEN", u"LIKE", u"EXISTS",
    u"CASE", u"WHEN", u"THEN", u"ELSE", u"END", u"WITH", u"SET", u"VALUES", u"RETURNING", u"INDEX", u"TABLE",
    u"CREATE", u"ALTER", u"DROP", u"INSERT", u"UPDATE", u"DELETE", u"DESC", u"ASC", u"ON", u"AND", u"OR", u"JOIN", u"BY",
};

// Any of the keywords as a whole word in any case, each in a group of its own, so one pass finds them
// all. The keywords hold only letters and spaces, so they need no escaping inside the pattern. A
// keyword written before another that begins the same way ("LEFT JOIN" before "JOIN", "UNION ALL"
// before "UNION") wins where both match, as it would if each had a pass of its own in that order.
template <std::size_t N>
QString keywordPattern(const std::array<const char16_t*, N>& keywords)
{
    QString pattern = QStringLiteral("(?i)\\b(?:");
    for (std::size_t i = 0; i < N; ++i) {
        if (i)
            pattern += u'|';
        pattern += u'(' + QString::fromUtf16(keywords[i]) + u')';
    }
    return pattern + QStringLiteral(")\\b");
}

template <std::size_t N>
std::vector<QString> keywordTexts(const std::array<const char16_t*, N>& keywords, const QString& prefix, bool upper)
{
    std::vector<QString> texts;
    for (const char16_t* keyword : keywords) {
        const QString text = QString::fromUtf16(keyword);
        texts.push_back(prefix + (upper ? text : text.toLower()));
    }
    return texts;
}

struct Patterns {
    RewriteChain operators{kOperatorRules};
    IcuRegex clauses{keywordPattern(kClauseKeywords)};
    IcuRegex conjunctions{keywordPattern(kConjunctions)};
    IcuRegex cased{keywordPattern(kCasedKeywords)};
    std::vector<QString> clauseTexts[2]{keywordTexts(kClauseKeywords, QStringLiteral("\n"), false),
                                        keywordTexts(kClauseKeywords, QStringLiteral("\n"), true)};
    std::vector<QString> conjunctionTexts[2]{keywordTexts(kConjunctions, QStringLiteral("\n  "), false),
                                             keywordTexts(kConjunctions, QStringLiteral("\n  "), true)};
    std::vector<QString> casedTexts = keywordTexts(kCasedKeywords, QString(), true);
};

const Patterns& patterns()
{
    static const Patterns compiled;
    return compiled;
}

bool isLineEnd(char16_t c) { return c == '\n' || c == '\r'; }

// Whether `text` ends with the placeholder of a "--" comment.
bool endsWithLineComment(QStringView text, const Protected& protectedText)
{
    const auto index = protectedText.pieces.placeholderEndingAt(text, text.size());
    return index && protectedText.pieces.piece(*index).startsWith(u"--");
}

// The code-unit offset after the first `count` user-perceived characters, or -1 when there are fewer.
qsizetype offsetAfterCharacters(QStringView text, int count)
{
    unicode::GraphemeIterator it(text);
    for (int i = 0; i < count; ++i) {
        if (!it.next())
            return -1;
    }
    return it.end();
}

QStringView trimSpacesAndTabs(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.sliced(start, end - start);
}

// Whitespace runs become one space. Behind a "--" comment the line break stays, so the code that
// followed it on the next line is not swallowed by the comment when the pieces come back.
QString collapseWhiteSpace(const Protected& protectedText)
{
    const QStringView text = protectedText.text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        qsizetype wordStart = i;
        while (wordStart < n && unicode::isWhiteSpace(unicode::codePointAt(text, wordStart)))
            wordStart += unicode::codeUnitCount(unicode::codePointAt(text, wordStart));
        if (wordStart >= n)
            break;
        qsizetype wordEnd = wordStart;
        while (wordEnd < n) {
            const char32_t c = unicode::codePointAt(text, wordEnd);
            if (unicode::isWhiteSpace(c))
                break;
            wordEnd += unicode::codeUnitCount(c);
        }
        if (!out.isEmpty())
            out += endsWithLineComment(out, protectedText) ? u'\n' : u' ';
        out += text.sliced(wordStart, wordEnd - wordStart);
        i = wordEnd;
    }
    return out;
}

// The lines without trailing spaces and without empty lines. A line that follows the break kept
// behind a "--" comment also loses its leading spaces (an operator rule may have put one there).
QStringList cleanLines(QStringView text, const Protected& protectedText)
{
    QStringList lines;
    qsizetype start = 0;
    bool afterLineComment = false;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QStringView line = text.sliced(start, end - start);
        const bool endsInLineComment = endsWithLineComment(line, protectedText);
        while (!line.isEmpty() && line.back() == u' ')
            line.chop(1);
        if (afterLineComment) {
            while (!line.isEmpty() && line.front() == u' ')
                line = line.sliced(1);
        }
        if (!line.isEmpty())
            lines.append(line.toString());
        afterLineComment = endsInLineComment;
        start = end + 1;
    }
    return lines;
}

void splitSelectColumns(const QStringList& lines, QString& out)
{
    for (const QString& line : lines) {
        if (!out.isEmpty())
            out += u'\n';
        const qsizetype afterKeyword = offsetAfterCharacters(line, 6);
        const qsizetype afterSpace = offsetAfterCharacters(line, 7);
        if (afterSpace < 0 || !line.contains(u',') ||
            unicode::toUpper(QStringView(line).first(afterSpace)) != QLatin1String("SELECT ")) {
            out += line;
            continue;
        }
        out += QStringView(line).first(afterKeyword);
        QStringList columns;
        for (const QStringView piece : QStringView(line).sliced(afterSpace).split(u',')) {
            const QStringView column = trimSpacesAndTabs(piece);
            if (!column.isEmpty())
                columns.append(column.toString());
        }
        for (qsizetype i = 0; i < columns.size(); ++i) {
            out += QStringLiteral("\n  ");
            out += columns[i];
            if (i + 1 < columns.size())
                out += u',';
        }
    }
}

}  // namespace

Protected protectLiterals(QStringView input)
{
    Protected result{QString(), SetAsidePieces(input)};
    const qsizetype n = input.size();
    result.text = result.pieces.protect([&](qsizetype i, char16_t) {
        const char16_t c = input[i].unicode();
        const char16_t next = i + 1 < n ? input[i + 1].unicode() : 0;
        SetAsidePieces::Run run;
        if (c == '\'' || c == '"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (input[j] == QChar(c)) {
                    // A doubled apostrophe is an apostrophe inside the literal.
                    if (c == '\'' && j + 1 < n && input[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            run.end = j;
        } else if (c == '-' && next == '-') {
            run.end = i + 2;
            while (run.end < n && !isLineEnd(input[run.end].unicode()))
                ++run.end;
        } else if (c == '/' && next == '*') {
            const qsizetype close = input.indexOf(u"*/", i + 2);
            run.end = close < 0 ? n : close + 2;
        }
        return run;
    });
    return result;
}

QString formatSQL(QStringView input, bool uppercaseKeywords)
{
    const Patterns& p = patterns();
    const Protected protectedText = protectLiterals(input);
    QString text = collapseWhiteSpace(protectedText);

    text = p.operators.apply(std::move(text));

    text = p.clauses.replaceByGroup(text, p.clauseTexts[uppercaseKeywords]);
    text = p.conjunctions.replaceByGroup(text, p.conjunctionTexts[uppercaseKeywords]);

    for (const auto& [broken, repaired] : kJoinedKeywordRepairs) {
        const QString brokenText = QString::fromUtf16(broken);
        const QString repairedText = QString::fromUtf16(repaired);
        text.replace(brokenText, repairedText, Qt::CaseSensitive);
        text.replace(brokenText.toLower(), repairedText.toLower(), Qt::CaseSensitive);
    }

    if (uppercaseKeywords)
        text = p.cased.replaceByGroup(text, p.casedTexts);

    QString laidOut;
    laidOut.reserve(text.size() + text.size() / 8);
    splitSelectColumns(cleanLines(text, protectedText), laidOut);
    return protectedText.pieces.restore(laidOut);
}

QString formattedSQL(QStringView input, bool uppercaseKeywords)
{
    if (unicode::trimWhiteSpace(input).isEmpty())
        return QString();
    return formatSQL(input, uppercaseKeywords);
}

qsizetype outputLineCount(QStringView formatted)
{
    return formatted.isEmpty() ? 0 : formatted.count(u'\n') + 1;
}

QString outputHeader(QStringView formatted)
{
    const qsizetype lines = outputLineCount(formatted);
    if (lines == 0)
        return QStringLiteral("Output");
    return QString::number(lines) + (lines == 1 ? QStringLiteral(" line") : QStringLiteral(" lines"));
}

}  // namespace SqlFormatter
