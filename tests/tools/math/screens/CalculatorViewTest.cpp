/*
 * Drives the basic calculator screen through its keys and checks the display, the expression line
 * and the history by their accessible names. The fixture's press clicks a space-separated list of
 * keys, and the readers return the names a screen reader would announce. Other tests cover
 * keyboard use, where Space and Return on a focused key press it, Tab moves between keys and typed
 * characters do nothing, and a long display that shrinks its font to stay on one line.
 */
#include "tools/math/screens/BasicCalculatorView.h"

#include "MathScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "tools/math/engine/CalculatorModel.h"
#include "tools/math/screens/CalcButton.h"
#include "tools/math/screens/ShrinkingLabel.h"

#include <QFontMetricsF>

namespace {

class CalculatorViewTest : public MathScreenTest {
protected:
    // Clicks the keys named in `keys`, separated by spaces.
    void press(BasicCalculatorView& view, const QString& keys)
    {
        // Keys are named by their labels, so multiply and divide are U+00D7 and U+00F7.
        for (const QString& key : keys.split(u' '))
            click(view.key(key));
    }
    static QString display(const BasicCalculatorView& view) { return view.displayLabel()->accessibleName(); }
    static QString expression(const BasicCalculatorView& view) { return view.expressionLabel()->accessibleName(); }
    static QStringList entries(const BasicCalculatorView& view)
    {
        QStringList names;
        for (QWidget* entry : view.historyEntries())
            names.append(entry->accessibleName());
        return names;
    }
};

TEST_F(CalculatorViewTest, KeysShowTheDisplayExpressionAndHistory)
{
    auto view = open<BasicCalculatorView>(QStringLiteral("Calculator"));
    EXPECT_EQ(view->keys().size(), 19);
    EXPECT_EQ(display(*view), u"Display: 0"_qs);
    // The expression line starts fully transparent; after "=" it fades in, which is why the test
    // waits for opacity 1 below.
    EXPECT_EQ(view->expressionLabel()->textOpacity(), 0.0);
    EXPECT_TRUE(view->showsEmptyHistory());
    EXPECT_FALSE(view->clearHistoryButton()->isEnabled());

    // Operators apply left to right: pressing × after 3 first folds 2 + 3 into 5, so the
    // expression reads "5 × 4" while the display shows 4.
    press(*view, u"2 + 3 \u00D7 4"_qs);
    EXPECT_EQ(display(*view), u"Display: 4"_qs);
    EXPECT_EQ(expression(*view), u"Expression: 5 \u00D7 4"_qs);
    press(*view, u"="_qs);
    EXPECT_EQ(display(*view), u"Display: 20"_qs);
    EXPECT_EQ(expression(*view), u"Expression: 5 \u00D7 4 ="_qs);
    EXPECT_TRUE(testing_support::waitUntil([&] { return view->expressionLabel()->textOpacity() == 1.0; }));
    EXPECT_EQ(entries(*view), QStringList{u"5 \u00D7 4 = 20"_qs});
    EXPECT_FALSE(view->showsEmptyHistory());
    EXPECT_TRUE(view->clearHistoryButton()->isEnabled());

    // A result carries on exactly, not from its ten shown digits.
    press(*view, u"1 \u00F7 3 = \u00D7 3 ="_qs);
    EXPECT_EQ(display(*view), u"Display: 1"_qs);
    EXPECT_EQ(entries(*view), (QStringList{u"0.3333333333 \u00D7 3 = 1"_qs, u"1 \u00F7 3 = 0.3333333333"_qs,
                                           u"5 \u00D7 4 = 20"_qs}));

    // Clear History empties the list and nothing else; "C" leaves the list alone.
    press(*view, u"7 +"_qs);
    click(view->clearHistoryButton());
    EXPECT_TRUE(view->showsEmptyHistory());
    EXPECT_TRUE(entries(*view).isEmpty());
    EXPECT_FALSE(view->clearHistoryButton()->isEnabled());
    EXPECT_EQ(display(*view), u"Display: 7"_qs);
    EXPECT_EQ(expression(*view), u"Expression: 7 +"_qs);
    // C resets the display and empties the expression, while the entry for 7 + 2 stays in the
    // history.
    press(*view, u"2 = C"_qs);
    EXPECT_EQ(entries(*view), QStringList{u"7 + 2 = 9"_qs});
    EXPECT_EQ(display(*view), u"Display: 0"_qs);
    EXPECT_EQ(expression(*view), u"Expression: "_qs);
}

TEST_F(CalculatorViewTest, KeysAreReachedWithTabAndTypedKeysDoNothing)
{
    auto view = open<BasicCalculatorView>(QStringLiteral("Calculator"));
    CalcButton* seven = view->key(QStringLiteral("7"));
    // With a tab focus reason the key takes focus as a keyboard user would; Space then presses it.
    seven->setFocus(Qt::TabFocusReason);
    QTest::keyClick(seven, Qt::Key_Space);
    EXPECT_EQ(display(*view), u"Display: 7"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), view->key(QStringLiteral("8")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(display(*view), u"Display: 78"_qs);

    // Digits and operators typed on the keyboard reach no key.
    type(QApplication::focusWidget(), QStringLiteral("5+1="));
    type(view.get(), QStringLiteral("9"));
    EXPECT_EQ(display(*view), u"Display: 78"_qs);
    EXPECT_TRUE(view->showsEmptyHistory());
}

TEST_F(CalculatorViewTest, ALongDisplayShrinksOnOneLine)
{
    auto view = open<BasicCalculatorView>(QStringLiteral("Calculator"));
    ShrinkingLabel* line = view->displayLabel();
    const int height = line->height();
    // The display starts at 38 pixels. Fifteen characters force it smaller, but it stays at 12 or
    // more.
    EXPECT_EQ(line->drawnPixelSize(), 38);
    press(*view, u"1 2 3 4 5 6 7 8 9 0 1 2 3 4 ."_qs);
    EXPECT_EQ(display(*view), u"Display: 12345678901234."_qs);
    const int drawn = line->drawnPixelSize();
    EXPECT_LT(drawn, 38);
    EXPECT_GE(drawn, 12);  // never below 0.3 of its size
    QFont font = line->font();
    font.setPixelSize(drawn);
    // At the shrunk size the text fits the label's inner width, and the height stays the same, so
    // the rows below do not move.
    EXPECT_LE(QFontMetricsF(font).horizontalAdvance(line->text()), line->contentsRect().width());
    EXPECT_EQ(line->height(), height);
}

}  // namespace
