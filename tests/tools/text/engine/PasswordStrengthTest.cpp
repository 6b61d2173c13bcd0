/*
 * Checks passwordStrength, which turns text into a label, color and bar fraction, together with
 * the pieces its score is built from: character classes, length, a variety ratio and a
 * common-pattern check. Each piece is also tested directly. passwordCriteria and crackTimeText are
 * checked against their own tables of inputs.
 */
#include "tools/text/engine/PasswordStrength.h"
#include "TextEngineTesting.h"

#include <gtest/gtest.h>

TEST(PasswordStrength, RatingTable)
{
    // Per the row comments, classes score one less than their count and length scores 1 at 8, 2 at
    // 12 and 3 at 16. Patterns and repetition subtract points. Totals 0 and 1 read Weak, 2 and 3
    // Fair, 4 and 5 Strong, and 6 Very Strong, while empty text gets an empty gray rating.
    struct Case {
        const char16_t* text;
        const char* label;
        StrengthColor color;
        double fraction;
    } cases[] = {
        {u"", "", StrengthColor::gray, 0.0},
        {u"bcdfghj", "Weak", StrengthColor::red, 0.2},                // 7 distinct letters: 0
        {u"bcdfghjk", "Weak", StrengthColor::red, 0.2},               // 8: 1
        {u"Ab3$Cd4%Ef5&", "Strong", StrengthColor::yellow, 0.7},      // 12, four classes: 2 + 3
        {u"Ab3$Cd4%Ef5&Gh6*", "Very Strong", StrengthColor::green, 1.0},
        {u"Ab3$Cd4%Ef5&Gh6*Ij7(Kl8)", "Very Strong", StrengthColor::green, 1.0},
        {u"Xy7!AdMiN#9kQz$W", "Strong", StrengthColor::yellow, 0.7},  // 16, four classes, one pattern: 6 - 2
        {u"Xy7!AdMiN#9kDrAgoN", "Strong", StrengthColor::yellow, 0.7},  // two patterns: still only - 2
        {u"PASSWORD1234", "Weak", StrengthColor::red, 0.2},           // 2 + 1 - 2
        {u"aaaaaaaaaaaa", "Weak", StrengthColor::red, 0.2},           // 2 + 0 - 1
        {u"aaa", "Weak", StrengthColor::red, 0.2},
        {u"hello world", "Fair", StrengthColor::orange, 0.45},        // the space is a symbol: 1 + 1
        {u"Correct-Horse-Battery-Staple-42", "Very Strong", StrengthColor::green, 1.0},
    };
    for (const Case& c : cases) {
        const StrengthRating rating = passwordStrength(u(c.text));
        EXPECT_EQ(rating.label, QString::fromLatin1(c.label)) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(rating.color, c.color) << QString::fromUtf16(c.text).toStdString();
        EXPECT_DOUBLE_EQ(rating.fraction, c.fraction) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(PasswordStrength, RepetitionPenaltyBoundary)
{
    // Ten characters of three distinct ones (0.3) cost nothing; nine of two (0.22) cost one point.
    EXPECT_DOUBLE_EQ(passwordVarietyRatio(u"abcabcabca"), 0.3);
    EXPECT_EQ(passwordStrength(u"Ab1Ab1Ab1A").label, u"Fair");  // 1 + 2 = 3
    EXPECT_EQ(passwordStrength(u"A1A1A1A1A").label, u"Weak");   // 1 + 1 - 1 = 1
}

TEST(PasswordStrength, ClassesAreAsciiOnly)
{
    // é is not an ASCII lower-case letter, so it counts as a symbol while the plain letters count
    // as lower case. A lone emoji likewise adds only the symbol class.
    const PasswordClasses accented = passwordClasses(u"caf\u00E9");
    EXPECT_TRUE(accented.lowercase);
    EXPECT_TRUE(accented.symbols);
    EXPECT_FALSE(accented.uppercase);
    EXPECT_EQ(passwordClasses(u"hello world").count(), 2);
    EXPECT_EQ(passwordClasses(u"\U0001F600").count(), 1);
}

TEST(PasswordStrength, CommonPatterns)
{
    // Letter case is ignored and a pattern may sit inside other text, but a space splitting the
    // word stops the match.
    EXPECT_TRUE(hasCommonPattern(u"xxPaSsWoRdxx"));
    EXPECT_TRUE(hasCommonPattern(u"ILoveYou"));
    EXPECT_TRUE(hasCommonPattern(u"9111111"));
    EXPECT_FALSE(hasCommonPattern(u"pass word"));
    EXPECT_FALSE(hasCommonPattern(u""));
}

TEST(PasswordStrength, LengthCountsCharacters)
{
    // e plus a combining acute is one character and the two regional indicators are another, so
    // four code points give 2.
    EXPECT_EQ(passwordLength(u"e\u0301\U0001F1E9\U0001F1EA"), 2);
    // Canonically equivalent characters are the same character.
    EXPECT_DOUBLE_EQ(passwordVarietyRatio(u"\u00E9e\u0301"), 0.5);
    EXPECT_DOUBLE_EQ(passwordVarietyRatio(u"K\u212A"), 0.5);
}

TEST(PasswordStrength, Criteria)
{
    EXPECT_TRUE(passwordCriteria(u"").empty());
    const std::vector<Criterion> twelve = passwordCriteria(u"abcdefghijkl");
    ASSERT_EQ(twelve.size(), 9u);
    std::vector<QString> labels;
    std::vector<bool> met;
    for (const Criterion& c : twelve) {
        labels.push_back(c.label);
        met.push_back(c.met);
    }
    std::vector<QString> expected;
    for (const char* label : {"At least 8 characters", "At least 12 characters", "At least 16 characters",
                              "Contains uppercase letters", "Contains lowercase letters", "Contains numbers",
                              "Contains symbols", "No common patterns", "Good character variety"})
        expected.push_back(QString::fromLatin1(label));
    EXPECT_EQ(labels, expected);
    // Twelve lower-case letters meet the 8- and 12-character rules, the lower-case rule,
    // no-pattern and variety, and nothing else.
    EXPECT_EQ(met, (std::vector<bool>{true, true, false, false, true, false, false, true, true}));

    // Variety is met only above 0.5: "x" at 1 passes, while "abab" at exactly 0.5 fails.
    EXPECT_TRUE(passwordCriteria(u"x")[8].met);       // ratio 1
    EXPECT_FALSE(passwordCriteria(u"abab")[8].met);   // ratio exactly 0.5
    EXPECT_FALSE(passwordCriteria(u"MyPassWord")[7].met);
    EXPECT_TRUE(passwordCriteria(u"a b")[6].met);
    EXPECT_TRUE(passwordCriteria(u"\u00E9")[6].met);
}

TEST(PasswordStrength, CrackTimeTable)
{
    // Rows first add classes at eight characters, then lengthen a four-class password. Large year
    // counts are shortened with K and M suffixes.
    struct Case {
        const char16_t* text;
        const char* expected;
    } cases[] = {
        {u"", "--"},
        {u"abcdefg", "Instant"},
        {u"abcdefgh", "20 seconds"},
        {u"abcdefghijkl", "110 days"},
        {u"abcdEF12", "6 hours"},
        {u"abcd1234", "4 minutes"},
        {u"aB3$eF6&", "7 days"},
        {u"aB3$eF6&hI", "189 years"},
        {u"aB3$eF6&hI9", "18K years"},
        {u"aB3$eF6&hI9*", "1M years"},
        {u"aB3$eF6&hI9*kL2@", "Billions of years"},
        {u"a", "Instant"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(crackTimeText(u(c.text)), QString::fromLatin1(c.expected)) << QString::fromUtf16(c.text).toStdString();
    // Far beyond the largest double: infinity is still "Billions of years".
    EXPECT_EQ(crackTimeText(QString(400, QChar(u'x')) + QStringLiteral("A1!")), u"Billions of years");
}
