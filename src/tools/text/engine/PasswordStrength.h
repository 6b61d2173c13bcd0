#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <vector>

// Rating a password: four bands from its length, its character classes, common patterns and
// repetition; and the figures the Password Strength tool shows beside the rating.

enum class StrengthColor { gray, red, orange, yellow, green };

struct StrengthRating {
    QString label;  // "Weak", "Fair", "Strong", "Very Strong", or empty for an empty text
    StrengthColor color = StrengthColor::gray;
    double fraction = 0;  // how much of the meter's bar is filled

    friend bool operator==(const StrengthRating&, const StrengthRating&) = default;
};

// Lower-case fragments of passwords that every guessing list tries first.
extern const std::array<QStringView, 12> commonPasswordPatterns;

// The classes "[A-Z]", "[a-z]", "[0-9]" and "[^A-Za-z0-9]": ASCII only, so a space, an accented
// letter or an emoji counts as a symbol.
struct PasswordClasses {
    bool uppercase = false;
    bool lowercase = false;
    bool digits = false;
    bool symbols = false;

    int count() const { return int(uppercase) + int(lowercase) + int(digits) + int(symbols); }
};
PasswordClasses passwordClasses(QStringView text);

// Whether the lower-cased text contains an entry of commonPasswordPatterns.
bool hasCommonPattern(QStringView text);
StrengthRating passwordStrength(QStringView text);

// Length in user-perceived characters.
qsizetype passwordLength(QStringView text);
// Distinct characters divided by the length (canonically equivalent characters count once); 0 when empty.
double passwordVarietyRatio(QStringView text);

struct Criterion {
    QString label;
    bool met = false;

    friend bool operator==(const Criterion&, const Criterion&) = default;
};

// The nine criteria of the breakdown, in order; empty for an empty password.
std::vector<Criterion> passwordCriteria(QStringView text);
// The time to try every combination of the password's length and classes at ten billion guesses a
// second: "--", "Instant", "<n> seconds" … "<n>M years", "Billions of years".
QString crackTimeText(QStringView text);
