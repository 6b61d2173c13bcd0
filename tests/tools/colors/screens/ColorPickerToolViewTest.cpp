#include "tools/colors/screens/ColorPickerToolView.h"

#include "ColorScreenTesting.h"
#include "toolkit/ColorWell.h"
#include "toolkit/InlineCopyButton.h"
#include "tools/colors/screens/ColorSwatch.h"
#include "tools/colors/screens/ColorValueRow.h"

#include <QLabel>

namespace {
class ColorPickerToolViewTest : public ColorScreenTest {};
constexpr std::uint64_t half = std::uint64_t(1) << 52;  // k / 2^53 = 0.5
constexpr std::uint64_t one = std::uint64_t(1) << 53;
}  // namespace

TEST_F(ColorPickerToolViewTest, ShowsEveryColourTheWellTakesAsThreeCopyableTexts)
{
    // A random start with components 0.5, 0 and 1: a half rounds up to 128.
    auto view = open<ColorPickerToolView>("Color Picker", {half, 0, one});
    EXPECT_EQ(view->textRows()->hexRow()->value(), "#8000FF");
    EXPECT_EQ(view->textRows()->rgbRow()->value(), "rgb(128, 0, 255)");
    EXPECT_EQ(view->textRows()->hslRow()->value(), "hsl(270, 100%, 50%)");
    EXPECT_EQ(view->well()->accessibleName(), "Pick Color: #8000FF");

    view->well()->pick(QColor(255, 0, 1));
    EXPECT_EQ(view->textRows()->hexRow()->value(), "#FF0001");
    EXPECT_EQ(view->textRows()->hslRow()->value(), "hsl(360, 100%, 50%)");
    EXPECT_EQ(view->swatch()->fill(), QColor(255, 0, 1));
    // Readers hear each value with its label.
    EXPECT_EQ(view->textRows()->rgbRow()->valueLabel()->accessibleName(), "RGB: rgb(255, 0, 1)");

    for (ColorValueRow* row : {view->textRows()->hexRow(), view->textRows()->rgbRow(), view->textRows()->hslRow()}) {
        row->copyButton()->click();
        EXPECT_EQ(clipboard.board.string(), row->value());
    }
    EXPECT_TRUE(view->textRows()->hslRow()->copyButton()->copied());
}

// A colour is typed in the screen's own hex field: what is typed stays as typed (the colour follows
// each keystroke that reads as one), and takes its canonical form when the field is left.
TEST_F(ColorPickerToolViewTest, AColourIsTypedAsHexWithoutBeingRewrittenWhileTyping)
{
    auto view = open<ColorPickerToolView>("Color Picker", {half, 0, one});
    EXPECT_EQ(view->hexField()->text(), "#8000FF");
    retype(view->hexField(), "#349");
    EXPECT_EQ(view->hexField()->text(), "#349");
    EXPECT_EQ(view->textRows()->hexRow()->value(), "#334499");
    QTest::keyClicks(view->hexField(), "900");
    EXPECT_EQ(view->hexField()->text(), "#349900");
    EXPECT_EQ(view->textRows()->hexRow()->value(), "#349900");
    EXPECT_EQ(view->well()->color(), QColor(0x34, 0x99, 0x00));
    retype(view->hexField(), "#0a84ff");
    EXPECT_EQ(view->hexField()->text(), "#0a84ff");
    QTest::keyClick(view->hexField(), Qt::Key_Return);
    EXPECT_EQ(view->hexField()->text(), "#0A84FF");
    // A colour from the well writes the field at once.
    view->well()->pick(QColor(255, 0, 1));
    EXPECT_EQ(view->hexField()->text(), "#FF0001");
}
