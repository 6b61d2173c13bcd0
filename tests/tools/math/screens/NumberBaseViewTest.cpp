#include "tools/math/screens/NumberBaseView.h"

#include "MathScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/RowCopyButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/ToneLabel.h"
#include "tools/math/screens/MathInputCard.h"
#include "tools/math/screens/ShrinkingLabel.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

class NumberBaseViewTest : public MathScreenTest {
protected:
    // What a screen reader reads for each row: "Decimal: 255" and the like.
    static QStringList rowValues(const NumberBaseView& view)
    {
        QStringList values;
        for (InputBase base : allInputBases)
            values.append(view.resultRow(base)->valueLabel()->accessibleName());
        return values;
    }
    static QStringList shownDetails(const NumberBaseView& view)
    {
        QStringList details;
        for (InputBase base : allInputBases) {
            const ToneLabel* detail = view.resultRow(base)->detailLabel();
            details.append(detail->isVisible() ? detail->text() : QString());
        }
        return details;
    }
};

TEST_F(NumberBaseViewTest, TypedNumberShowsInEveryBaseAndCopiesBareDigits)
{
    auto view = open<NumberBaseView>(QStringLiteral("Number Bases"));
    QLineEdit* field = view->field()->lineEdit();
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->placeholderText(), u"e.g. 255"_qs);
    EXPECT_EQ(rowValues(*view),
              (QStringList{u"Decimal: no value"_qs, u"Binary: no value"_qs, u"Hexadecimal: no value"_qs, u"Octal: no value"_qs}));
    EXPECT_FALSE(view->errorLine()->isVisible());
    EXPECT_FALSE(view->rangeNote()->isVisible());
    EXPECT_FALSE(view->clearButton()->isEnabled());
    EXPECT_FALSE(view->resultRow(InputBase::hexadecimal)->copyButton()->isVisible());

    type(field, QStringLiteral(" 255 "));
    EXPECT_EQ(rowValues(*view),
              (QStringList{u"Decimal: 255"_qs, u"Binary: 11111111"_qs, u"Hexadecimal: FF"_qs, u"Octal: 377"_qs}));
    EXPECT_EQ(shownDetails(*view), (QStringList{QString(), u"1111 1111"_qs, u"0xFF"_qs, u"0o377"_qs}));
    EXPECT_TRUE(view->rangeNote()->isVisible());
    EXPECT_TRUE(view->resultRow(InputBase::decimal)->row().isActive);
    EXPECT_FALSE(view->field()->isInvalid());
    EXPECT_TRUE(view->clearButton()->isEnabled());

    RowCopyButton* copy = view->resultRow(InputBase::hexadecimal)->copyButton();
    EXPECT_EQ(copy->accessibleName(), u"Copy Hexadecimal value"_qs);
    click(copy);
    EXPECT_EQ(pasteboard.string(), u"FF"_qs);
    EXPECT_TRUE(copy->copied());
    EXPECT_FALSE(view->resultRow(InputBase::binary)->copyButton()->copied());
    click(view->resultRow(InputBase::binary)->copyButton());
    EXPECT_EQ(pasteboard.string(), u"11111111"_qs);

    // The lowest value has no positive twin; it still shows as a sign and a magnitude.
    field->setText(QString());
    type(field, QStringLiteral("-9223372036854775808"));
    EXPECT_EQ(rowValues(*view)[2], u"Hexadecimal: -8000000000000000"_qs);
    EXPECT_EQ(shownDetails(*view)[2], u"0x-8000000000000000"_qs);
}

TEST_F(NumberBaseViewTest, TheLongestBinaryValueShowsWholeInTheWindow)
{
    auto view = open<NumberBaseView>(u"Number Bases"_qs);
    type(view->field()->lineEdit(), QStringLiteral("-9223372036854775808"));
    const BaseResultRowView* binary = view->resultRow(InputBase::binary);
    // The layout settles once its requests are handled.
    testing_support::waitUntil([&] { return binary->valueLabel()->height() > 20; }, 1000);
    ASSERT_EQ(binary->valueLabel()->text().size(), 65);  // a sign and 64 digits
    for (const QLabel* label : {static_cast<const QLabel*>(binary->valueLabel()), static_cast<const QLabel*>(binary->detailLabel())}) {
        SCOPED_TRACE(label->text().toStdString());
        ASSERT_TRUE(label->isVisible());
        // Nothing is cut off at the side or below.
        EXPECT_LE(label->minimumSizeHint().width(), label->width());
        if (label->hasHeightForWidth())
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
    }
    const auto* value = qobject_cast<const ShrinkingLabel*>(binary->valueLabel());
    ASSERT_NE(value, nullptr);
    EXPECT_GE(value->drawnPixelSize(), 11);  // still readable
}

TEST_F(NumberBaseViewTest, SwitchingBaseEmptiesTheFieldAndBadTextIsMarked)
{
    auto view = open<NumberBaseView>(QStringLiteral("Number Bases"));
    QLineEdit* field = view->field()->lineEdit();
    type(field, QStringLiteral("255"));
    click(view->basePicker()->segment(2));
    EXPECT_EQ(view->inputBase(), InputBase::hexadecimal);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(field->placeholderText(), u"e.g. FF"_qs);
    EXPECT_TRUE(view->resultRow(InputBase::hexadecimal)->row().isActive);
    EXPECT_FALSE(view->resultRow(InputBase::decimal)->row().isActive);
    EXPECT_EQ(rowValues(*view)[0], u"Decimal: no value"_qs);

    struct Case {
        int segment;
        QString text;
        QString decimal;  // empty: invalid
        QString message;
    };
    const Case cases[] = {
        {2, u"ff"_qs, u"Decimal: 255"_qs, {}},
        {2, u"0xFF"_qs, {}, u"Not a valid Hex number"_qs},
        {1, u"1010"_qs, u"Decimal: 10"_qs, {}},
        {1, u"102"_qs, {}, u"Not a valid Bin number"_qs},
        {3, u"8"_qs, {}, u"Not a valid Oct number"_qs},
        {0, u"   "_qs, {}, u"Not a valid Dec number"_qs},
        {0, u"1,000"_qs, {}, u"Not a valid Dec number"_qs},
        {0, u"\u22125"_qs, {}, u"Not a valid Dec number"_qs},
        {0, u"+17"_qs, u"Decimal: 17"_qs, {}},
        {0, u"9223372036854775808"_qs, {}, u"Not a valid Dec number"_qs},
    };
    for (const Case& c : cases) {
        click(view->basePicker()->segment(c.segment));
        field->setText(QString());
        type(field, c.text);
        const bool invalid = c.decimal.isEmpty();
        EXPECT_EQ(view->field()->isInvalid(), invalid) << c.text.toStdString();
        EXPECT_EQ(view->errorLine()->isVisible(), invalid) << c.text.toStdString();
        EXPECT_EQ(view->rangeNote()->isVisible(), !invalid) << c.text.toStdString();
        if (invalid)
            EXPECT_EQ(view->errorLine()->text(), c.message) << c.text.toStdString();
        else
            EXPECT_EQ(rowValues(*view)[0], c.decimal) << c.text.toStdString();
    }

    // Clear empties the field and gives it the focus again.
    view->basePicker()->segment(0)->setFocus();
    click(view->clearButton());
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_FALSE(view->errorLine()->isVisible());
    EXPECT_FALSE(view->field()->isInvalid());
    EXPECT_FALSE(view->clearButton()->isEnabled());
}

}  // namespace
