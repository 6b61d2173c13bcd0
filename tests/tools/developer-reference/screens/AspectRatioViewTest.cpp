/*
 * Drives AspectRatioView through the ReferenceScreenTest helpers: open builds the screen by title,
 * type and replaceText feed a field, click presses a button, and pasteboard shows what a copy
 * button wrote. The first test works from dimensions to a ratio, and the second from a ratio and a
 * known side to the missing side. The last test checks FlowLayout's row wrapping directly.
 */
#include "tools/developer-reference/screens/AspectRatioView.h"

#include "ReferenceScreenTesting.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/ToneLabel.h"
#include "tools/developer-reference/screens/FlowLayout.h"
#include "tools/developer-reference/screens/PillButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

using AspectRatioViewTest = ReferenceScreenTest;

TEST_F(AspectRatioViewTest, DimensionsGiveTheRatioOrTheHint)
{
    auto view = open<AspectRatioView>(u"Aspect Ratio"_qs);
    EXPECT_FALSE(view->ratioResult()->isVisible());
    EXPECT_FALSE(view->ratioHint()->isVisible());

    view->widthField()->setFocus();
    type(view->widthField(), u"1920\n"_qs);
    // Return in the width field moves focus on to the height field, and with one side filled only
    // the hint shows.
    EXPECT_EQ(QApplication::focusWidget(), view->heightField());
    EXPECT_TRUE(view->ratioHint()->isVisible());
    type(view->heightField(), u"1080\n"_qs);
    EXPECT_EQ(QApplication::focusWidget(), view->heightField());  // Return elsewhere moves nothing
    EXPECT_TRUE(view->ratioResult()->isVisible());
    EXPECT_FALSE(view->ratioHint()->isVisible());
    // 1920 and 1080 reduce by their common factor 120 to 16:9, and 1920 / 1080 ≈ 1.7778.
    EXPECT_EQ(view->ratioLabel()->accessibleName(), u"Simplified Ratio: 16:9"_qs);
    EXPECT_EQ(view->decimalLabel()->text(), u"≈ 1.7778 : 1"_qs);
    click(view->ratioCopyButton());
    EXPECT_EQ(pasteboard.string(), u"16:9"_qs);

    replaceText(view->widthField(), u"19.5"_qs);
    // A decimal width replaces the result with the hint.
    EXPECT_FALSE(view->ratioResult()->isVisible());
    EXPECT_TRUE(view->ratioHint()->isVisible());
}

TEST_F(AspectRatioViewTest, APillSwitchesModeAndKeepsTheKnownSide)
{
    auto view = open<AspectRatioView>(u"Aspect Ratio"_qs);
    click(view->modePicker()->segment(1));
    EXPECT_EQ(view->mode(), AspectRatioView::Mode::ratioToDimension);
    type(view->knownField(), u"1920"_qs);
    // With the default 16:9 and a known width of 1920, the height is 1920 × 9 / 16 = 1080; making
    // the same value the height gives 1920 × 16 / 9 ≈ 3413.33.
    EXPECT_EQ(view->dimensionLabel()->accessibleName(), u"Calculated Height: 1080"_qs);
    click(view->knownPicker()->segment(1));
    EXPECT_EQ(view->dimensionLabel()->accessibleName(), u"Calculated Width: 3413.33"_qs);
    click(view->dimensionCopyButton());
    EXPECT_EQ(pasteboard.string(), u"3413.33"_qs);

    click(view->modePicker()->segment(0));
    ASSERT_EQ(view->pills().size(), 7);
    click(view->pills()[3]);  // 21:9
    EXPECT_EQ(view->mode(), AspectRatioView::Mode::ratioToDimension);
    EXPECT_EQ(view->ratioWField()->text(), u"21"_qs);
    EXPECT_EQ(view->ratioHField()->text(), u"9"_qs);
    EXPECT_EQ(view->knownField()->text(), u"1920"_qs);
    // The 21:9 pill switches back to ratio mode and keeps 1920 as the known height, so the width
    // is 1920 × 21 / 9 = 4480.
    EXPECT_EQ(view->dimensionLabel()->text(), u"4480"_qs);

    replaceText(view->ratioWField(), u"0"_qs);
    EXPECT_FALSE(view->dimensionResult()->isVisible());
    EXPECT_TRUE(view->dimensionHint()->isVisible());
}

TEST(FlowLayoutTest, WrapsItemsOntoLeftAlignedRows)
{
    QWidget host;
    auto* flow = new FlowLayout(&host, 8);
    QList<QWidget*> items;
    for (int width : {50, 50, 50, 200}) {
        auto* item = new QWidget(&host);
        item->setFixedSize(width, 20);
        flow->addWidget(item);
        items.append(item);
    }
    // With spacing 8: 50 + 8 + 50 = 108 fits in 120, the third item would end at 166 so it wraps
    // to y = 20 + 8 = 28, and the 200-wide item takes its own row at 56.
    flow->setGeometry(QRect(0, 0, 120, 0));
    EXPECT_EQ(items[0]->geometry(), QRect(0, 0, 50, 20));
    EXPECT_EQ(items[1]->geometry(), QRect(58, 0, 50, 20));
    EXPECT_EQ(items[2]->geometry(), QRect(0, 28, 50, 20));
    EXPECT_EQ(items[3]->geometry(), QRect(0, 56, 200, 20));  // wider than the row: alone, overhanging
    // The height is 56 + 20 = 76 at width 120; at 1000 the four items need 374 and fit in one
    // 20-high row.
    EXPECT_EQ(flow->heightForWidth(120), 76);
    EXPECT_EQ(flow->heightForWidth(1000), 20);
}

}  // namespace
