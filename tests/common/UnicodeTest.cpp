/*
 * Tests the Unicode helpers: grapheme segmentation (GraphemeIterator, graphemeCount,
 * firstGrapheme, alwaysBreaksAfter), white-space and letter or number classes, trimming, full case
 * mapping, normalisation, diacritic folding and CanonicalText search. Segmentation and
 * per-code-point case mapping are checked against ICU as the reference. Segmentation is also run
 * on random concatenations of short tricky pieces drawn by fixed-seed generators, so every run
 * draws the same strings and a failure reproduces. The other tests are tables of cases that print
 * the input when a check fails.
 */
#include "common/Unicode.h"

#include <gtest/gtest.h>

#include <unicode/brkiter.h>
#include <unicode/ustring.h>

#include <memory>
#include <random>
#include <vector>

using namespace unicode;

namespace {

// Table entries are stored as char16_t pointers, so this turns them into QString for comparison
// with the helpers' results.
QString u(const char16_t* text) { return QString::fromUtf16(text); }

std::vector<qsizetype> boundaries(QStringView text)
{
    std::vector<qsizetype> ends;
    for (GraphemeIterator it(text); it.next();)
        ends.push_back(it.end());
    return ends;
}

// ICU alone, the reference the fast paths must agree with.
std::vector<qsizetype> icuBoundaries(QStringView text)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // The read-only aliasing constructor wraps the view's buffer without copying it, so the view
    // must outlive source, which it does within this call.
    const icu::UnicodeString source(false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    it->setText(source);
    std::vector<qsizetype> ends;
    // next() reports every boundary after the start, so position 0 is never added, matching
    // GraphemeIterator::end().
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; end = it->next())
        ends.push_back(end);
    return ends;
}

// Tricky neighbours for segmentation: controls, CR LF, marks, ZWJ sequences, flags, Hangul jamo,
// a prepended Arabic sign, Indic spacing marks, pictographs below U+0300, supplementary letters.
const std::vector<QString>& pieces()
{
    // Built on the first call and kept in a static. The lambda is needed because lone surrogates
    // cannot be written inside a u"" literal.
    static const std::vector<QString> list = [] {
        std::vector<QString> made;
        for (const char16_t* piece : {u"a", u"Z", u" ", u"\t", u"\r", u"\n", u".", u"\u00A9", u"\u00AD", u"\u00E9", u"e\u0301", u"\u0301",
        u"\u0308", u"\u200D", u"\u200B", u"\u00A0", u"\u0416", u"\u03A3", u"\u4E2D", u"\u3002",
        u"\U0001F600", u"\U0001F44D\U0001F3FD", u"\U0001F468\u200D\U0001F469\u200D\U0001F467",
        u"\U0001F1E9", u"\U0001F1EA", u"\u1100", u"\u1161", u"\u11A8", u"\uAC00", u"\uAC01", u"\u0600",
        u"\u0915", u"\u093F", u"\u094D", u"\u093C", u"\u0937", u"\u0995", u"\u09CD", u"\u0A95", u"\u0903", u"\U0001F3FB", u"\u2640", u"\uFE0F", u"\U0001F1E6", u"\u2764\uFE0F", u"\U00010400",})
            made.push_back(QString::fromUtf16(piece));
        // Lone surrogates, which the rules treat as controls.
        made.push_back(QString(QChar(char16_t(0xD800))));
        // Each of these is a one-unit string holding an unpaired surrogate. When 0xD800 is drawn
        // just before 0xDC00, the random tests also get a valid surrogate pair.
        made.push_back(QString(QChar(char16_t(0xDC00))));
        return made;
    }();
    return list;
}

}  // namespace

TEST(Unicode, GraphemeClustersAgreeWithIcuOnRandomMixtures)
{
    // Seed 7 makes every run test the same 20000 strings.
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::size_t> pick(0, pieces().size() - 1);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        // round % 16 cycles the piece count from 1 to 16. A piece may be several code units long.
        const int count = 1 + round % 16;
        for (int i = 0; i < count; ++i)
            text += pieces()[pick(rng)];
        ASSERT_EQ(boundaries(text), icuBoundaries(text)) << text.toStdString();
    }
}

TEST(Unicode, GraphemeCounts)
{
    struct Case {
        const char16_t* text;
        qsizetype count;
    } cases[] = {
        {u"", 0},
        {u"abc", 3},
        {u"a\r\nb", 3},
        {u"e\u0301", 1},
        {u"\U0001F1E9\U0001F1EA\U0001F1EB", 2},
        {u"\U0001F468\u200D\U0001F469\u200D\U0001F467", 1},
        {u"\u1100\u1161\u11A8", 1},
        {u" \u0301x", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(graphemeCount(u(c.text)), c.count) << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(firstGrapheme(u"e\u0301x").size(), 2);
    EXPECT_TRUE(firstGrapheme(u"").isEmpty());
}

TEST(Unicode, AlwaysBreaksAfterIsSafe)
{
    // Whenever it claims a clean break, counting the halves apart gives the count of the whole.
    std::mt19937 rng(11);
    std::uniform_int_distribution<std::size_t> pick(0, pieces().size() - 1);
    // Counts the rounds in which alwaysBreaksAfter answered true. The check at the end demands
    // more than 500 of them, so the property is not met only by the function never claiming a
    // break.
    int claimed = 0;
    for (int round = 0; round < 4000; ++round) {
        QString left, right;
        for (int i = 0; i < 3; ++i)
            left += pieces()[pick(rng)];
        for (int i = 0; i < 3; ++i)
            right += pieces()[pick(rng)];
        // Each loop step overwrites lastStart, so it ends as the start of left's final cluster,
        // which is the context handed to alwaysBreaksAfter.
        qsizetype lastStart = 0;
        for (GraphemeIterator it(left); it.next();)
            lastStart = it.start();
        // A high surrogate at the end of left and a low one at the start of right would join into
        // one code point in left + right, so their counts could not add up.
        if (QChar::isHighSurrogate(left.back().unicode()) && QChar::isLowSurrogate(right.front().unicode()))
            continue;  // the halves would make one code point
        if (!alwaysBreaksAfter(QStringView(left).sliced(lastStart), codePointAt(right, 0)))
            continue;
        ++claimed;
        ASSERT_EQ(graphemeCount(left) + graphemeCount(right), graphemeCount(left + right))
            << (left + right).toStdString();
    }
    EXPECT_GT(claimed, 500);
    EXPECT_FALSE(alwaysBreaksAfter(u"\r", '\n'));
    EXPECT_FALSE(alwaysBreaksAfter(u"a", 0x0301));
    EXPECT_FALSE(alwaysBreaksAfter(u"\U0001F1E9", 0x1F1EA));
    // A completed flag pair followed by a third indicator breaks, consistent with the count of 2
    // for three indicators above.
    EXPECT_TRUE(alwaysBreaksAfter(u"\U0001F1E9\U0001F1EA", 0x1F1EA));
    // U+0600 is a prepended sign, so it joins whatever follows it and no break is certain.
    EXPECT_FALSE(alwaysBreaksAfter(u"\u0600", 'a'));
    EXPECT_TRUE(alwaysBreaksAfter(u"\uAC00", 0xAC00));
}

TEST(Unicode, WhiteSpaceAndClasses)
{
    // The set includes NEL (0x85), no-break space (0xA0) and the line and paragraph separators.
    for (char32_t c : {0x09u, 0x0Au, 0x0Bu, 0x0Cu, 0x0Du, 0x20u, 0x85u, 0xA0u, 0x1680u, 0x2000u, 0x200Au, 0x2028u,
                       0x2029u, 0x202Fu, 0x205Fu, 0x3000u})
        EXPECT_TRUE(isWhiteSpace(c)) << std::hex << std::uint32_t(c);
    // Zero-width space, the byte-order mark and U+180E are excluded.
    for (char32_t c : {0x200Bu, 0x61u, 0xFEFFu, 0x180Eu, 0x1F600u})
        EXPECT_FALSE(isWhiteSpace(c)) << std::hex << std::uint32_t(c);
    for (char32_t c : {0x09u, 0x20u, 0xA0u, 0x1680u, 0x2007u, 0x202Fu, 0x3000u})
        EXPECT_TRUE(isHorizontalWhiteSpace(c)) << std::hex << std::uint32_t(c);
    // Line breaks and vertical tab are white space, but not horizontal.
    for (char32_t c : {0x0Au, 0x0Du, 0x85u, 0x2028u, 0x0Bu})
        EXPECT_FALSE(isHorizontalWhiteSpace(c)) << std::hex << std::uint32_t(c);

    for (char32_t c : {U'a', U'Ж', U'中', U'ก', U'\U00010400'})
        EXPECT_TRUE(isAlphabetic(c)) << std::hex << std::uint32_t(c);
    // Numeric covers more than decimal digits: Arabic-Indic digits, fractions, superscripts, Roman
    // numerals and mathematical digits.
    for (char32_t c : {U'7', U'٣', U'½', U'²', U'Ⅻ', U'\U0001D7D8'})
        EXPECT_TRUE(isNumeric(c)) << std::hex << std::uint32_t(c);
    for (char32_t c : {U'-', U'!', U'😀', U' '})
        EXPECT_FALSE(isAlphabetic(c) || isNumeric(c)) << std::hex << std::uint32_t(c);
}

TEST(Unicode, Trimming)
{
    // No-break and ideographic spaces are trimmed at the ends, while the inner space is kept.
    EXPECT_EQ(trimWhiteSpace(u" \t\n a b\u00A0\u3000\r\n").toString(), u"a b");
    EXPECT_TRUE(trimWhiteSpace(u" \n\t").isEmpty());
    // Zero-width space is not white space, so it stays, as in isWhiteSpace.
    EXPECT_EQ(trimWhiteSpace(u"\u200Bx").toString(), u"\u200Bx");
    // Only the leading side loses anything here: trimming stops at the trailing \r, so the space
    // before it is kept too.
    EXPECT_EQ(trimHorizontalWhiteSpace(u" \t x \r").toString(), u"x \r");
    EXPECT_EQ(trimHorizontalWhiteSpace(u"\U0001F600 ").toString(), u"\U0001F600");
}

TEST(Unicode, CaseMappingIsFullAndContextFree)
{
    struct Case {
        const char16_t* text;
        const char16_t* upper;
        const char16_t* lower;
    } cases[] = {
        {u"", u"", u""},
        {u"Hello, World 42", u"HELLO, WORLD 42", u"hello, world 42"},
        {u"straße", u"STRASSE", u"straße"},
        {u"İstanbul", u"İSTANBUL", u"i\u0307stanbul"},
        {u"ΟΔΟΣ", u"ΟΔΟΣ", u"οδοσ"},  // no final-sigma rule
        {u"\uFB01x", u"FIX", u"\uFB01x"},
        {u"Ǆemal", u"ǄEMAL", u"ǆemal"},
        {u"Привет", u"ПРИВЕТ", u"привет"},
        {u"\U00010400\U00010428", u"\U00010400\U00010400", u"\U00010428\U00010428"},
        {u"\r\n\t😀", u"\r\n\t😀", u"\r\n\t😀"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toUpper(u(c.text)), u(c.upper)) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(toLower(u(c.text)), u(c.lower)) << QString::fromUtf16(c.text).toStdString();
    }
    // Folding turns ß into "ss" and every sigma into σ, with no final form.
    EXPECT_EQ(caseFold(u"Straße ΣΑΣ"), u"strasse σασ");
}

TEST(Unicode, CaseTableMatchesIcuForEveryBmpCodePoint)
{
    // The per-code-point table must give exactly what ICU gives for each code point on its own.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        // Surrogate code units are not code points on their own, so they are skipped.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const UChar source[1] = {static_cast<UChar>(c)};
        // Eight units leave room for full mappings that expand one code point into several, such
        // as ß to SS.
        UChar expected[8];
        UErrorCode status = U_ZERO_ERROR;
        // An empty locale gives the root rules, with no Turkish or Lithuanian special cases,
        // matching the context-free helpers.
        int32_t n = u_strToUpper(expected, 8, source, 1, "", &status);
        ASSERT_EQ(toUpper(QString(QChar(char16_t(c)))), QString(reinterpret_cast<const QChar*>(expected), n)) << std::uint32_t(c);
        status = U_ZERO_ERROR;
        n = u_strToLower(expected, 8, source, 1, "", &status);
        ASSERT_EQ(toLower(QString(QChar(char16_t(c)))), QString(reinterpret_cast<const QChar*>(expected), n)) << std::uint32_t(c);
        status = U_ZERO_ERROR;
        // U_FOLD_CASE_DEFAULT selects the default folding rather than the Turkic one.
        n = u_strFoldCase(expected, 8, source, 1, U_FOLD_CASE_DEFAULT, &status);
        ASSERT_EQ(caseFold(QString(QChar(char16_t(c)))), QString(reinterpret_cast<const QChar*>(expected), n)) << std::uint32_t(c);
    }
}

TEST(Unicode, NormalisationAndDiacritics)
{
    EXPECT_EQ(toNFC(u"e\u0301"), u"\u00E9");
    EXPECT_EQ(toNFD(u"\u00E9"), u"e\u0301");
    EXPECT_EQ(toNFC(u"plain"), u"plain");
    struct Case {
        const char16_t* text;
        const char16_t* folded;
    } cases[] = {
        {u"Crème Brûlée", u"Creme Brulee"},
        {u"Cre\u0300me", u"Creme"},
        {u"niño über", u"nino uber"},
        {u"ø ł ß", u"ø ł ß"},
        {u"が", u"か"},
        {u"Ελληνικά", u"Ελληνικα"},
        {u"ascii only", u"ascii only"},
    };
    // The cases show that ø, ł and ß, which have no canonical decomposition, are left alone, while
    // marks that decompose off a base letter are stripped.
    for (const Case& c : cases)
        EXPECT_EQ(foldDiacritics(u(c.text)), u(c.folded)) << QString::fromUtf16(c.text).toStdString();
}

TEST(Unicode, CanonicalSearch)
{
    struct Case {
        const char16_t* text;
        const char16_t* needle;
        bool ignoreCase;
        qsizetype from;
        std::optional<TextRange> expected;
    } cases[] = {
        {u"Cat CAT cat", u"cat", false, 0, TextRange{8, 11}},
        {u"Cat CAT cat", u"cat", true, 0, TextRange{0, 3}},
        {u"Cat CAT cat", u"cat", true, 1, TextRange{4, 7}},
        {u"caf\u00E9!", u"cafe\u0301", false, 0, TextRange{0, 4}},   // precomposed text, decomposed needle
        {u"cafe\u0301!", u"caf\u00E9", false, 0, TextRange{0, 5}},   // and the other way round
        {u"CAFE\u0301", u"caf\u00E9", true, 0, TextRange{0, 5}},
        {u"caf\u00E9", u"cafe", false, 0, std::nullopt},            // no match on a base letter
        {u"cafe\u0301", u"cafe", false, 0, std::nullopt},
        {u"\u00E9", u"\u0301", false, 0, std::nullopt},
        {u"stra\u00DFe", u"STRASSE", true, 0, TextRange{0, 6}},
        {u"stra\u00DFe", u"s", true, 1, std::nullopt},               // half of ß is no match
        {u"x\U0001F600y\U0001F600", u"\U0001F600", false, 4, TextRange{4, 6}},
        {u"abc", u"", false, 0, std::nullopt},
        {u"abc", u"abcd", false, 0, std::nullopt},
        {u"\u0391\u0392", u"\u03B1\u03B2", true, 0, TextRange{0, 2}},
        {u"\u0391\u0392", u"\u03B1\u03B2", false, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        // ignoreCase is fixed when the text is built, and from is a code-unit offset, so "Cat CAT
        // cat" searched from 1 finds {4, 7}.
        const CanonicalText text(u(c.text), c.ignoreCase);
        EXPECT_EQ(text.find(u(c.needle), c.from), c.expected)
            << QString::fromUtf16(c.text).toStdString() << " / " << QString::fromUtf16(c.needle).toStdString();
    }
}
