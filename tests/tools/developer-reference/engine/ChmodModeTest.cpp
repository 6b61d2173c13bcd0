/*
 * Table tests of the chmod engine: parsing octal and symbolic permission text into a ChmodMode,
 * its display forms and descriptions, and the preset list. Octal parsing picks the decimal digits
 * out of any text, whatever the script, and needs three or four of them, each no higher than 7.
 * Symbolic parsing needs nine user-perceived characters, matched case-sensitively. Each valid
 * octal case must also read back the same through its own symbolic form.
 */
#include "tools/developer-reference/engine/ChmodMode.h"

#include <gtest/gtest.h>

namespace {

TEST(ChmodMode, OctalTextsGiveTheirDisplayAndSymbolicForms)
{
    // A fourth leading digit carries the special bits. Set UID, set GID and sticky replace the
    // execute letter with s or t, or with S or T when execute is off; so 4644 reads rwS for the
    // owner, and a leading 0 such as in 0644 is dropped.
    const struct {
        QString typed, octal, symbolic;
    } cases[] = {
        {u"755"_qs, u"755"_qs, u"rwxr-xr-x"_qs},
        {u"4755"_qs, u"4755"_qs, u"rwsr-xr-x"_qs},
        {u"4644"_qs, u"4644"_qs, u"rwSr--r--"_qs},
        {u"2755"_qs, u"2755"_qs, u"rwxr-sr-x"_qs},
        {u"1776"_qs, u"1776"_qs, u"rwxrwxrwT"_qs},
        {u"7777"_qs, u"7777"_qs, u"rwsrwsrwt"_qs},
        {u"7000"_qs, u"7000"_qs, u"--S--S--T"_qs},
        {u"000"_qs, u"000"_qs, u"---------"_qs},
        {u"001"_qs, u"001"_qs, u"--------x"_qs},
        {u"0644"_qs, u"644"_qs, u"rw-r--r--"_qs},
        {u"0o755"_qs, u"755"_qs, u"rwxr-xr-x"_qs},  // four numbers 0, 7, 5, 5
        {u"7\u00BD55"_qs, u"755"_qs, u"rwxr-xr-x"_qs},  // a fraction is no digit: skipped
        {u"7a5b5"_qs, u"755"_qs, u"rwxr-xr-x"_qs},
        {u"7-5-5"_qs, u"755"_qs, u"rwxr-xr-x"_qs},
        {u"\uFF17\uFF15\uFF15"_qs, u"755"_qs, u"rwxr-xr-x"_qs},  // full-width digits
        {u"\u0667\u0665\u0665"_qs, u"755"_qs, u"rwxr-xr-x"_qs},  // Arabic-Indic digits
        {u"\U0001D7D5\U0001D7CE\U0001D7D2"_qs, u"704"_qs, u"rwx---r--"_qs},  // mathematical digits, beyond the BMP
    };
    // Characters beyond the BMP each count as one digit, so the engine reads code points rather
    // than UTF-16 units.
    for (const auto& c : cases) {
        const std::optional<ChmodMode> mode = parseOctalPermissions(c.typed);
        ASSERT_TRUE(mode) << c.typed.toStdString();
        EXPECT_EQ(mode->octalString(), c.octal) << c.typed.toStdString();
        EXPECT_EQ(mode->symbolicPermissions(), c.symbolic) << c.typed.toStdString();
        // The symbolic form reads back as the same mode.
        EXPECT_EQ(parseSymbolicPermissions(mode->symbolicPermissions()), mode) << c.typed.toStdString();
    }
}

TEST(ChmodMode, InvalidOctalTextsChangeNothing)
{
    // A number above 7 fails, whatever numeral writes it (万, Ⅷ).
    for (const QString& text : {u"8"_qs, u"789"_qs, u"75"_qs, u"12345"_qs, u""_qs, u"abc"_qs,
                                u"7\u4E0755"_qs, u"\u2167\u2164\u2164"_qs})
        EXPECT_FALSE(parseOctalPermissions(text)) << text.toStdString();
    // Roman numerals have whole values: Ⅶ Ⅴ Ⅴ is 755.
    EXPECT_EQ(parseOctalPermissions(u"\u2166\u2164\u2164"_qs)->octalString(), u"755"_qs);
}

TEST(ChmodMode, SymbolicTextsAreNineCharactersCaseSensitive)
{
    const struct {
        QString text;
        std::optional<QString> octal;
    } cases[] = {
        {u"rw-r-----"_qs, u"640"_qs},
        {u"rwsr-xr-x"_qs, u"4755"_qs},
        {u"rwSr--r--"_qs, u"4644"_qs},
        {u"RWXR-XR-X"_qs, u"000"_qs},
        {u"r?x?????t"_qs, u"1501"_qs},
        {u"rwx"_qs, std::nullopt},
        {u"rwxr-xr-xx"_qs, std::nullopt},
        // Nine user-perceived characters, though more code units: a combining accent stays with its letter.
        {u"r\u0301wxr-xr-x"_qs, u"355"_qs},
        {u"rwxr-xr-\u0301"_qs, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<ChmodMode> mode = parseSymbolicPermissions(c.text);
        ASSERT_EQ(mode.has_value(), c.octal.has_value()) << c.text.toStdString();
        if (mode) {
            EXPECT_EQ(mode->octalString(), *c.octal) << c.text.toStdString();
        }
    }
}

TEST(ChmodMode, DescriptionsAndPresets)
{
    // A default-built mode is 755: owner rwx, group r-x, and no special bits.
    ChmodMode mode;
    EXPECT_EQ(mode.ownerDescription(), u"Read, Write, Execute"_qs);
    EXPECT_EQ(mode.groupDescription(), u"Read, Execute"_qs);
    EXPECT_TRUE(mode.specialDescription().isEmpty());
    // 7000 sets all three special bits and gives no read, write or execute to anyone.
    mode = *parseOctalPermissions(u"7000"_qs);
    EXPECT_EQ(mode.othersDescription(), u"No permissions"_qs);
    EXPECT_EQ(mode.specialDescription(), u"Set UID, Set GID, Sticky"_qs);

    // Each of the five presets' text must be its own octal form and must parse back to its listed
    // symbolic form.
    ASSERT_EQ(chmodPresets().size(), 5);
    for (const ChmodPreset& preset : chmodPresets()) {
        EXPECT_EQ(presetText(preset), preset.octal);
        EXPECT_EQ(parseOctalPermissions(presetText(preset))->symbolicPermissions(), preset.symbolic);
    }
}

}  // namespace
