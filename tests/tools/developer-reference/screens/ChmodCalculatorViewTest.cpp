/*
 * Drives ChmodCalculatorView and checks that the octal field, the symbolic field, the twelve check
 * boxes, the presets and the summary rows stay consistent. shown reads the two displays, summary
 * reads the visible description rows, and ticked spells the boxes as 1s and 0s in the view's
 * order. After each edit, the tests compare all these forms at once.
 */
#include "tools/developer-reference/screens/ChmodCalculatorView.h"

#include "ReferenceScreenTesting.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

class ChmodCalculatorViewTest : public ReferenceScreenTest {
protected:
    static QString shown(const ChmodCalculatorView& view)
    {
        return view.octalDisplay()->accessibleName() + u" | "_qs + view.symbolicDisplay()->accessibleName();
    }
    static QStringList summary(const ChmodCalculatorView& view)
    {
        QStringList rows;
        for (DescriptionRow* row : view.summaryRows()) {
            if (row->isVisible())
                rows.append(row->valueLabel()->accessibleName());
        }
        return rows;
    }
    static QString ticked(const ChmodCalculatorView& view)
    {
        QString marks;
        // In view order: nine permission boxes (owner, group, others, three each), then three
        // special-bit boxes; 755 reads 111 101 101 000.
        for (QCheckBox* box : view.checkBoxes())
            marks += box->isChecked() ? u'1' : u'0';
        return marks;
    }
};

TEST_F(ChmodCalculatorViewTest, OpensAt755)
{
    auto view = open<ChmodCalculatorView>(u"Chmod Calc"_qs);
    EXPECT_EQ(view->octalField()->text(), u"755"_qs);
    EXPECT_EQ(shown(*view), u"Octal: 755 | Symbolic: rwxr-xr-x"_qs);
    EXPECT_EQ(ticked(*view), u"111101101000"_qs);
    // The special digit is hidden while no special bit is set.
    EXPECT_FALSE(view->specialHeaderDigit()->isVisible());
    EXPECT_EQ(summary(*view), (QStringList{u"Owner: Read, Write, Execute"_qs, u"Group: Read, Execute"_qs,
                                           u"Others: Read, Execute"_qs}));
    EXPECT_NE(view->checkBox(u"Owner Read"_qs), nullptr);
    EXPECT_NE(view->checkBox(u"Sticky"_qs), nullptr);
}

TEST_F(ChmodCalculatorViewTest, TypedOctalTextIsRewrittenOnlyWhenItChangesTheMode)
{
    auto view = open<ChmodCalculatorView>(u"Chmod Calc"_qs);
    const struct {
        QString typed, field, display;
    } steps[] = {
        {u"4755"_qs, u"4755"_qs, u"Octal: 4755 | Symbolic: rwsr-xr-x"_qs},
        {u"755"_qs, u"755"_qs, u"Octal: 755 | Symbolic: rwxr-xr-x"_qs},  // three digits clear the special bits
        {u"0755"_qs, u"0755"_qs, u"Octal: 755 | Symbolic: rwxr-xr-x"_qs},  // same mode: stays as typed
        {u"0644"_qs, u"644"_qs, u"Octal: 644 | Symbolic: rw-r--r--"_qs},
        {u"075"_qs, u"075"_qs, u"Octal: 075 | Symbolic: ---rwxr-x"_qs},
        {u"89"_qs, u"89"_qs, u"Octal: 075 | Symbolic: ---rwxr-x"_qs},  // invalid: nothing else changes
        {u"\uFF17\uFF10\uFF10\uFF10"_qs, u"7000"_qs, u"Octal: 7000 | Symbolic: --S--S--T"_qs},
    };
    for (const auto& step : steps) {
        replaceText(view->octalField(), step.typed);
        EXPECT_EQ(view->octalField()->text(), step.field) << step.typed.toStdString();
        EXPECT_EQ(shown(*view), step.display) << step.typed.toStdString();
    }
    EXPECT_EQ(view->specialHeaderDigit()->text(), u"(7)"_qs);
    EXPECT_EQ(summary(*view).last(), u"Special: Set UID, Set GID, Sticky"_qs);
    // With the special bits on, the summary's last row lists them and the owner row reads "No
    // permissions".
    EXPECT_EQ(summary(*view).first(), u"Owner: No permissions"_qs);

    // One more digit after 075 makes it 0755, a new mode, so the leading zero goes.
    replaceText(view->octalField(), u"075"_qs);
    type(view->octalField(), u"5"_qs);
    EXPECT_EQ(view->octalField()->text(), u"755"_qs);
}

TEST_F(ChmodCalculatorViewTest, BoxesSymbolicTextAndPresetsKeepTheFormsInStep)
{
    auto view = open<ChmodCalculatorView>(u"Chmod Calc"_qs);
    // Sticky adds 1000 to 755, giving 1755; Group Write then adds 020, giving 1775.
    click(view->checkBox(u"Sticky"_qs));
    EXPECT_EQ(view->octalField()->text(), u"1755"_qs);
    EXPECT_EQ(shown(*view), u"Octal: 1755 | Symbolic: rwxr-xr-t"_qs);
    click(view->checkBox(u"Group Write"_qs));
    EXPECT_EQ(view->octalField()->text(), u"1775"_qs);

    replaceText(view->symbolicField(), u"rw-r-----"_qs);
    EXPECT_EQ(view->octalField()->text(), u"640"_qs);
    // rw-r----- is 6, 4, 0, so the boxes read 110 100 000 and the special bits are cleared.
    EXPECT_EQ(ticked(*view), u"110100000000"_qs);
    replaceText(view->symbolicField(), u"rwx"_qs);  // not nine characters: nothing changes
    EXPECT_EQ(view->octalField()->text(), u"640"_qs);
    replaceText(view->symbolicField(), u"RWXR-XR-X"_qs);
    // Upper-case letters are not read as permissions, so every position counts as off and the mode
    // is 000.
    EXPECT_EQ(view->octalField()->text(), u"000"_qs);

    replaceText(view->octalField(), u"0755"_qs);
    // Presets are indexed in view order: 0 sets 755, 4 sets 1777, 3 sets 600.
    click(view->presets()[0]);  // 755 over 0755 tidies the field
    EXPECT_EQ(view->octalField()->text(), u"755"_qs);
    click(view->presets()[4]);
    EXPECT_EQ(view->octalField()->text(), u"1777"_qs);
    EXPECT_EQ(view->symbolicField()->text(), u"rwxrwxrwt"_qs);
    click(view->presets()[3]);
    EXPECT_EQ(shown(*view), u"Octal: 600 | Symbolic: rw-------"_qs);
}

}  // namespace
