#include "tools/colors/screens/ContrastCheckerView.h"

#include "ColorScreenTesting.h"
#include "toolkit/ColorWell.h"
#include "tools/colors/screens/ColorSwatch.h"

#include <QLabel>

namespace {

class ContrastCheckerViewTest : public ColorScreenTest {};

QList<bool> marks(const ContrastCheckerView& view)
{
    return {view.passes(0), view.passes(1), view.passes(2), view.passes(3)};
}

}  // namespace

TEST_F(ContrastCheckerViewTest, RatioAndMarksFollowBothColours)
{
    // No random start: black on white.
    auto view = open<ContrastCheckerView>("Contrast Checker");
    EXPECT_EQ(view->foreground().field->text(), "#000000");
    EXPECT_EQ(view->ratioLabel()->text(), "21.00:1");
    EXPECT_EQ(view->ratioLabel()->accessibleName(), "Contrast Ratio: 21.00:1");
    EXPECT_EQ(marks(*view), QList<bool>({true, true, true, true}));
    EXPECT_EQ(view->resultMark(0)->accessibleName(), "AA Normal Text (minimum 4.5:1): Pass");

    struct Case {
        const char* foreground;
        const char* ratio;
        QList<bool> marks;  // AA normal, AA large, AAA normal, AAA large
    } cases[] = {
        {"#767676", "4.54:1", {true, true, false, true}},
        {"#777777", "4.48:1", {false, true, false, false}},
        // Shown as 3.00 but just under 3 in full: fails the large-text minimum.
        {"#959595", "3.00:1", {false, false, false, false}},
        {"#595959", "7.00:1", {true, true, true, true}},
        {"#FFFFFF", "1.00:1", {false, false, false, false}},
    };
    for (const Case& c : cases) {
        retype(view->foreground().field, c.foreground);
        EXPECT_EQ(view->ratioLabel()->text(), c.ratio) << c.foreground;
        EXPECT_EQ(marks(*view), c.marks) << c.foreground;
    }
    EXPECT_EQ(view->resultMark(2)->accessibleName(), "AAA Normal Text (minimum 7.0:1): Fail");

    // An unreadable background counts as black in the ratio while the preview stays white.
    retype(view->foreground().field, "#000000");
    retype(view->background().field, "xyz");
    EXPECT_EQ(view->ratioLabel()->text(), "1.00:1");
    EXPECT_EQ(view->preview()->accessibleName(), "Preview: #000000 text on #FFFFFF");
    EXPECT_EQ(view->background().swatch->fill(), QColor(Qt::white));
}

TEST_F(ContrastCheckerViewTest, WellsWriteTheirColourCutTowardZero)
{
    auto view = open<ContrastCheckerView>("Contrast Checker");
    view->foreground().well->pick(QColor::fromRgbF(0.5, 0, 0));
    EXPECT_EQ(view->foreground().field->text(), "#7F0000");
    EXPECT_EQ(view->foreground().swatch->accessibleName(), "Foreground: #7F0000");

    // Typing moves the well; the canonical text waits until the field is left.
    retype(view->foreground().field, " #fff ");
    EXPECT_EQ(view->foreground().well->color(), QColor(Qt::white));
    EXPECT_EQ(view->foreground().field->text(), " #fff ");
    QTest::keyClick(view->foreground().field, Qt::Key_Tab);
    EXPECT_EQ(view->foreground().field->text(), "#FFFFFF");
    // A text that reads as the colour its well already shows stays as typed.
    retype(view->background().field, "#fff");
    view->foreground().field->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(view->background().field->text(), "#fff");
    retype(view->background().field, "abc");
    EXPECT_EQ(view->background().well->color(), QColor(170, 187, 204));
    view->foreground().field->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(view->background().field->text(), "#AABBCC");
    EXPECT_EQ(view->foreground().well->toolTip(), "Pick a color");
}
