/*
 * Drives the number-base screen through its real widgets and checks what it shows and what it
 * copies. Each test opens the screen with the fixture's controlled services and types into the
 * input field as a keyboard would. The helpers read the four result rows in the order of
 * allInputBases, where index 0 is decimal, 1 binary, 2 hexadecimal and 3 octal. settle polls until
 * every row's value and detail fit their widgets, which the wrapping and selection tests need
 * before they measure or drag.
 */
#include "tools/math/screens/NumberBaseView.h"

#include "MathScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/RowCopyButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/ToneLabel.h"
#include "tools/math/screens/MathInputCard.h"
#include "toolkit/WrappingTextView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>

namespace {

class NumberBaseViewTest : public MathScreenTest {
protected:
    // What a screen reader reads for each row: "Decimal: 255" and the like.
    static QStringList rowValues(const NumberBaseView& view)
    {
        QStringList values;
        for (InputBase base : allInputBases)
            values.append(view.resultRow(base)->valueView()->accessibleName());
        return values;
    }
    static QStringList shownDetails(const NumberBaseView& view)
    {
        QStringList details;
        for (InputBase base : allInputBases) {
            const ToneLabel* detail = view.resultRow(base)->detailLabel();
            // A hidden detail is read as an empty string, so the list keeps one entry per base and
            // the decimal row, which shows no detail, holds an empty slot.
            details.append(detail->isVisible() ? detail->text() : QString());
        }
        return details;
    }
    // Nothing of the row's value and detail is cut off at the side or below.
    static bool showsWhole(const BaseResultRowView& row)
    {
        const WrappingTextView* value = row.valueView();
        const ToneLabel* detail = row.detailLabel();
        // The value fits when the document's ideal width and height are within the viewport. The
        // detail counts only while visible, and then it must fit its minimum width and, if its
        // height depends on its width, the height it needs at its current width.
        return value->document()->idealWidth() <= value->viewport()->width()
               && value->document()->size().height() <= value->viewport()->height()
               && (!detail->isVisible()
                   || (detail->minimumSizeHint().width() <= detail->width()
                       && (!detail->hasHeightForWidth() || detail->heightForWidth(detail->width()) <= detail->height())));
    }
    // The layout settles once its requests are handled.
    static void settle(const NumberBaseView& view)
    {
        // The outcome of the wait is not checked here; a row that is still cut off is caught by
        // the test's own showsWhole check after settling.
        testing_support::waitUntil([&] {
            return std::all_of(allInputBases.begin(), allInputBases.end(),
                               [&](InputBase base) { return showsWhole(*view.resultRow(base)); });
        });
    }
};

TEST_F(NumberBaseViewTest, TypedNumberShowsInEveryBaseAndCopiesBareDigits)
{
    auto view = open<NumberBaseView>(QStringLiteral("Number Bases"));
    QLineEdit* field = view->field()->lineEdit();
    // On opening, the field has the focus, every row reads "no value", Clear is disabled and no
    // copy button shows.
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->placeholderText(), u"e.g. 255"_qs);
    EXPECT_EQ(rowValues(*view),
              (QStringList{u"Decimal: no value"_qs, u"Binary: no value"_qs, u"Hexadecimal: no value"_qs, u"Octal: no value"_qs}));
    EXPECT_FALSE(view->errorLine()->isVisible());
    EXPECT_FALSE(view->rangeNote()->isVisible());
    EXPECT_FALSE(view->clearButton()->isEnabled());
    EXPECT_FALSE(view->resultRow(InputBase::hexadecimal)->copyButton()->isVisible());

    // Spaces around the number are accepted: " 255 " gives 255, which is 11111111 in binary, FF in
    // hexadecimal and 377 in octal.
    type(field, QStringLiteral(" 255 "));
    EXPECT_EQ(rowValues(*view),
              (QStringList{u"Decimal: 255"_qs, u"Binary: 11111111"_qs, u"Hexadecimal: FF"_qs, u"Octal: 377"_qs}));
    // Details are formatted forms of the value: binary grouped in fours, hexadecimal after 0x and
    // octal after 0o.
    EXPECT_EQ(shownDetails(*view), (QStringList{QString(), u"1111 1111"_qs, u"0xFF"_qs, u"0o377"_qs}));
    EXPECT_TRUE(view->rangeNote()->isVisible());
    EXPECT_TRUE(view->resultRow(InputBase::decimal)->row().isActive);
    EXPECT_FALSE(view->field()->isInvalid());
    EXPECT_TRUE(view->clearButton()->isEnabled());

    RowCopyButton* copy = view->resultRow(InputBase::hexadecimal)->copyButton();
    EXPECT_EQ(copy->accessibleName(), u"Copy Hexadecimal value"_qs);
    // Copy takes the bare row value, "FF" rather than "0xFF", and only the clicked button shows
    // the copied state.
    click(copy);
    EXPECT_EQ(pasteboard.string(), u"FF"_qs);
    EXPECT_TRUE(copy->copied());
    EXPECT_FALSE(view->resultRow(InputBase::binary)->copyButton()->copied());
    click(view->resultRow(InputBase::binary)->copyButton());
    EXPECT_EQ(pasteboard.string(), u"11111111"_qs);

    // The lowest value has no positive twin; it still shows as a sign and a magnitude.
    field->setText(QString());
    // This is -2^63; its magnitude 2^63 is 0x8000000000000000, so hexadecimal shows a minus before
    // 8000000000000000, and the detail puts 0x in front of the sign.
    type(field, QStringLiteral("-9223372036854775808"));
    EXPECT_EQ(rowValues(*view)[2], u"Hexadecimal: -8000000000000000"_qs);
    EXPECT_EQ(shownDetails(*view)[2], u"0x-8000000000000000"_qs);
}

TEST_F(NumberBaseViewTest, TheLongestBinaryValueShowsWholeInTheWindow)
{
    auto view = open<NumberBaseView>(u"Number Bases"_qs);
    // The lowest value is the longest text in every base at once.
    type(view->field()->lineEdit(), QStringLiteral("-9223372036854775808"));
    settle(*view);
    // For -2^63: 19 decimal digits and a sign make 20; binary is a 1 and 63 zeros, so 65;
    // hexadecimal has 16 digits, so 17; 2^63 is 8^21, so octal is a 1 and 21 zeros, so 23. The
    // array is indexed by the base's position.
    const qsizetype lengths[] = {20, 65, 17, 23};  // a sign and the digits
    for (InputBase base : allInputBases) {
        const BaseResultRowView* row = view->resultRow(base);
        const WrappingTextView* value = row->valueView();
        SCOPED_TRACE(value->text().toStdString());
        ASSERT_TRUE(value->isVisible());
        EXPECT_EQ(value->text().size(), lengths[static_cast<int>(base)]);
        // The stored text and the document text must match, so wrapping never inserts characters
        // into the value.
        EXPECT_EQ(value->toPlainText(), value->text());
        EXPECT_TRUE(showsWhole(*row));
        // The digits keep their size.
        EXPECT_EQ(QFontInfo(value->font()).pixelSize(), 15);
    }
    // Sixty-four digits break onto a second line rather than running past the card.
    EXPECT_EQ(view->resultRow(InputBase::binary)->valueView()->document()->firstBlock().layout()->lineCount(), 2);
}

TEST_F(NumberBaseViewTest, SelectedDigitsOfAValueCopyAsText)
{
    auto view = open<NumberBaseView>(u"Number Bases"_qs);
    type(view->field()->lineEdit(), QStringLiteral("-9223372036854775808"));
    WrappingTextView* binary = view->resultRow(InputBase::binary)->valueView();
    settle(*view);
    // The system clipboard is emptied first so that a text left by an earlier copy cannot pass the
    // check.
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();

    // A drag from the sign to inside the second line takes the digits between, without a line break.
    QWidget* surface = binary->viewport();
    const auto at = [&](int position) {
        QTextCursor cursor(binary->document());
        cursor.setPosition(position);
        return binary->cursorRect(cursor).center();
    };
    // The press lands two pixels right of the caret position before the sign, so the selection
    // starts at character 0.
    const QPoint from = at(0) + QPoint(2, 0);
    const QPoint to = at(60);
    // Proves the binary value wrapped: position 60 lies on a lower line than position 0.
    ASSERT_GT(to.y(), from.y());
    QTest::mousePress(surface, Qt::LeftButton, {}, from);
    QMouseEvent drag(QEvent::MouseMove, to, surface->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &drag);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
    EXPECT_TRUE(binary->hasFocus());
    QTest::keyClick(binary, Qt::Key_C, Qt::ControlModifier);
    // Characters 0 to 59 are the sign, the 1 and 58 zeros; the expected text has no newline, so a
    // soft wrap adds none to the copy.
    EXPECT_EQ(clipboard->text(), QStringLiteral("-1") + QString(58, u'0'));

    // From the keyboard: to the start, two characters along, and copy them.
    WrappingTextView* hex = view->resultRow(InputBase::hexadecimal)->valueView();
    hex->setFocus(Qt::TabFocusReason);
    QTest::keyClick(hex, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(hex, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(hex, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(hex, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), u"-8"_qs);
    // Selecting never changes the value, and the screen reader still reads it.
    EXPECT_EQ(hex->toPlainText(), u"-8000000000000000"_qs);
    EXPECT_EQ(hex->accessibleName(), u"Hexadecimal: -8000000000000000"_qs);
}

TEST_F(NumberBaseViewTest, SwitchingBaseEmptiesTheFieldAndBadTextIsMarked)
{
    auto view = open<NumberBaseView>(QStringLiteral("Number Bases"));
    QLineEdit* field = view->field()->lineEdit();
    type(field, QStringLiteral("255"));
    // Segment 2 selects hexadecimal. The switch drops the typed 255, swaps the placeholder and
    // moves the active mark to the hexadecimal row.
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
    // Segments are 0 decimal, 1 binary, 2 hexadecimal and 3 octal. Lowercase hex and a leading
    // plus parse. A 0x prefix, a digit outside the base, blank text, a thousands comma, the U+2212
    // minus and 2^63, one past the largest 64-bit value, are all rejected.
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
        // The field is also emptied directly, so each case starts from blank text whatever the
        // segment click did.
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
    // The focus was moved to the picker just before, so the focus check shows that Clear gives the
    // focus back to the field.
    click(view->clearButton());
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_FALSE(view->errorLine()->isVisible());
    EXPECT_FALSE(view->field()->isInvalid());
    EXPECT_FALSE(view->clearButton()->isEnabled());
}

}  // namespace
