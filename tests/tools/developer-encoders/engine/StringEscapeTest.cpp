/*
 * Checks four escaping dialects (JavaScript, HTML, SQL and JSON string) against fixed tables in
 * both directions, then that unescaping each escaper's output restores a set of awkward texts,
 * that JSON output parses through Qt's JSON reader, and the row labels, mode lookup and heading.
 * Both tables go through outputRows, which yields labelled rows; expectRows compares them by
 * position, so the field order of RowsCase must follow the row order that RowsAndModes pins down.
 */
#include "tools/developer-encoders/engine/StringEscape.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace StringEscape;
using namespace Qt::StringLiterals;

namespace {

// Texts that trip naive escapers: escapes written literally, every control character, quotes next
// to backslashes, references, a NUL, a lone surrogate.
QStringList trickyTexts()
{
    // Collects all 32 C0 control characters, U+0000 through U+001F, so each escaper sees every one
    // of them.
    QString controls;
    for (char16_t c = 0; c < 0x20; ++c)
        controls += QChar(c);
    return {
        u"plain"_s,
        u"\\"_s,
        u"\\\\n"_s,
        u"a\\nb\\'c\\\"d"_s,
        u"\\u0041 \\u0000 \\u001f \\/"_s,
        u"trailing\\"_s,
        u"'''"_s,
        u"it's \"quoted\""_s,
        u"&amp; &lt;b&gt; &#39; &apos; &quot; &#x41;"_s,
        u"line\r\nbreak\ttab"_s,
        controls,
        u"nul\0here\\\0"_s,
        u"caf\u00E9 \U0001F600 \u2028"_s,
        QString(QChar(0xD800)) + u"lone"_s,
    };
}

// The four rows of one input in one mode: JAVASCRIPT, HTML, SQL, JSON STRING.
struct RowsCase {
    // The order is JAVASCRIPT, HTML, SQL, JSON STRING, matching rows 0 to 3, because expectRows
    // pairs fields with rows by index.
    QString input, javaScript, html, sql, json;
};

// The failure message carries the row's label, so a mismatch names the dialect and not only the
// input.
void expectRows(EscapeMode mode, std::initializer_list<RowsCase> cases)
{
    for (const RowsCase& c : cases) {
        const auto rows = outputRows(mode, c.input);
        const QString expected[] = {c.javaScript, c.html, c.sql, c.json};
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(rows[i].value, expected[i]) << rows[i].label.toStdString() << ": " << c.input.toStdString();
    }
}

}  // namespace

TEST(StringEscape, EscapeTable)
{
    expectRows(EscapeMode::escape, {
        {u"a'b"_s, u"a\\'b"_s, u"a&#39;b"_s, u"a''b"_s, u"a'b"_s},
        {u"\\"_s, u"\\\\"_s, u"\\"_s, u"\\"_s, u"\\\\"_s},
        {u"\t\b"_s, u"\\t\b"_s, u"\t\b"_s, u"\t\b"_s, u"\\t\\b"_s},
        {u"\"\n\r\f"_s, u"\\\"\\n\\r\f"_s, u"&quot;\n\r\f"_s, u"\"\n\r\f"_s, u"\\\"\\n\\r\\f"_s},
        {u"\0\x01\x1f\x7f"_s, u"\0\x01\x1f\x7f"_s, u"\0\x01\x1f\x7f"_s, u"\0\x01\x1f\x7f"_s, u"\\u0000\\u0001\\u001f\x7f"_s},
        {u"caf\u00E9/\U0001F600"_s, u"caf\u00E9/\U0001F600"_s, u"caf\u00E9/\U0001F600"_s, u"caf\u00E9/\U0001F600"_s,
         u"caf\u00E9/\U0001F600"_s},
        {u"1<2 & \"x\" > y"_s, u"1<2 & \\\"x\\\" > y"_s, u"1&lt;2 &amp; &quot;x&quot; &gt; y"_s, u"1<2 & \"x\" > y"_s,
         u"1<2 & \\\"x\\\" > y"_s},
        {u"&lt;"_s, u"&lt;"_s, u"&amp;lt;"_s, u"&lt;"_s, u"&lt;"_s},
        {u""_s, u""_s, u""_s, u""_s, u""_s},
    });
}

TEST(StringEscape, UnescapeTable)
{
    expectRows(EscapeMode::unescape, {
        // An escaped backslash never pairs with the letter after it.
        {u"\\\\n"_s, u"\\n"_s, u"\\\\n"_s, u"\\\\n"_s, u"\\n"_s},
        {u"\\u0041"_s, u"\\u0041"_s, u"\\u0041"_s, u"\\u0041"_s, u"\\u0041"_s},
        {u"\\'"_s, u"'"_s, u"\\'"_s, u"\\'"_s, u"\\'"_s},
        {u"\\b\\f\\/"_s, u"\\b\\f\\/"_s, u"\\b\\f\\/"_s, u"\\b\\f\\/"_s, u"\b\f\\/"_s},
        {u"\\u001F\\u0000\\u0020\\u001"_s, u"\\u001F\\u0000\\u0020\\u001"_s, u"\\u001F\\u0000\\u0020\\u001"_s,
         u"\\u001F\\u0000\\u0020\\u001"_s, u"\x1f\0\\u0020\\u001"_s},
        {u"\\n\\r\\t\\\"x\\"_s, u"\n\r\t\"x\\"_s, u"\\n\\r\\t\\\"x\\"_s, u"\\n\\r\\t\\\"x\\"_s, u"\n\r\t\"x\\"_s},
        {u"it''s '''"_s, u"it''s '''"_s, u"it''s '''"_s, u"it's ''"_s, u"it''s '''"_s},
        // A NUL in the text stays a NUL.
        {u"a\0b"_s, u"a\0b"_s, u"a\0b"_s, u"a\0b"_s, u"a\0b"_s},
        {u"&lt;b&gt; &#39;&apos;&quot;"_s, u"&lt;b&gt; &#39;&apos;&quot;"_s, u"<b> ''\""_s, u"&lt;b&gt; &#39;&apos;&quot;"_s,
         u"&lt;b&gt; &#39;&apos;&quot;"_s},
        // A reference that stood in the text comes back as that text, not decoded once more; other
        // spellings and other references stay as typed.
        {u"&amp;lt; &#60;&#x27;&copy;&AMP;&amp &lt"_s, u"&amp;lt; &#60;&#x27;&copy;&AMP;&amp &lt"_s,
         u"&lt; &#60;&#x27;&copy;&AMP;&amp &lt"_s, u"&amp;lt; &#60;&#x27;&copy;&AMP;&amp &lt"_s,
         u"&amp;lt; &#60;&#x27;&copy;&AMP;&amp &lt"_s},
    });
}

// Each pair must invert exactly, even for texts holding literal escape sequences, a trailing
// backslash, a NUL or a lone surrogate.
TEST(StringEscape, UnescapingWhatWasEscapedGivesTheTextBack)
{
    for (const QString& text : trickyTexts()) {
        EXPECT_EQ(unescapeJavaScript(escapeJavaScript(text)), text) << text.toStdString();
        EXPECT_EQ(unescapeHTML(escapeHTML(text)), text) << text.toStdString();
        EXPECT_EQ(unescapeSQL(escapeSQL(text)), text) << text.toStdString();
        EXPECT_EQ(unescapeJSON(escapeJSON(text)), text) << text.toStdString();
    }
}

TEST(StringEscape, JsonOutputIsAValidJsonString)
{
    QString everyAscii;
    for (char16_t c = 0; c < 0x80; ++c)
        everyAscii += QChar(c);
    for (const QString& text : QStringList{everyAscii, u"caf\u00E9 \U0001F600 \u2028"_s}) {
        // Wrapping the output in ["..."] makes Qt read it as one JSON string. The raw 0x7F is
        // valid because JSON only requires characters below U+0020 to be escaped.
        const QString document = u"[\""_s + escapeJSON(text) + u"\"]"_s;
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(document.toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        EXPECT_EQ(parsed.array().at(0).toString(), text);
    }
}

TEST(StringEscape, RowsAndModes)
{
    const QString labels[] = {u"JAVASCRIPT"_s, u"HTML"_s, u"SQL"_s, u"JSON STRING"_s};
    const auto rows = outputRows(EscapeMode::unescape, u"x"_s);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(rows[i].label, labels[i]);
    // The raw value is matched as spelled, and the lowercase "escape" is not accepted.
    EXPECT_EQ(modeFromRawValue(u"Unescape"), EscapeMode::unescape);
    EXPECT_EQ(modeFromRawValue(u"escape"), std::nullopt);
    EXPECT_EQ(outputHeading(EscapeMode::unescape), u"Unescaped Output");
}
