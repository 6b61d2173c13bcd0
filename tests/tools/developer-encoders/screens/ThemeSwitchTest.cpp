/*
 * Checks that colours the screens bake into their own style sheets and palettes follow a theme
 * switch, on the JWT decoder, regex tester, string escape and UUID generator screens. The fixture
 * starts each test from the dark application palette and restores the earlier palette afterwards.
 * switchTheme repeats the program's way of switching: it replaces the application palette, then
 * resets each window's own palette.
 */
#include "tools/developer-encoders/screens/JWTDecoderView.h"
#include "tools/developer-encoders/screens/RegexTesterView.h"
#include "tools/developer-encoders/screens/StringEscapeView.h"
#include "tools/developer-encoders/screens/UUIDGeneratorView.h"

#include "EncoderScreenTesting.h"
#include "theme/Style.h"
#include "toolkit/TextView.h"
#include "toolkit/WrappingTextView.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Switches the theme the way the program does: the application palette, then the window back to it.
void switchTheme(QWidget& window, bool dark)
{
    QApplication::setPalette(Palette::forTheme(dark).toQPalette());
    // An empty QPalette drops the window's own palette so it inherits the application one again;
    // draining then delivers the change events.
    window.setPalette(QPalette());
    testing_support::drainEvents(20);
}

class ThemeSwitchTest : public EncoderScreenTest {
protected:
    void SetUp() override
    {
        EncoderScreenTest::SetUp();
        // The palette in force before the test is saved so TearDown can restore it for later
        // tests.
        m_original = QApplication::palette();
        QApplication::setPalette(Palette::dark().toQPalette());
    }
    void TearDown() override
    {
        QApplication::setPalette(m_original);
        EncoderScreenTest::TearDown();
    }

private:
    QPalette m_original;
};

// The label colour in #AARRGGBB form, which is what the style sheets are searched for.
QString labelColor(bool dark) { return Palette::forTheme(dark).label.name(QColor::HexArgb); }

}  // namespace

// Fields, texts and buttons whose colours the screens set themselves take the new theme's at once.
TEST_F(ThemeSwitchTest, BakedColoursFollowTheTheme)
{
    auto jwt = open<JWTDecoderView>(QStringLiteral("JWT Decoder"));
    jwt->tokenField()->setText(QStringLiteral("a.b.c"));
    auto regex = open<RegexTesterView>(QStringLiteral("Regex Tester"));
    auto escape = open<StringEscapeView>(QStringLiteral("String Escape"));
    escape->input()->setText(QStringLiteral("x"));
    auto uuid = open<UUIDGeneratorView>(QStringLiteral("UUID Generator"));

    // Light comes first, because the fixture starts dark, so the first pass is a real change; dark
    // then switches back.
    for (bool dark : {false, true}) {
        for (QWidget* screen : std::initializer_list<QWidget*>{jwt.get(), regex.get(), escape.get(), uuid.get()})
            switchTheme(*screen, dark);
        const Palette& palette = Palette::forTheme(dark);
        EXPECT_TRUE(jwt->tokenField()->styleSheet().contains(labelColor(dark))) << dark;
        EXPECT_TRUE(regex->patternField()->styleSheet().contains(labelColor(dark))) << dark;
        EXPECT_EQ(jwt->headerPane()->palette().color(QPalette::Text), palette.secondary) << dark;
        EXPECT_EQ(escape->row(0)->valueView()->palette().color(QPalette::Text), palette.label) << dark;
        // The button's style sheet is searched for the control colour's plain #RRGGBB name.
        EXPECT_TRUE(uuid->generateFiveButton()->styleSheet().contains(palette.control.name())) << dark;
    }
}
