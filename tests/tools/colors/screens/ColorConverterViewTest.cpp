#include "tools/colors/screens/ColorConverterView.h"

#include "ColorScreenTesting.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/PlainTextButton.h"
#include "tools/colors/screens/ColorSwatch.h"

using FieldID = ColorConverterView::FieldID;

namespace {

QStringList fieldTexts(const ColorConverterView& view)
{
    QStringList texts;
    for (FieldID id : {FieldID::hex, FieldID::r, FieldID::g, FieldID::b, FieldID::h, FieldID::s, FieldID::l})
        texts.append(view.field(id)->text());
    return texts;
}

class ColorConverterViewTest : public ColorScreenTest {};

}  // namespace

TEST_F(ColorConverterViewTest, OpensOnARandomColourAndConvertsTheFieldBeingTyped)
{
    auto view = open<ColorConverterView>("Color Converter", {0x34, 0x98, 0xDB});
    EXPECT_EQ(fieldTexts(*view), QStringList({"#3498DB", "52", "152", "219", "204", "70", "53"}));
    EXPECT_EQ(view->preview()->accessibleName(), "Preview: #3498DB");

    // Partial input converts as soon as it reads; the typed text itself is never rewritten.
    retype(view->field(FieldID::hex), "#349");
    EXPECT_EQ(fieldTexts(*view), QStringList({"#349", "51", "68", "153", "230", "50", "40"}));
    QTest::keyClicks(view->field(FieldID::hex), "8");
    EXPECT_EQ(view->field(FieldID::r)->text(), "51");
    retype(view->field(FieldID::hex), "#fff");
    EXPECT_EQ(fieldTexts(*view), QStringList({"#fff", "255", "255", "255", "0", "0", "100"}));
    view->hexCopyButton()->click();
    EXPECT_EQ(clipboard.board.string(), "#fff");

    // An unreadable hex text greys the preview and leaves the other forms at the last colour.
    retype(view->field(FieldID::hex), "#12");
    EXPECT_EQ(view->field(FieldID::r)->text(), "255");
    EXPECT_EQ(view->preview()->accessibleName(), "Preview: not a color");
    EXPECT_EQ(view->preview()->fill(), QColor(0x8E, 0x8E, 0x93));
}

TEST_F(ColorConverterViewTest, RgbAndHslFieldsConvertOnlyValidWholeNumbersInRange)
{
    auto view = open<ColorConverterView>("Color Converter", {0x34, 0x98, 0xDB});

    // Retyping L passes through 5 on its way to 53; H, S, L stay as typed.
    retype(view->field(FieldID::l), "53");
    EXPECT_EQ(fieldTexts(*view), QStringList({"#3398DB", "51", "152", "219", "204", "70", "53"}));

    // The keystroke that leaves the field invalid converts nothing (the ones before it may have).
    for (const QString bad : {"256", "-1", "1.5", "12 "}) {
        retype(view->field(FieldID::r), bad.chopped(1));
        const QString before = view->field(FieldID::hex)->text();
        QTest::keyClicks(view->field(FieldID::r), bad.right(1));
        EXPECT_EQ(view->field(FieldID::hex)->text(), before) << bad.toStdString();
    }
    const QString before = view->field(FieldID::hex)->text();
    retype(view->field(FieldID::r), "");
    EXPECT_EQ(view->field(FieldID::hex)->text(), before);
    retype(view->field(FieldID::r), "+0");
    EXPECT_EQ(view->field(FieldID::hex)->text(), "#0098DB");

    retype(view->field(FieldID::g), "");
    retype(view->field(FieldID::b), "x");
    view->rgbCopyButton()->click();
    EXPECT_EQ(clipboard.board.string(), "rgb(+0, , x)");

    retype(view->field(FieldID::h), "360");
    retype(view->field(FieldID::s), "100");
    retype(view->field(FieldID::l), "50");
    EXPECT_EQ(fieldTexts(*view), QStringList({"#FF0000", "255", "0", "0", "360", "100", "50"}));
    // One more digit takes each past its range.
    for (FieldID id : {FieldID::h, FieldID::s, FieldID::l}) {
        QTest::keyClicks(view->field(id), "1");
        EXPECT_EQ(view->field(FieldID::hex)->text(), "#FF0000");
    }
    view->hslCopyButton()->click();
    EXPECT_EQ(clipboard.board.string(), "hsl(3601, 1001%, 501%)");

    view->header()->backButton()->click();
    EXPECT_EQ(backs, 1);
}
