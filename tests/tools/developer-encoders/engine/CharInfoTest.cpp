/*
 * Tests the character inspector's engine. charInfo describes the first scalar of a text, and
 * infoRows turns that description into nine labelled rows in a fixed order. codeFromText parses a
 * typed code, characterFromCode describes the character for that code, and currentInfo picks one
 * of the two readings by mode. asciiTable lists the printable ASCII cells, and each cell's
 * character, inspected again, gives back the cell's own decimal. The two helpers flatten rows and
 * literals into QString vectors so a whole row order can be compared at once.
 */
#include "tools/developer-encoders/engine/CharInfo.h"

#include "EncodersTestSupport.h"

#include <gtest/gtest.h>

using encoders_test::u;

namespace {
// Keeps the values in infoRows order, so a comparison checks their order as well.
std::vector<QString> values(const CharInfo& info)
{
    std::vector<QString> out;
    for (const InfoRowData& row : infoRows(info))
        out.push_back(row.value);
    return out;
}
// Turns char16_t literals into QStrings through u, to match values.
std::vector<QString> strings(std::initializer_list<const char16_t*> texts)
{
    std::vector<QString> out;
    for (const char16_t* text : texts)
        out.push_back(u(text));
    return out;
}
}  // namespace

TEST(CharInfo, NineFactsInRowOrder)
{
    // Only "A" is described; the "b" after it is ignored.
    const auto a = charInfo(u"Ab");
    ASSERT_TRUE(a);
    EXPECT_EQ(values(*a), strings({u"A", u"65", u"0x0041", u"1000001", u"&#65;", u"&#x0041;", u"U+0041",
                                   u"LATIN CAPITAL LETTER A", u"uppercaseLetter"}));
    std::vector<QString> labels;
    for (const InfoRowData& row : infoRows(*a))
        labels.push_back(row.label);
    EXPECT_EQ(labels, strings({u"Character", u"Decimal", u"Hex", u"Binary", u"HTML Entity", u"HTML Hex", u"Unicode",
                               u"Name", u"Category"}));

    // The surrogate pair is one scalar, 128512, and the zero-width joiner after it is ignored. Hex
    // has at least four digits, so 0x1F600 keeps five, while binary carries no leading zeros.
    const auto emoji = charInfo(u"\U0001F600\u200D");
    ASSERT_TRUE(emoji);
    EXPECT_EQ(values(*emoji), strings({u"\U0001F600", u"128512", u"0x1F600", u"11111011000000000", u"&#128512;",
                                       u"&#x1F600;", u"U+1F600", u"GRINNING FACE", u"otherSymbol"}));
}

TEST(CharInfo, FirstScalarOfTheUntrimmedInput)
{
    struct Case {
        const char16_t* input;
        const char16_t* character;
        const char16_t* name;
        const char16_t* category;
    } cases[] = {
        {u" x", u" ", u"SPACE", u"spaceSeparator"},
        {u"e\u0301", u"e", u"LATIN SMALL LETTER E", u"lowercaseLetter"},
        {u"\u0301", u"\u0301", u"COMBINING ACUTE ACCENT", u"nonspacingMark"},
        {u"\t", u"\t", u"-", u"control"},
        {u"\u00AD", u"\u00AD", u"SOFT HYPHEN", u"format"},
        {u"\uE000", u"\uE000", u"-", u"privateUse"},
        {u"\u4E00", u"\u4E00", u"CJK UNIFIED IDEOGRAPH-4E00", u"otherLetter"},
        {u"\uAC00", u"\uAC00", u"HANGUL SYLLABLE GA", u"otherLetter"},
        {u"\u01C5", u"\u01C5", u"LATIN CAPITAL LETTER D WITH SMALL LETTER Z WITH CARON", u"titlecaseLetter"},
        {u"\u2028", u"\u2028", u"LINE SEPARATOR", u"lineSeparator"},
        {u"\u00AB", u"\u00AB", u"LEFT-POINTING DOUBLE ANGLE QUOTATION MARK", u"initialPunctuation"},
        {u"\u20AC", u"\u20AC", u"EURO SIGN", u"currencySymbol"},
        {u"\u0903", u"\u0903", u"DEVANAGARI SIGN VISARGA", u"spacingMark"},
        {u"\u216B", u"\u216B", u"ROMAN NUMERAL TWELVE", u"letterNumber"},
        // A lone surrogate, which a text can hold, is inspected as the replacement character.
        {u"\xD800" u"a", u"\uFFFD", u"REPLACEMENT CHARACTER", u"otherSymbol"},
        {u"\xDC00", u"\uFFFD", u"REPLACEMENT CHARACTER", u"otherSymbol"},
    };
    // Nothing is trimmed or joined: a leading space and a combining mark are each inspected alone.
    // Characters with no name show "-".
    for (const Case& c : cases) {
        const auto info = charInfo(u(c.input));
        ASSERT_TRUE(info) << u(c.input).toStdString();
        EXPECT_EQ(info->character, u(c.character));
        EXPECT_EQ(info->name, u(c.name));
        EXPECT_EQ(info->category, u(c.category));
    }
    // Empty text has no first scalar, so there is no info.
    EXPECT_FALSE(charInfo(u""));
}

TEST(CharInfo, CodeParserTable)
{
    struct Case {
        const char16_t* input;
        std::optional<char32_t> code;
    } cases[] = {
        {u"65", U'A'},          {u"0x41", U'A'},       {u"0X41", U'A'},      {u"U+0041", U'A'},
        {u"u+41", U'A'},        {u" \t65\n\u3000", U'A'}, {u"+65", U'A'},    {u"41", U')'},
        {u"4A", U'J'},          {u"4a", U'J'},         {u"00A9", U'\u00A9'}, {u"-0", U'\0'},
        {u"0", U'\0'},          {u"U+10FFFF", U'\U0010FFFF'}, {u"1114111", U'\U0010FFFF'},
        {u"0x-0", U'\0'},       {u"00000000000000065", U'A'},
        {u"", std::nullopt},    {u"   ", std::nullopt},  {u"U+", std::nullopt},   {u"0x", std::nullopt},
        {u"12 34", std::nullopt}, {u"U+D800", std::nullopt}, {u"55296", std::nullopt}, {u"U+DFFF", std::nullopt},
        {u"U+110000", std::nullopt}, {u"1114112", std::nullopt}, {u"4294967295", std::nullopt},
        {u"4294967296", std::nullopt}, {u"FFFFFFFF", std::nullopt}, {u"100000000", std::nullopt},
        {u"-1", std::nullopt},  {u"+", std::nullopt},   {u"-", std::nullopt},    {u"0x0x41", std::nullopt},
        {u"U+ 41", std::nullopt}, {u"U+-41", std::nullopt}, {u"G", std::nullopt}, {u"1.5", std::nullopt},
        {u"\uFF16\uFF15", std::nullopt}, {u"\u0666\u0665", std::nullopt}, {u"++65", std::nullopt},
    };
    // Surrounding white space, including U+3000, is skipped, and one leading "+" is allowed. A
    // bare number with a letter in it is read as hex: "4A" gives 'J', while "41" is decimal and
    // gives ')'. Surrogates, values above 10FFFF, a sign repeated, and non-ASCII digits all give
    // nothing.
    for (const Case& c : cases)
        EXPECT_EQ(codeFromText(u(c.input)), c.code) << u(c.input).toStdString();
}

TEST(CharInfo, CodeModeFacts)
{
    // "-0" is accepted as code zero. Binary is a single "0", while hex is padded to four digits.
    const auto nul = characterFromCode(u"-0");
    ASSERT_TRUE(nul);
    EXPECT_EQ(nul->name, u"-");
    EXPECT_EQ(nul->category, u"control");
    EXPECT_EQ(nul->binary, u"0");
    EXPECT_EQ(nul->hex, u"0x0000");
    EXPECT_EQ(nul->character, QString(QChar(0)));
    // The last scalar is unassigned, so it has no name.
    const auto last = characterFromCode(u"U+10FFFF");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->name, u"-");
    EXPECT_EQ(last->category, u"unassigned");
    EXPECT_EQ(last->htmlHex, u"&#x10FFFF;");
    // "10" is decimal ten, which is 0x000A.
    EXPECT_EQ(characterFromCode(u"10")->hex, u"0x000A");
    // Each mode reads the same input its own way.
    EXPECT_EQ(currentInfo(CharInspectorMode::charToInfo, u"65")->character, u"6");
    EXPECT_EQ(currentInfo(CharInspectorMode::codeToChar, u"65")->character, u"A");
    EXPECT_FALSE(currentInfo(CharInspectorMode::codeToChar, u"x"));
}

TEST(CharInfo, PrintableAsciiTable)
{
    // The table runs from 32 to 126, so a cell's index is its code minus 32: 'A', code 65, sits at
    // 33. Space is displayed as "SP".
    const auto& table = asciiTable();
    EXPECT_EQ(table.front().code, 32u);
    EXPECT_EQ(table.front().display, u"SP");
    EXPECT_EQ(table.front().character, u" ");
    EXPECT_EQ(table.front().hex, u"0x20");
    EXPECT_EQ(table.front().accessibleName, u"Space, code 32, 0x20");
    const AsciiCell& a = table[65 - 32];
    EXPECT_EQ(a.display, u"A");
    EXPECT_EQ(a.decimal, u"65");
    EXPECT_EQ(a.hex, u"0x41");
    EXPECT_EQ(a.accessibleName, u"A, code 65, 0x41");
    EXPECT_EQ(table.back().code, 126u);
    EXPECT_EQ(table.back().display, u"~");
    // A cell's character is what the inspector then shows.
    for (const AsciiCell& cell : table)
        EXPECT_EQ(charInfo(cell.character)->decimal, cell.decimal);
}
