/*
 * Converts between a permission mode's twelve flags and its octal and symbolic texts, and words
 * them for display. The octal parser gathers every character with a whole-number value, takes the
 * last three as the owner, group and others digits, and takes any leading fourth digit as the
 * special bits. The symbolic parser reads nine grapheme clusters by position. It also holds the
 * table of presets and their formatted numbers.
 */
#include "tools/developer-reference/engine/ChmodMode.h"

#include "common/Numbers.h"
#include "common/Unicode.h"

#include <unicode/uchar.h>

#include <cmath>
#include <vector>

QString ChmodMode::octalString() const
{
    // A nonzero special digit is written in front: setuid with 755 gives "4755". "%03d" keeps the
    // zeros of a mode such as 5, which is written "005".
    if (const int special = specialDigit())
        return numbers::format("%d%03d", special, permissionNumber());
    return numbers::format("%03d", permissionNumber());
}

QString ChmodMode::symbolicPermissions() const
{
    // With the special flag set, the lower-case letter means execute is also set and the
    // upper-case letter means it is not; without the flag, the usual x or -.
    auto third = [](bool special, bool exec, QChar on, QChar off) {
        if (special)
            return exec ? on : off;
        return exec ? QChar(u'x') : QChar(u'-');
    };
    QString text;
    text += ownerRead ? u'r' : u'-';
    text += ownerWrite ? u'w' : u'-';
    text += third(setuid, ownerExec, u's', u'S');
    text += groupRead ? u'r' : u'-';
    text += groupWrite ? u'w' : u'-';
    text += third(setgid, groupExec, u's', u'S');
    text += otherRead ? u'r' : u'-';
    text += otherWrite ? u'w' : u'-';
    text += third(sticky, otherExec, u't', u'T');
    return text;
}

QString ChmodMode::classDescription(bool r, bool w, bool x)
{
    QStringList words;
    if (r)
        words << QStringLiteral("Read");
    if (w)
        words << QStringLiteral("Write");
    if (x)
        words << QStringLiteral("Execute");
    // A class with no flags set gets a phrase of its own instead of an empty string.
    return words.isEmpty() ? QStringLiteral("No permissions") : words.join(QStringLiteral(", "));
}

QString ChmodMode::specialDescription() const
{
    QStringList words;
    if (setuid)
        words << QStringLiteral("Set UID");
    if (setgid)
        words << QStringLiteral("Set GID");
    if (sticky)
        words << QStringLiteral("Sticky");
    return words.join(QStringLiteral(", "));
}

std::optional<ChmodMode> parseOctalPermissions(QStringView text)
{
    std::vector<double> digits;
    for (qsizetype i = 0; i < text.size();) {
        // Reading whole code points means a digit outside the Basic Multilingual Plane counts
        // once, not as two surrogates.
        const char32_t c = unicode::codePointAt(text, i);
        i += unicode::codeUnitCount(c);
        // ICU gives the numeric value of any digit, so a fullwidth seven reads as 7.
        const double value = u_getNumericValue(UChar32(c));
        // Fractions, huge numbers and characters without a value are not digits of a mode.
        if (value == U_NO_NUMERIC_VALUE || value < 0 || std::floor(value) != value)
            continue;
        digits.push_back(value);
        // More than four already fails; stop counting so a huge paste costs nothing more.
        if (digits.size() > 4)
            return std::nullopt;
    }
    // Checking for more than seven comes after counting, so "8" fails as a bad digit only when the
    // count of digits is right.
    if (digits.size() != 3 && digits.size() != 4)
        return std::nullopt;
    for (double digit : digits) {
        if (digit > 7)
            return std::nullopt;
    }
    // With four digits the offset is 1 and the first digit holds the special bits: "1777" sets
    // sticky and gives rwx to every class.
    const std::size_t offset = digits.size() - 3;
    const int special = offset ? int(digits[0]) : 0;
    const int owner = int(digits[offset]);
    const int group = int(digits[offset + 1]);
    const int others = int(digits[offset + 2]);
    ChmodMode mode;
    // Each digit is split into its bits 4, 2 and 1; an owner digit of 6 gives read and write but
    // not execute.
    mode.setuid = special & 4;
    mode.setgid = special & 2;
    mode.sticky = special & 1;
    mode.ownerRead = owner & 4;
    mode.ownerWrite = owner & 2;
    mode.ownerExec = owner & 1;
    mode.groupRead = group & 4;
    mode.groupWrite = group & 2;
    mode.groupExec = group & 1;
    mode.otherRead = others & 4;
    mode.otherWrite = others & 2;
    mode.otherExec = others & 1;
    return mode;
}

std::optional<ChmodMode> parseSymbolicPermissions(QStringView text)
{
    QList<QStringView> characters;
    // Whole grapheme clusters are compared, so a letter with a combining mark fills one position
    // and matches none of the expected letters.
    for (unicode::GraphemeIterator it(text); it.next();) {
        characters.append(it.cluster());
        if (characters.size() > 9)
            return std::nullopt;
    }
    if (characters.size() != 9)
        return std::nullopt;
    auto is = [&](int position, const char16_t* expected) { return characters[position] == QStringView(expected); };
    ChmodMode mode;
    mode.ownerRead = is(0, u"r");
    mode.ownerWrite = is(1, u"w");
    // "s" means execute plus setuid, and "S" means setuid without execute; the same pattern holds
    // for the group and for "t"/"T".
    mode.ownerExec = is(2, u"x") || is(2, u"s");
    mode.setuid = is(2, u"s") || is(2, u"S");
    mode.groupRead = is(3, u"r");
    mode.groupWrite = is(4, u"w");
    mode.groupExec = is(5, u"x") || is(5, u"s");
    mode.setgid = is(5, u"s") || is(5, u"S");
    mode.otherRead = is(6, u"r");
    mode.otherWrite = is(7, u"w");
    mode.otherExec = is(8, u"x") || is(8, u"t");
    mode.sticky = is(8, u"t") || is(8, u"T");
    return mode;
}

const QList<ChmodPreset>& chmodPresets()
{
    static const QList<ChmodPreset> presets = {
        {QStringLiteral("755"), QStringLiteral("rwxr-xr-x"), QStringLiteral("Executable"), 755, 3},
        {QStringLiteral("644"), QStringLiteral("rw-r--r--"), QStringLiteral("Regular file"), 644, 3},
        {QStringLiteral("777"), QStringLiteral("rwxrwxrwx"), QStringLiteral("World writable"), 777, 3},
        {QStringLiteral("600"), QStringLiteral("rw-------"), QStringLiteral("Private file"), 600, 3},
        {QStringLiteral("1777"), QStringLiteral("rwxrwxrwt"), QStringLiteral("Sticky /tmp"), 1777, 4},
    };
    return presets;
}

QString presetText(const ChmodPreset& preset)
{
    // "%0*d" takes the width from the preset, so 1777 with width 4 gives "1777" and 755 with width
    // 3 gives "755".
    return numbers::format("%0*d", preset.width, preset.number);
}
