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

}  // namespace

TEST(StringEscape, EscapeTable)
{
    struct Case {
        QString input, javaScript, sql, json;
    } cases[] = {
        {u"a'b"_s, u"a\\'b"_s, u"a''b"_s, u"a'b"_s},
        {u"\\"_s, u"\\\\"_s, u"\\"_s, u"\\\\"_s},
        {u"\t\b"_s, u"\\t\b"_s, u"\t\b"_s, u"\\t\\b"_s},
        {u"\"\n\r\f"_s, u"\\\"\\n\\r\f"_s, u"\"\n\r\f"_s, u"\\\"\\n\\r\\f"_s},
        {u"\0\x01\x1f\x7f"_s, u"\0\x01\x1f\x7f"_s, u"\0\x01\x1f\x7f"_s, u"\\u0000\\u0001\\u001f\x7f"_s},
        {u"caf\u00E9/\U0001F600"_s, u"caf\u00E9/\U0001F600"_s, u"caf\u00E9/\U0001F600"_s, u"caf\u00E9/\U0001F600"_s},
        {u""_s, u""_s, u""_s, u""_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(escapeJavaScript(c.input), c.javaScript) << c.input.toStdString();
        EXPECT_EQ(escapeSQL(c.input), c.sql) << c.input.toStdString();
        EXPECT_EQ(escapeJSON(c.input), c.json) << c.input.toStdString();
    }
}

TEST(StringEscape, UnescapeTable)
{
    struct Case {
        QString input, javaScript, sql, json;
    } cases[] = {
        // An escaped backslash never pairs with the letter after it.
        {u"\\\\n"_s, u"\\n"_s, u"\\\\n"_s, u"\\n"_s},
        {u"\\u0041"_s, u"\\u0041"_s, u"\\u0041"_s, u"\\u0041"_s},
        {u"\\'"_s, u"'"_s, u"\\'"_s, u"\\'"_s},
        {u"\\b\\f\\/"_s, u"\\b\\f\\/"_s, u"\\b\\f\\/"_s, u"\b\f\\/"_s},
        {u"\\u001F\\u0000\\u0020\\u001"_s, u"\\u001F\\u0000\\u0020\\u001"_s, u"\\u001F\\u0000\\u0020\\u001"_s,
         u"\x1f\0\\u0020\\u001"_s},
        {u"\\n\\r\\t\\\"x\\"_s, u"\n\r\t\"x\\"_s, u"\\n\\r\\t\\\"x\\"_s, u"\n\r\t\"x\\"_s},
        {u"it''s"_s, u"it''s"_s, u"it's"_s, u"it''s"_s},
        {u"'"_s, u"'"_s, u"'"_s, u"'"_s},
        {u"'''"_s, u"'''"_s, u"''"_s, u"'''"_s},
        // A NUL in the text stays a NUL.
        {u"a\0b"_s, u"a\0b"_s, u"a\0b"_s, u"a\0b"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unescapeJavaScript(c.input), c.javaScript) << c.input.toStdString();
        EXPECT_EQ(unescapeSQL(c.input), c.sql) << c.input.toStdString();
        EXPECT_EQ(unescapeJSON(c.input), c.json) << c.input.toStdString();
    }
}

TEST(StringEscape, HtmlTable)
{
    struct Case {
        QString input, escaped, unescaped;
    } cases[] = {
        {u"a'b"_s, u"a&#39;b"_s, u"a'b"_s},
        {u"1<2 \"x\" & y>"_s, u"1&lt;2 &quot;x&quot; &amp; y&gt;"_s, u"1<2 \"x\" & y>"_s},
        {u"&lt;b&gt;"_s, u"&amp;lt;b&amp;gt;"_s, u"<b>"_s},
        {u"&#39;&apos;&quot;"_s, u"&amp;#39;&amp;apos;&amp;quot;"_s, u"''\""_s},
        // A reference that stood in the text comes back as that text, not decoded once more.
        {u"&amp;lt;"_s, u"&amp;amp;lt;"_s, u"&lt;"_s},
        // Other spellings and other references stay as typed.
        {u"&#60;&#x27;&copy;&AMP;&amp &lt"_s, u"&amp;#60;&amp;#x27;&amp;copy;&amp;AMP;&amp;amp &amp;lt"_s,
         u"&#60;&#x27;&copy;&AMP;&amp &lt"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(escapeHTML(c.input), c.escaped) << c.input.toStdString();
        EXPECT_EQ(unescapeHTML(c.input), c.unescaped) << c.input.toStdString();
    }
}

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
        const QString document = u"[\""_s + escapeJSON(text) + u"\"]"_s;
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(document.toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        EXPECT_EQ(parsed.array().at(0).toString(), text);
    }
}

TEST(StringEscape, RowsFollowTheMode)
{
    const auto escaped = outputRows(EscapeMode::escape, u"a'b"_s);
    const auto unescaped = outputRows(EscapeMode::unescape, u"a''b"_s);
    const QString labels[] = {u"JAVASCRIPT"_s, u"HTML"_s, u"SQL"_s, u"JSON STRING"_s};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(escaped[i].label, labels[i]);
        EXPECT_EQ(unescaped[i].label, labels[i]);
    }
    EXPECT_EQ(escaped[0].value, u"a\\'b"_s);
    EXPECT_EQ(escaped[1].value, u"a&#39;b"_s);
    EXPECT_EQ(escaped[2].value, u"a''b"_s);
    EXPECT_EQ(escaped[3].value, u"a'b"_s);
    EXPECT_EQ(unescaped[2].value, u"a'b"_s);
    for (const EscapeRow& row : outputRows(EscapeMode::escape, u""_s))
        EXPECT_TRUE(row.value.isEmpty());

    EXPECT_EQ(modeFromRawValue(u"Unescape"_s), EscapeMode::unescape);
    EXPECT_EQ(modeFromRawValue(u"escape"_s), std::nullopt);
    EXPECT_EQ(outputHeading(EscapeMode::unescape), u"Unescaped Output"_s);
}
