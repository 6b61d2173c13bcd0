/*
 * Drives the ASCII / Unicode screen the way a user would: it types into the field, switches
 * between the character and code modes, and clicks copy buttons and table cells. It then reads the
 * accessible names of the nine info rows. The fixture builds one view per test and presents it
 * before the test body runs, so each test starts from the screen's opening state. The back
 * callback only records that it ran, so leaving the screen can be checked without a router.
 */
#include "tools/developer-encoders/screens/ASCIIUnicodeView.h"

#include "support/ScreenTesting.h"
#include "tools/developer-encoders/engine/EncodersTestSupport.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

class ASCIIUnicodeViewTest : public TextToolScreenTest {
protected:
    // The view is built in the initializer list with a lambda capturing this. The lambda runs only
    // when the back button is clicked, long after construction.
    ASCIIUnicodeViewTest() : view(toolContext(QStringLiteral("ASCII / Unicode"), [this] { wentBack = true; }))
    {
        present(view);
    }

    // Reads rows 0 through 8 in order. The bound of 9 matches the nine facts the first test
    // expects, so a new row needs a larger bound.
    QStringList facts() const
    {
        QStringList out;
        for (int i = 0; i < 9; ++i)
            out << view.infoRow(i)->valueLabel()->accessibleName();
        return out;
    }

    bool wentBack = false;
    ASCIIUnicodeView view;
};

}  // namespace

TEST_F(ASCIIUnicodeViewTest, InspectsATypedCharacterAndCopiesEachFact)
{
    EXPECT_TRUE(view.inputField()->hasFocus());
    EXPECT_TRUE(view.emptyState()->isVisible());
    EXPECT_EQ(view.emptyMessage()->text(), QStringLiteral("Type or paste a character above"));

    // Only the first character counts, and nothing is trimmed in this mode.
    type(view.inputField(), QStringLiteral("Ab"));
    // ASSERT rather than EXPECT, because every later check reads rows inside this card.
    ASSERT_TRUE(view.infoCard()->isVisible());
    EXPECT_FALSE(view.emptyState()->isVisible());
    // 'A' is 65 and 0x41. The hex forms are padded to four digits (0x0041, &#x0041;, U+0041), but
    // binary is not padded: 1000001 is seven bits.
    EXPECT_EQ(facts(), (QStringList{QStringLiteral("Character: A"), QStringLiteral("Decimal: 65"), QStringLiteral("Hex: 0x0041"),
                                    QStringLiteral("Binary: 1000001"), QStringLiteral("HTML Entity: &#65;"),
                                    QStringLiteral("HTML Hex: &#x0041;"), QStringLiteral("Unicode: U+0041"),
                                    QStringLiteral("Name: LATIN CAPITAL LETTER A"), QStringLiteral("Category: uppercaseLetter")}));
    // Row 7 is the name and row 5 the HTML hex entity. Copy puts only the value on the pasteboard,
    // without the "Name: " label.
    view.infoRow(7)->copyButton()->click();
    EXPECT_EQ(pasteboard.string(), QStringLiteral("LATIN CAPITAL LETTER A"));
    view.infoRow(5)->copyButton()->click();
    EXPECT_EQ(pasteboard.string(), QStringLiteral("&#x0041;"));

    // A leading space is the first character here, so the name row reads SPACE; the text is not
    // trimmed.
    view.inputField()->setText(QStringLiteral(" x"));
    EXPECT_EQ(view.infoRow(7)->valueLabel()->accessibleName(), QStringLiteral("Name: SPACE"));
    // The emoji counts as one code point, 0x1F600 = 128512, not as its two UTF-16 units.
    view.inputField()->setText(QStringLiteral("😀"));
    EXPECT_EQ(view.infoRow(1)->valueLabel()->accessibleName(), QStringLiteral("Decimal: 128512"));
    EXPECT_EQ(view.infoRow(6)->valueLabel()->accessibleName(), QStringLiteral("Unicode: U+1F600"));

    view.header()->backButton()->click();
    EXPECT_TRUE(wentBack);
}

TEST_F(ASCIIUnicodeViewTest, TypedEmojiStayWholeInTheFieldAndKeepTheirText)
{
    const QString face = QStringLiteral("\U0001F600");
    // Four code points, two of them wide, joined by a variation selector and a zero-width joiner.
    // The field must draw them as one glyph.
    const QString flag = QStringLiteral("\U0001F3F3\uFE0F\u200D\U0001F308");
    const QString heart = QStringLiteral("\u2764\uFE0F");
    QLineEdit* field = view.inputField();
    type(field, face + flag + heart);
    EXPECT_EQ(field->text(), face + flag + heart);
    // The accessible value must carry the same text, with no sequence broken up.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Value), face + flag + heart);
    // Only the first code point, the face, is inspected, even though the field holds three emoji.
    EXPECT_EQ(facts().first(), QStringLiteral("Character: ") + face);
    // Where the field draws the cursor after each: the flag takes the room of one emoji, not two.
    const auto cursorAt = [field](qsizetype position) {
        field->setCursorPosition(int(position));
        return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    };
    // The cursor's x position is read before and after each emoji to measure its drawn width.
    // face.size() is 2 UTF-16 units, not 1.
    const int faceWidth = cursorAt(face.size()) - cursorAt(0);
    const int flagWidth = cursorAt(face.size() + flag.size()) - cursorAt(face.size());
    EXPECT_GT(faceWidth, 0);
    // The 1.4 margin lets one flag glyph be a bit wider than the face. Two glyphs drawn side by
    // side would come close to twice the width and fail.
    EXPECT_LT(flagWidth, faceWidth * 1.4) << "the flag fell apart";
    // The heart is the colour one.
    field->setText(heart);
    // Renders the field on white and counts strongly saturated pixels whose hue lies within 20
    // degrees of red.
    QImage image(field->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    field->render(&image);
    int red = 0;  // not the accent blue of the focused field's ring
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            red += pixel.hsvSaturation() > 100 && (pixel.hsvHue() < 20 || pixel.hsvHue() > 340) ? 1 : 0;
        }
    // More than 50 such pixels means the heart was drawn in colour rather than as a plain text
    // glyph.
    EXPECT_GT(red, 50) << "a plain heart";
    EXPECT_EQ(field->text(), heart);
}

TEST_F(ASCIIUnicodeViewTest, ReadsCodesAndTheSwitchStartsOver)
{
    type(view.inputField(), QStringLiteral("A"));
    // Switching to code mode clears the field and changes both the placeholder and the empty-state
    // message.
    view.modeSwitch()->segment(1)->click();
    EXPECT_EQ(view.mode(), ASCIIUnicodeView::Mode::codeToChar);
    EXPECT_TRUE(view.inputField()->text().isEmpty());
    EXPECT_EQ(view.inputField()->accessibleName(), QStringLiteral("Enter code (e.g. 65, 0x41, U+0041)…"));
    EXPECT_EQ(view.emptyMessage()->text(), QStringLiteral("Enter a code point above"));

    // An empty character marks a code that must show the empty state. "41" is read as decimal 41,
    // which is ')'. "4A" has a hex letter, so it is read as 0x4A = 74, which is 'J'. "1114112" is
    // 0x110000, one past the last code point. U+D800 is a surrogate. Whitespace and case are
    // forgiven for the "u+" prefix, but not inside the number.
    struct Case {
        const char* code;
        const char* character;  // "" for none
    } cases[] = {
        {" u+41 ", "A"}, {"0X41", "A"}, {"+65", "A"}, {"41", ")"}, {"4A", "J"},
        {"12 34", ""},   {"U+D800", ""}, {"1114112", ""}, {"-1", ""}, {"0x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        view.inputField()->setText(QString::fromLatin1(c.code));
        // The card and the empty state are checked as exact opposites for each case.
        EXPECT_EQ(view.infoCard()->isVisible(), *c.character != 0);
        EXPECT_EQ(view.emptyState()->isVisible(), *c.character == 0);
        if (*c.character) {
            EXPECT_EQ(view.infoRow(0)->valueLabel()->accessibleName(), QStringLiteral("Character: ") + QString::fromLatin1(c.character));
        }
    }

    view.inputField()->setText(QStringLiteral("65"));
    // Switching back to characters clears the field too, so the "65" is not read as the two
    // characters '6' and '5'.
    view.modeSwitch()->segment(0)->click();
    EXPECT_TRUE(view.inputField()->text().isEmpty());
    EXPECT_TRUE(view.emptyState()->isVisible());
}

TEST_F(ASCIIUnicodeViewTest, ATableCellShowsItsCharacter)
{
    // The table holds only printable ASCII, 32 through 126, so 31 and 127 have no cell.
    EXPECT_EQ(view.tableCell(31), nullptr);
    EXPECT_EQ(view.tableCell(127), nullptr);
    EXPECT_EQ(view.tableCell(65)->accessibleName(), QStringLiteral("A, code 65, 0x41"));
    EXPECT_EQ(view.tableCell(32)->accessibleName(), QStringLiteral("Space, code 32, 0x20"));

    // A click from code mode switches back to characters without emptying the input first.
    view.modeSwitch()->segment(1)->click();
    // The cell switches the mode, moves the picker to segment 0 and fills in its character. The
    // field therefore ends up holding a space, not empty.
    view.tableCell(32)->click();
    EXPECT_EQ(view.mode(), ASCIIUnicodeView::Mode::charToInfo);
    EXPECT_EQ(view.modeSwitch()->selectedIndex(), 0);
    EXPECT_EQ(view.inputField()->text(), QStringLiteral(" "));
    EXPECT_EQ(view.infoRow(7)->valueLabel()->accessibleName(), QStringLiteral("Name: SPACE"));

    // From the keyboard too.
    view.tableCell(126)->setFocus();
    // Space on a focused cell activates it like a click. '~' is 126, the last cell.
    QTest::keyClick(view.tableCell(126), Qt::Key_Space);
    EXPECT_EQ(view.infoRow(0)->valueLabel()->accessibleName(), QStringLiteral("Character: ~"));
    EXPECT_EQ(view.infoRow(8)->valueLabel()->accessibleName(), QStringLiteral("Category: mathSymbol"));
}
