/*
 * Scores and describes a password for the Password Strength tool. measure walks its user-perceived
 * characters once for length and distinct count, passwordClasses sorts code units into four ASCII
 * classes, and hasCommonPattern searches the lower-cased text. passwordStrength folds these into a
 * score of 0 to 7 mapped to four labels, passwordCriteria reports them as nine checks, and
 * crackTimeText turns length and class pool into a brute-force time.
 */
#include "tools/text/engine/PasswordStrength.h"

#include "common/Unicode.h"

#include <QSet>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdint>

const std::array<QStringView, 12> commonPasswordPatterns = {
    u"password", u"123456", u"qwerty", u"abc123", u"letmein", u"admin",
    u"welcome", u"monkey", u"dragon", u"master", u"111111", u"iloveyou",
};

namespace {

struct Measure {
    qsizetype length = 0;
    qsizetype distinct = 0;
};

// Length and distinct characters in one walk. Characters compare by canonical equivalence, so a
// precomposed "é" and "e" with a combining accent are one character.
Measure measure(QStringView text)
{
    Measure m;
    // ASCII characters, the common case, are marked in a bitset; only others pay for normalisation
    // and a string set.
    std::bitset<128> seenAscii;
    QSet<QString> seen;
    for (unicode::GraphemeIterator it(text); it.next();) {
        ++m.length;
        const QStringView cluster = it.cluster();
        if (cluster.size() == 1 && cluster[0].unicode() < 128) {
            seenAscii.set(cluster[0].unicode());
            continue;
        }
        // A few characters are canonically equivalent to ASCII ones (the Kelvin sign to "K").
        const QString composed = unicode::toNFC(cluster);
        if (composed.size() == 1 && composed[0].unicode() < 128)
            seenAscii.set(composed[0].unicode());
        else
            seen.insert(composed);
    }
    // The two sets never share a character: anything composing to one ASCII unit goes to the
    // bitset.
    m.distinct = qsizetype(seenAscii.count()) + seen.size();
    return m;
}

double ratio(const Measure& m) { return m.length == 0 ? 0.0 : double(m.distinct) / double(m.length); }

}  // namespace

PasswordClasses passwordClasses(QStringView text)
{
    PasswordClasses classes;
    // Walks UTF-16 code units, so both halves of a surrogate pair land in symbols.
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u >= 'A' && u <= 'Z')
            classes.uppercase = true;
        else if (u >= 'a' && u <= 'z')
            classes.lowercase = true;
        else if (u >= '0' && u <= '9')
            classes.digits = true;
        else
            classes.symbols = true;
    }
    return classes;
}

bool hasCommonPattern(QStringView text)
{
    const QString lowered = unicode::toLower(text);
    return std::any_of(commonPasswordPatterns.begin(), commonPasswordPatterns.end(),
                       [&](QStringView pattern) { return lowered.contains(pattern); });
}

qsizetype passwordLength(QStringView text) { return unicode::graphemeCount(text); }

double passwordVarietyRatio(QStringView text) { return ratio(measure(text)); }

StrengthRating passwordStrength(QStringView text)
{
    if (text.isEmpty())
        return {};
    const Measure m = measure(text);
    int score = 0;
    // One point per length step reached: 13 characters give 2.
    for (const qsizetype step : {8, 12, 16, 24})
        score += m.length >= step ? 1 : 0;
    // One point per class beyond the first, so all four give 3 and the score tops out at 7.
    score += std::max(0, passwordClasses(text).count() - 1);
    // "Password123" scores 1 for length and 2 for three classes, then loses 2 for "password": 1,
    // Weak.
    if (hasCommonPattern(text))
        score = std::max(0, score - 2);
    // Heavy repetition, fewer than 3 distinct characters per 10, costs a point; texts under 4
    // characters are exempt.
    if (m.length >= 4 && ratio(m) < 0.3)
        score = std::max(0, score - 1);
    // Scores 0 to 1 are Weak, 2 to 3 Fair, 4 to 5 Strong, 6 to 7 Very Strong.
    if (score <= 1)
        return {QStringLiteral("Weak"), StrengthColor::red, 0.2};
    if (score <= 3)
        return {QStringLiteral("Fair"), StrengthColor::orange, 0.45};
    if (score <= 5)
        return {QStringLiteral("Strong"), StrengthColor::yellow, 0.7};
    return {QStringLiteral("Very Strong"), StrengthColor::green, 1.0};
}

std::vector<Criterion> passwordCriteria(QStringView text)
{
    if (text.isEmpty())
        return {};
    const Measure m = measure(text);
    const PasswordClasses classes = passwordClasses(text);
    return {
        {QStringLiteral("At least 8 characters"), m.length >= 8},
        {QStringLiteral("At least 12 characters"), m.length >= 12},
        {QStringLiteral("At least 16 characters"), m.length >= 16},
        {QStringLiteral("Contains uppercase letters"), classes.uppercase},
        {QStringLiteral("Contains lowercase letters"), classes.lowercase},
        {QStringLiteral("Contains numbers"), classes.digits},
        {QStringLiteral("Contains symbols"), classes.symbols},
        {QStringLiteral("No common patterns"), !hasCommonPattern(text)},
        {QStringLiteral("Good character variety"), ratio(m) > 0.5},
    };
}

QString crackTimeText(QStringView text)
{
    if (text.isEmpty())
        return QStringLiteral("--");
    const PasswordClasses classes = passwordClasses(text);
    // Symbols count as 33 whichever ones the text holds.
    int pool = (classes.lowercase ? 26 : 0) + (classes.uppercase ? 26 : 0) + (classes.digits ? 10 : 0) +
               (classes.symbols ? 33 : 0);
    if (pool == 0)
        pool = 26;
    // Length in user-perceived characters, as the strength score counts it.
    const double length = double(passwordLength(text));
    // pool^length tries at ten billion a second, written as a power of two: 8 lower-case letters
    // give 26^8 ≈ 2.09e11, about 20.9 seconds, shown as "20 seconds".
    const double seconds = std::pow(2.0, length * std::log2(double(pool))) / 10'000'000'000.0;

    struct Band {
        double below;
        double unit;
        const char* suffix;
    };
    // Each band holds seconds below its bound and divides by its unit, truncating: 7200 seconds
    // gives "2 hours". A year is 365 days, and the last bound is a billion years.
    static constexpr Band bands[] = {
        {60.0, 1.0, " seconds"},
        {3'600.0, 60.0, " minutes"},
        {86'400.0, 3'600.0, " hours"},
        {31'536'000.0, 86'400.0, " days"},
        {3.1536e10, 31'536'000.0, " years"},
        {3.1536e13, 3.1536e10, "K years"},
        {3.1536e16, 3.1536e13, "M years"},
    };
    if (seconds < 1.0)
        return QStringLiteral("Instant");
    for (const Band& band : bands) {
        if (seconds < band.below)
            return QString::number(static_cast<std::int64_t>(seconds / band.unit)) + QString::fromLatin1(band.suffix);
    }
    return QStringLiteral("Billions of years");
}
