/*
 * Checks SortLines::sortedOutput, which splits text on line feeds, orders the pieces by ICU
 * collation for the given locale and joins them again, and header, which counts the pieces. The
 * parameterised cases pin down collation details, and one test makes very long sort keys. A large
 * test compares the output with std::stable_sort under an en_US ICU collator in both directions.
 */
#include "tools/text/engine/SortLines.h"

#include <gtest/gtest.h>

#include <unicode/coll.h>

#include <algorithm>
#include <memory>

namespace {

// A fixed US English locale keeps the expected order independent of the machine's locale.
const QLocale english(QLocale::English, QLocale::UnitedStates);

struct SortCase {
    const char* label;
    QString input;
    QString ascending;
    QString descending;
};

class SortLinesCases : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortLinesCases, SortsByCollation)
{
    const SortCase& c = GetParam();
    EXPECT_EQ(SortLines::sortedOutput(c.input, true, english), c.ascending);
    EXPECT_EQ(SortLines::sortedOutput(c.input, false, english), c.descending);
}

// A trailing line feed leaves an empty last piece that sorts like any other, so ascending output
// starts with it. "item10" precedes "item2" because digits compare one at a time, and "\r" stays
// attached to its line.
INSTANTIATE_TEST_SUITE_P(
    Lines, SortLinesCases,
    ::testing::Values(
        SortCase{"empty", "", "", ""},
        SortCase{"single", "only", "only", "only"},
        SortCase{"finalEmptyLineTakesPart", "b\na\n", "\na\nb", "b\na\n"},
        SortCase{"emptyLinesKept", "b\n\na\n", "\n\na\nb", "b\na\n\n"},
        SortCase{"caseIsALesserDifference", "b\nB\na\nA", "a\nA\nb\nB", "B\nb\nA\na"},
        SortCase{"accentsSortBesideTheirLetter", QString::fromUtf8("f\n\xc3\xa9\ne"),
                 QString::fromUtf8("e\n\xc3\xa9\nf"), QString::fromUtf8("f\n\xc3\xa9\ne")},
        SortCase{"digitsOneAtATime", "item2\nitem10", "item10\nitem2", "item2\nitem10"},
        // Composed and decomposed forms compare equal, so both directions keep their input order.
        SortCase{"equalLinesStable", QString::fromUtf8("e\xcc\x81\n\xc3\xa9\nd"),
                 QString::fromUtf8("d\ne\xcc\x81\n\xc3\xa9"), QString::fromUtf8("e\xcc\x81\n\xc3\xa9\nd")},
        SortCase{"carriageReturnStaysWithItsLine", "b\r\na", "a\nb\r", "b\r\na"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SortLines, HeaderCountsEveryPiece)
{
    EXPECT_EQ(SortLines::header(u""), "Sorted output");
    EXPECT_EQ(SortLines::header(u"one"), "1 lines");
    // "a\nb\n" splits into three pieces, the last one empty, so the header says 3 lines.
    EXPECT_EQ(SortLines::header(u"a\nb\n"), "3 lines");
}

TEST(SortLines, LongLinesGrowTheKeyBuffer)
{
    // Lines far longer than the first guess of key space per character still sort correctly.
    const QString longA = QString(u'a').repeated(5000) + u'z';
    const QString longB = QString(u'a').repeated(5000) + u'b';
    // The two lines differ only in their 5001st character, so each key must be built in full to
    // order them.
    EXPECT_EQ(SortLines::sortedOutput(longA + u'\n' + longB, true, english), longB + u'\n' + longA);
}

TEST(SortLines, LargeInputMatchesAStableCollatorSort)
{
    // Enough lines to be cut into slices; many compare equal (control characters weigh nothing), so
    // the slices' merge must keep their input order.
    QStringList lines;
    for (int i = 0; i < 150000; ++i) {
        // (i * 7919) % 997 gives up to 997 words repeated about 150 times each; e.g. i = 1 gives
        // "w940", upper-cased to "W940" with one U+0001 added. Case changes and 0 to 3 appended
        // control characters create many lines that collate equal but differ as text.
        QString line = QStringLiteral("w%1").arg((i * 7919) % 997);
        if (i % 3 == 1)
            line = line.toUpper();
        line += QString(QChar(1)).repeated(i % 4);
        lines << line;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale("en_US"), status));
    ASSERT_TRUE(U_SUCCESS(status));
    // ICU compares UTF-16 code units, which QString holds, so utf16() is passed straight through
    // with size() as the length.
    const auto compare = [&collator](const QString& a, const QString& b) {
        UErrorCode s = U_ZERO_ERROR;
        return collator->compare(reinterpret_cast<const UChar*>(a.utf16()), static_cast<int32_t>(a.size()),
                                 reinterpret_cast<const UChar*>(b.utf16()), static_cast<int32_t>(b.size()), s);
    };
    QStringList ascending = lines;
    std::stable_sort(ascending.begin(), ascending.end(), [&](const QString& a, const QString& b) { return compare(a, b) == UCOL_LESS; });
    QStringList descending = lines;
    // Descending puts UCOL_GREATER first, so equal lines still keep their input order rather than
    // coming out reversed.
    std::stable_sort(descending.begin(), descending.end(), [&](const QString& a, const QString& b) { return compare(a, b) == UCOL_GREATER; });

    const QString text = lines.join(u'\n');
    EXPECT_TRUE(SortLines::sortedOutput(text, true, english) == ascending.join(u'\n'));
    EXPECT_TRUE(SortLines::sortedOutput(text, false, english) == descending.join(u'\n'));
}

}  // namespace
