// Color Opposite, Complementary Colors, Color Palette and Tint & Shade share one base-colour row.
#include "tools/colors/screens/ColorOppositeView.h"
#include "tools/colors/screens/ComplementaryColorsView.h"
#include "tools/colors/screens/PaletteGeneratorView.h"
#include "tools/colors/screens/TintShadeView.h"

#include "ColorScreenTesting.h"
#include "toolkit/ColorWell.h"
#include "toolkit/CopyFeedback.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ToolHeader.h"
#include "tools/colors/engine/BaseColorEditor.h"
#include "tools/colors/engine/CopiedSwatchMark.h"
#include "tools/colors/screens/BaseColorRow.h"
#include "tools/colors/screens/ColorSwatch.h"
#include "tools/colors/screens/SwatchCell.h"

#include <QLabel>
#include <QTimer>

namespace {

class BaseColorToolsTest : public ColorScreenTest {};

QStringList cellTexts(const QList<SwatchCell*>& cells)
{
    QStringList texts;
    for (const SwatchCell* cell : cells)
        texts.append(cell->hex());
    return texts;
}

QStringList swatchTexts(const TintShadeView& view, SwatchKind kind)
{
    QStringList texts;
    for (const TintShadeSwatchButton* button : view.swatches(kind))
        texts.append(button->caption());
    return texts;
}

}  // namespace

TEST_F(BaseColorToolsTest, OppositeFollowsTheTypedTextAndTheFieldWaitsForTheUserToLeave)
{
    auto view = open<ColorOppositeView>("Color Opposite", {0x34, 0x98, 0xDB});
    BaseColorRow* row = view->baseRow();
    EXPECT_EQ(row->field()->text(), "#3498DB");
    EXPECT_EQ(row->well()->accessibleName(), "Base Color: #3498DB");
    EXPECT_EQ(view->oppositeCell()->hex(), "#DB7633");
    EXPECT_EQ(view->exactOppositeHsl()->text(), "HSL: 24°, 70%, 53%");
    QStringList near;
    for (int i = 0; i < 4; ++i)
        near.append(view->nearOpposite(i)->hex());
    EXPECT_EQ(near, QStringList({"#DB4C33", "#DBA033", "#DB3344", "#DBCA33"}));
    view->exactOppositeCopyButton()->click();
    EXPECT_EQ(clipboard.board.string(), "#DB7633");

    // A six-digit code can be typed in full: its first three digits move the well but leave the field.
    retype(row->field(), "#FF0");
    EXPECT_EQ(row->well()->color(), QColor(255, 255, 0));
    EXPECT_EQ(row->field()->text(), "#FF0");
    QTest::keyClicks(row->field(), "000");
    EXPECT_EQ(row->field()->text(), "#FF0000");
    EXPECT_EQ(view->oppositeCell()->hex(), "#00FFFF");
    EXPECT_EQ(view->exactOppositeHsl()->text(), "HSL: 180°, 100%, 50%");

    // Leaving the field gives a short form its canonical text.
    retype(row->field(), "abc");
    EXPECT_EQ(row->field()->text(), "abc");
    QTest::keyClick(row->field(), Qt::Key_Return);
    EXPECT_EQ(row->field()->text(), "#AABBCC");

    // Text that is no colour: a grey swatch, the default colour's opposite, and the well keeps the last
    // colour read on the way ("#123").
    retype(row->field(), "#12345");
    EXPECT_EQ(row->swatch()->fill(), QColor(128, 128, 128));
    EXPECT_EQ(view->baseCell()->hex(), "#3498DB");
    EXPECT_EQ(view->oppositeCell()->hex(), "#DB7633");
    EXPECT_EQ(row->well()->color(), QColor(0x11, 0x22, 0x33));
    QTest::keyClick(row->field(), Qt::Key_Return);
    EXPECT_EQ(row->field()->text(), "#12345");

    // A colour picked in the well rewrites the field at once.
    row->well()->pick(QColor::fromRgbF(0.5, 0.2, 1.0));
    EXPECT_EQ(row->field()->text(), "#8033FF");
}

TEST_F(BaseColorToolsTest, ComplementaryShowsFourHarmonies)
{
    auto view = open<ComplementaryColorsView>("Complementary Colors", {0xFF, 0, 0});
    EXPECT_EQ(cellTexts(view->cells(0)), QStringList({"#00FFFF"}));
    EXPECT_EQ(cellTexts(view->cells(1)), QStringList({"#FF0080", "#FF8000"}));
    EXPECT_EQ(cellTexts(view->cells(2)), QStringList({"#00FF00", "#0000FF"}));
    EXPECT_EQ(cellTexts(view->cells(3)), QStringList({"#00FF80", "#007FFF"}));
    EXPECT_EQ(view->cells(2)[1]->swatch()->accessibleName(), "Triadic 2: #0000FF");

    retype(view->baseRow()->field(), "#808080");
    for (int s = 0; s < 4; ++s)
        for (SwatchCell* cell : view->cells(s))
            EXPECT_EQ(cell->hex(), "#808080");
    view->cells(1)[0]->copyButton()->click();
    EXPECT_EQ(clipboard.board.string(), "#808080");
}

TEST_F(BaseColorToolsTest, PaletteShowsTheTextAsTypedAtItsBasePositions)
{
    auto view = open<PaletteGeneratorView>("Color Palette", {0x34, 0x98, 0xDB});
    EXPECT_EQ(view->header()->titleLabel()->text(), "Palette Generator");
    ASSERT_EQ(view->palettes().size(), 3);
    EXPECT_EQ(view->palettes()[2], (SwatchTexts{"#124364", "#1D6EA5", "#3398DB", "#74B9E7", "#B5DAF2"}));

    retype(view->baseRow()->field(), "xyz");
    EXPECT_EQ(view->palettes()[0], (SwatchTexts{"#33DBCA", "#33C2DB", "#XYZ", "#336EDB", "#3344DB"}));
    EXPECT_EQ(view->cell(1, 0)->hex(), "#XYZ");
    EXPECT_EQ(view->cell(1, 0)->swatch()->fill(), QColor(128, 128, 128));
    view->cell(0, 2)->copyButton()->click();
    EXPECT_EQ(clipboard.board.string(), "#XYZ");
    EXPECT_EQ(view->baseRow()->field()->text(), "xyz");
}

TEST_F(BaseColorToolsTest, TintAndShadeMarksTheSwatchItCopiedForItsOwnTime)
{
    auto view = open<TintShadeView>("Tint & Shade", {0x34, 0x98, 0xDB});
    EXPECT_EQ(view->header()->titleLabel()->text(), "Tint & Shade Generator");
    EXPECT_EQ(swatchTexts(*view, SwatchKind::tint).first(), "#48A2DF");
    EXPECT_EQ(swatchTexts(*view, SwatchKind::shade).last(), "#000000");

    TintShadeSwatchButton* third = view->swatches(SwatchKind::tint)[2];
    TintShadeSwatchButton* fifth = view->swatches(SwatchKind::shade)[4];
    third->click();
    EXPECT_EQ(clipboard.board.string(), "#71B7E6");
    EXPECT_EQ(third->caption(), "Copied!");
    EXPECT_EQ(third->accessibleName(), "Tint 3: #71B7E6, Copied!");
    // A timer of the reset's length started between the two copies fires after the third tint's reset
    // and before the fifth shade's, however late the event loop gets to them.
    std::optional<bool> fifthMarkedAfterThirdsReset;
    QTimer::singleShot(CopiedSwatchMark::defaultResetMs, view.get(), [&] { fifthMarkedAfterThirdsReset = fifth->isMarked(); });
    fifth->click();
    EXPECT_EQ(clipboard.board.string(), "#1A4C6E");
    EXPECT_FALSE(third->isMarked());
    EXPECT_TRUE(fifth->isMarked());
    // The third tint's reset comes and goes; the fifth shade keeps its mark until its own.
    EXPECT_TRUE(testing_support::waitUntil([&] { return fifthMarkedAfterThirdsReset.has_value(); }));
    EXPECT_EQ(fifthMarkedAfterThirdsReset, true);
    EXPECT_TRUE(testing_support::waitUntil([&] { return !fifth->isMarked(); }));
    EXPECT_EQ(fifth->caption(), "#1A4C6E");

    // Text that is no colour: a grey base swatch and empty grids.
    retype(view->baseRow()->field(), "#12345");
    EXPECT_TRUE(view->swatches(SwatchKind::tint).isEmpty());
    EXPECT_TRUE(view->swatches(SwatchKind::shade).isEmpty());
    EXPECT_EQ(view->baseRow()->swatch()->fill(), QColor(142, 142, 147));
}

TEST_F(BaseColorToolsTest, GoingBackRightAfterACopyLeavesNothingBehind)
{
    auto tints = open<TintShadeView>("Tint & Shade", {0, 0, 0});
    tints->swatches(SwatchKind::tint)[0]->click();
    auto opposite = open<ColorOppositeView>("Color Opposite", {0, 0, 0});
    opposite->oppositeCell()->copyButton()->click();
    tints->header()->backButton()->click();
    opposite->header()->backButton()->click();
    EXPECT_EQ(backs, 2);
    // The copy indications' resets were tied to the screens and went with them: timers of their length
    // started after them fire after them.
    int past = 0;
    QTimer::singleShot(CopiedSwatchMark::defaultResetMs, [&] { ++past; });
    QTimer::singleShot(CopyFeedback::resetMs, [&] { ++past; });
    tints.reset();
    opposite.reset();
    EXPECT_TRUE(testing_support::waitUntil([&] { return past == 2; }));
}
