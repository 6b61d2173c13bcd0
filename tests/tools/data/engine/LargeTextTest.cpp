#include "common/JsonReader.h"
#include "common/Unicode.h"
#include "tools/data/engine/LargeText.h"

#include <gtest/gtest.h>

namespace {

TEST(LargeText, CountsCharactersAsTheGraphemeRulesDo)
{
    const QString texts[] = {
        "",
        "plain ASCII, longer than eight",
        "abcdefg\u0301hijklmnop",                // a mark right after a run of seven
        "abcdefgh\r\nijklmnop\r\n\r",           // CR LF inside and across the eight at a time
        "\r\n\r\n\r\n\r\n\r\n\r\n",
        "1234567\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7x",  // two flags
        "abcdefgh\U0001F469\u200D\U0001F469\u200D\U0001F467!",
        "\u0301\u0301abcdefghijkl",
        "\u0915\u094D\u0937abcdefghij\u0600abcdefgh",  // a conjunct; a prepended mark
        QString(QChar(0xD800)) + "abcdefgh" + QChar(0xDC00),
    };
    for (const QString& text : texts)
        EXPECT_EQ(LargeText::characterCount(text), unicode::graphemeCount(text)) << text.toStdString();
}

TEST(LargeText, LargeUtf8BecomesTheSameTextCountedAndPiecesJoinWhole)
{
    QByteArray utf8;
    for (int i = 0; utf8.size() < 9 * 1024 * 1024; ++i)
        utf8 += (i % 3 ? QByteArray("plain text, line ") : QByteArray("e\xCC\x81 \xF0\x9F\x87\xA9\xF0\x9F\x87\xAA a\r\nb \xE6\x9D\xB1 "))
                + QByteArray::number(i) + "\n";
    const QString expected = QString::fromUtf8(utf8);
    QByteArray taken = utf8;
    taken.detach();
    const LargeText::Counted counted = LargeText::fromUtf8(std::move(taken));
    EXPECT_EQ(counted.text, expected);
    EXPECT_EQ(counted.characters, unicode::graphemeCount(expected));

    LargeText::Builder builder;
    for (qsizetype at = 0; at < utf8.size();) {
        qsizetype end = std::min(utf8.size(), at + 100'000);
        while (end < utf8.size() && (utf8[end] & 0xC0) == 0x80)  // pieces end between characters
            ++end;
        builder.append(QByteArrayView(utf8).sliced(at, end - at));
        at = end;
    }
    EXPECT_EQ(builder.take(), expected);
    EXPECT_EQ(LargeText::fromUtf8(QByteArray()).text, QString());
}

// Bytes that are not UTF-8 throughout (a stray continuation byte, an overlong form, an encoded
// surrogate, a sequence cut short) become the text QString::fromUtf8 makes of them, large or small.
TEST(LargeText, MalformedUtf8BecomesWhatQtMakesOfIt)
{
    const QByteArray broken[] = {"\x80\x80\x80", "ab\xC0\x80" "cd", "x\xED\xA0\x80y", "\xE6\x9D", "\xF8\x88\x80\x80\x80z", "\xF0" "abc"};
    for (const QByteArray& bad : broken) {
        QByteArray small = bad;
        EXPECT_EQ(LargeText::fromUtf8(std::move(small)).text, QString::fromUtf8(bad)) << bad.toHex().toStdString();
        QByteArray large;
        for (int i = 0; large.size() < 3 * 1024 * 1024; ++i)
            large += "line " + QByteArray::number(i) + (i % 1000 == 999 ? bad : QByteArray("\xE6\x9D\xB1")) + "\n";
        const QString expected = QString::fromUtf8(large);
        const LargeText::Counted counted = LargeText::fromUtf8(std::move(large));
        EXPECT_EQ(counted.text, expected) << bad.toHex().toStdString();
        EXPECT_EQ(counted.characters, unicode::graphemeCount(expected));
    }
}

TEST(LargeText, LargeTextToUtf8IsTheJSONReadersUtf8)
{
    // Surrogate pairs everywhere, so some fall where the text is cut into stretches.
    QString text;
    for (int i = 0; text.size() < 5 * 1024 * 1024; ++i)
        text += QString::fromUtf8(i % 2 ? "\U0001F600" : "ab\u00e9\u6771") + QString::number(i);
    EXPECT_EQ(LargeText::toUtf8(text), json::toUtf8(text));
    for (const qsizetype at : {qsizetype(0), qsizetype(1 << 20), text.size() - 1}) {
        QString broken = text;
        if (at > 0)
            broken[at - 1] = u'x';
        if (at + 1 < broken.size())
            broken[at + 1] = u'x';
        broken[at] = QChar(0xD800);  // a lone high surrogate
        EXPECT_EQ(LargeText::toUtf8(broken), std::nullopt) << at;
        broken[at] = QChar(0xDC00);  // a lone low one
        EXPECT_EQ(LargeText::toUtf8(broken), std::nullopt) << at;
    }
    EXPECT_EQ(LargeText::toUtf8(u""), QByteArray());
}

}  // namespace
