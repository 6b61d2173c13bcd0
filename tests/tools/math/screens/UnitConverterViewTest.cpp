/*
 * Exercises the unit converter screen the way a user would: typing a value, swapping, picking
 * units and categories, copying, clearing and scrolling the row of category pills. The fixture
 * builds one view per test and presents it in SetUp; its back callback records that it ran. One
 * helper reads the result's text colour and another gives the colour a tone has in the view's
 * palette, so tests can tell a placeholder result from a real one. A third helper picks a category
 * by the text of its pill.
 */
#include "tools/math/screens/UnitConverterView.h"

#include "support/ScreenTesting.h"
#include "toolkit/CategoryPill.h"
#include "toolkit/PillStrip.h"
#include "toolkit/PlainTextButton.h"
#include "tools/math/screens/ShrinkingLabel.h"
#include "toolkit/SymbolButton.h"
#include "toolkit/ToolHeader.h"
#include "tools/math/engine/MathTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>
#include <QLineEdit>

namespace {

class UnitConverterViewTest : public TextToolScreenTest {
protected:
    UnitConverterViewTest() : view(toolContext(QStringLiteral("Unit Converter"), [this] { wentBack = true; })) {}
    void SetUp() override
    {
        TextToolScreenTest::SetUp();
        present(view);
    }

    // WindowText is the role the label draws its text in. Comparing it with tone() tells a
    // placeholder result from a value.
    QColor resultColor() const { return view.resultLabel()->palette().color(QPalette::WindowText); }
    QColor tone(TextTone tone) const { return toneColor(tone, Palette::of(&view)); }
    void pickCategory(const QString& name)
    {
        // Every pill whose text matches is clicked; if none matches, nothing happens.
        for (CategoryPill* pill : view.pills())
            if (pill->text() == name)
                pill->click();
    }

    bool wentBack = false;
    UnitConverterView view;
};

TEST_F(UnitConverterViewTest, ConvertsAsTheUserTypesSwapsCopiesAndClears)
{
    // A fresh screen: Length, millimetres to centimetres, an empty focused field and no result.
    EXPECT_TRUE(view.pills()[0]->isSelected());
    EXPECT_EQ(view.pills()[0]->symbol(), QStringLiteral("ruler"));
    EXPECT_EQ(view.fromPicker()->currentText(), QStringLiteral("Millimeter (mm)"));
    EXPECT_EQ(view.toPicker()->currentText(), QStringLiteral("Centimeter (cm)"));
    EXPECT_TRUE(view.valueField()->hasFocus());
    EXPECT_EQ(view.valueField()->placeholderText(), QStringLiteral("Enter value"));
    EXPECT_EQ(view.resultLabel()->text(), QStringLiteral("-"));
    EXPECT_EQ(resultColor(), tone(TextTone::tertiary));
    EXPECT_FALSE(view.resultSymbol()->isVisible());
    EXPECT_FALSE(view.formulaLabel()->isVisible());
    EXPECT_FALSE(view.clearButton()->isEnabled());

    // 25.4 mm is 2.54 cm. The number, its unit symbol, the copy button and the formula line all
    // appear together.
    type(view.valueField(), QStringLiteral("25.4"));
    EXPECT_EQ(view.resultLabel()->text(), QStringLiteral("2.54"));
    EXPECT_EQ(view.resultLabel()->accessibleName(), QStringLiteral("Result: 2.54 cm"));
    EXPECT_EQ(resultColor(), tone(TextTone::label));
    EXPECT_TRUE(view.resultSymbol()->isVisible());
    EXPECT_EQ(view.resultSymbol()->text(), QStringLiteral("cm"));
    EXPECT_TRUE(view.copyButton()->isVisible());
    EXPECT_EQ(view.formulaLabel()->text(), QStringLiteral("25.4 mm = 2.54 cm"));
    EXPECT_EQ(view.formulaLabel()->accessibleName(), QStringLiteral("Formula: 25.4 mm = 2.54 cm"));
    EXPECT_TRUE(view.clearButton()->isEnabled());

    // Swap keeps the number and converts it the other way.
    view.swapButton()->click();
    EXPECT_EQ(view.fromPicker()->currentText(), QStringLiteral("Centimeter (cm)"));
    EXPECT_EQ(view.toPicker()->currentText(), QStringLiteral("Millimeter (mm)"));
    EXPECT_EQ(view.valueField()->text(), QStringLiteral("25.4"));
    EXPECT_EQ(view.formulaLabel()->text(), QStringLiteral("25.4 cm = 254 mm"));

    // The copy button puts the result and its unit on the clipboard and shows no copied state.
    pasteboard.setString(QStringLiteral("older"));
    view.copyButton()->click();
    // The clipboard held "older" beforehand, so this shows the copy replaced it with the result
    // and its unit.
    EXPECT_EQ(pasteboard.string(), QStringLiteral("254 mm"));

    // Picking a unit in a picker converts at once.
    view.toPicker()->setCurrentIndex(2);
    // Index 2 of the to picker is metres in Length, so 25.4 cm reads 0.254 m.
    EXPECT_EQ(view.formulaLabel()->text(), QStringLiteral("25.4 cm = 0.254 m"));

    // Focus is removed first, so the checks after clearing prove that focus returns to the field.
    view.valueField()->clearFocus();
    view.clearButton()->click();
    EXPECT_TRUE(view.valueField()->text().isEmpty());
    EXPECT_TRUE(view.valueField()->hasFocus());
    EXPECT_EQ(view.resultLabel()->text(), QStringLiteral("-"));
    EXPECT_FALSE(view.formulaLabel()->isVisible());
    EXPECT_FALSE(view.clearButton()->isEnabled());

    view.header()->backButton()->click();
    EXPECT_TRUE(wentBack);
}

TEST_F(UnitConverterViewTest, APillStartsItsCategoryAfreshEvenWhenAlreadySelected)
{
    // A value is typed first, so the checks below show that changing category empties the field.
    type(view.valueField(), QStringLiteral("12"));
    pickCategory(QStringLiteral("Temperature"));
    EXPECT_TRUE(view.pills()[2]->isSelected());
    EXPECT_FALSE(view.pills()[0]->isSelected());
    // Temperature has four units and starts at Celsius to Fahrenheit. The third pill is now
    // selected and the first one no longer.
    EXPECT_EQ(view.fromPicker()->count(), 4);
    EXPECT_EQ(view.fromPicker()->currentText(), QStringLiteral("Celsius (°C)"));
    EXPECT_EQ(view.toPicker()->currentText(), QStringLiteral("Fahrenheit (°F)"));
    EXPECT_TRUE(view.valueField()->text().isEmpty());

    // The same unit on both sides still passes through kelvin.
    view.fromPicker()->setCurrentIndex(1);
    type(view.valueField(), QStringLiteral("32"));
    EXPECT_EQ(view.formulaLabel()->text(), QStringLiteral("32 °F = 32 °F"));

    // Clicking the pill that is already selected still resets both pickers and the field.
    pickCategory(QStringLiteral("Temperature"));
    EXPECT_EQ(view.fromPicker()->currentText(), QStringLiteral("Celsius (°C)"));
    EXPECT_EQ(view.toPicker()->currentText(), QStringLiteral("Fahrenheit (°F)"));
    EXPECT_TRUE(view.valueField()->text().isEmpty());
}

TEST_F(UnitConverterViewTest, ZeroNonNumbersAndInfinitiesInTheResultBox)
{
    struct Case {
        const char* typed;
        const char* result;
        bool symbolShown;
        bool copyShown;
        const char* formula;  // nullptr: no formula line
    };
    // Zero shows its unit but no copy button, and -0 reads as 0. Anything with a stray character,
    // even a trailing space, gives no result. inf is read but cannot be shown as a number, so the
    // result reads - while the symbol, the copy button and the formula stay.
    const Case cases[] = {
        {"0", "0", true, false, "0 mm = 0 cm"},
        {"-0", "0", true, false, "0 mm = 0 cm"},
        {"abc", "-", false, false, nullptr},
        {"5 ", "-", false, false, nullptr},
        {"inf", "-", true, true, "inf mm = - cm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        view.valueField()->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(view.resultLabel()->text(), QString::fromUtf8(c.result));
        EXPECT_EQ(view.resultSymbol()->isVisible(), c.symbolShown);
        EXPECT_EQ(view.copyButton()->isVisible(), c.copyShown);
        EXPECT_EQ(view.formulaLabel()->isVisible(), c.formula != nullptr);
        if (c.formula) {
            EXPECT_EQ(view.formulaLabel()->text(), QString::fromUtf8(c.formula));
        }
    }
    // An invisible copy button keeps its place, so the symbol does not move when the result turns zero.
    view.valueField()->setText(QStringLiteral("1"));
    // The symbol's right edge is taken at a nonzero result, where the copy button shows, and
    // compared again once a zero result has hidden the button.
    const int symbolRight = view.resultSymbol()->geometry().right();
    view.valueField()->setText(QStringLiteral("0"));
    // Layout settles through queued events, so they are processed before the geometry is read
    // again.
    testing_support::drainEvents();
    EXPECT_EQ(view.resultSymbol()->geometry().right(), symbolRight);
    // Infinity has a value, so the number is drawn in the label colour even though it reads "-".
    view.valueField()->setText(QStringLiteral("inf"));
    EXPECT_EQ(resultColor(), tone(TextTone::label));
    view.copyButton()->click();
    EXPECT_EQ(pasteboard.string(), QStringLiteral("- cm"));
}

TEST_F(UnitConverterViewTest, ThePillRowShowsItGoesOnAndTheWheelScrollsIt)
{
    PillStrip* strip = view.pillStrip();
    CategoryPill* last = view.pills().last();
    // A pill counts as in view only when its whole rectangle, mapped into the viewport, lies
    // inside it.
    const auto inView = [&](QWidget* pill) {
        const QRect shown(pill->mapTo(strip->viewport(), QPoint(0, 0)), pill->size());
        return strip->viewport()->rect().contains(shown);
    };
    // At the window's usual size the last pills lie past the end, and the end fades out to say so.
    ASSERT_FALSE(inView(last));
    EXPECT_TRUE(strip->fadesAtEnd());
    EXPECT_FALSE(strip->fadesAtStart());

    // An ordinary mouse wheel turns vertically; the row moves sideways.
    for (int turn = 0; turn < 20 && !inView(last); ++turn) {
        const QPointF at(40, 10);
        QWheelEvent wheel(at, strip->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip->viewport(), &wheel);
    }
    EXPECT_TRUE(inView(last));
    // Once the row has scrolled off its start, the start fades as well.
    EXPECT_TRUE(strip->fadesAtStart());

    // A pill reached with the keyboard comes into view.
    view.pills().first()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(inView(view.pills().first()));
}

}  // namespace
