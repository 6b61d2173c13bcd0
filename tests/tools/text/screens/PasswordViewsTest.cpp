/*
 * Tests the two password screens. PasswordGeneratorView runs against CountingRandom, which each
 * test installs as the current SecureRandom and removes afterwards. It generates when presented
 * and on every control change, and it keeps at least one character class on. It shrinks the
 * password font past 40 characters and copies as a secret with brief feedback. When the random
 * source fails, it keeps the last good password and shows an alert. PasswordStrengthView is driven
 * by typing and checked for its blocks, criteria, crack time, Clear and back.
 */
#include "tools/text/screens/PasswordGeneratorView.h"
#include "tools/text/screens/PasswordStrengthView.h"

#include "support/ScreenTesting.h"
#include "toolkit/ToolHeader.h"
#include "platform/core/SecureRandom.h"
#include "tools/text/screens/StrengthMeter.h"
#include "toolkit/ToggleSwitch.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>

namespace {

// Bytes 0, 1, 2, … in turn (wrapping below 176 so every draw is kept), or nothing at all.
class CountingRandom final : public SecureRandom {
public:
    bool fill(void* data, std::size_t size) override
    {
        // A failing source writes nothing and reports failure, which the view has to handle.
        if (failing)
            return false;
        auto* bytes = static_cast<unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<unsigned char>(next++ % 176);
        return true;
    }
    bool failing = false;
    unsigned next = 0;
};

class PasswordGeneratorViewTest : public TextToolScreenTest {
protected:
    void SetUp() override
    {
        TextToolScreenTest::SetUp();
        SecureRandom::setCurrent(&random);
    }
    void TearDown() override
    {
        // Unset before the base teardown so the global current source no longer points at this
        // fixture's member once the test ends.
        SecureRandom::setCurrent(nullptr);
        TextToolScreenTest::TearDown();
    }
    CountingRandom random;
};

class PasswordStrengthViewTest : public TextToolScreenTest {};

}  // namespace

TEST_F(PasswordGeneratorViewTest, GeneratesOnOpenAndOnEveryChange)
{
    PasswordGeneratorView view(toolContext(QStringLiteral("Password Generator"), nullptr));
    // Nothing is generated until the screen is presented.
    EXPECT_TRUE(view.password().isEmpty());
    present(view);
    ASSERT_EQ(view.password().size(), 20);
    // The first twenty bytes, 0 to 19, pick A to T in order.
    EXPECT_EQ(view.password(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(view.shownPassword(), view.password());
    EXPECT_TRUE(view.meter()->isVisible());
    EXPECT_FALSE(view.meter()->labelText().isEmpty());
    EXPECT_EQ(view.lengthLabel()->text(), QStringLiteral("20 characters"));

    view.lengthSlider()->setValue(21);
    EXPECT_EQ(view.password().size(), 21);
    EXPECT_EQ(view.lengthLabel()->text(), QStringLiteral("21 characters"));

    const QString before = view.password();
    view.generateButton()->click();
    // The counter has moved on, so a fresh draw differs.
    EXPECT_NE(view.password(), before);

    // Only digits, then switch the rest off: the last class cannot go.
    view.classSwitch(3)->click();
    EXPECT_FALSE(view.password().contains(QLatin1Char('!')));
    view.classSwitch(0)->click();
    view.classSwitch(1)->click();
    EXPECT_EQ(view.enabledClassCount(), 1);
    for (QChar ch : view.password())
        EXPECT_TRUE(ch.isDigit()) << view.password().toStdString();
    // The only class still on has its switch disabled, so it cannot be turned off; turning another
    // class back on enables it again.
    EXPECT_FALSE(view.classSwitch(2)->isEnabled());
    EXPECT_TRUE(view.classSwitch(0)->isEnabled());
    view.classSwitch(0)->click();
    EXPECT_TRUE(view.classSwitch(2)->isEnabled());

    view.lengthSlider()->setValue(41);
    // The font steps down from 18 to 14 pixels between 40 and 41 characters.
    EXPECT_EQ(view.passwordPixelSize(), 14);
    view.lengthSlider()->setValue(40);
    EXPECT_EQ(view.passwordPixelSize(), 18);
}

TEST_F(PasswordGeneratorViewTest, CopiesAsASecretWithFeedback)
{
    PasswordGeneratorView view(toolContext(QStringLiteral("Password Generator"), nullptr));
    present(view);
    view.copyButton()->click();
    EXPECT_EQ(pasteboard.string(), view.password());
    EXPECT_TRUE(pasteboard.isSecret());
    EXPECT_EQ(view.copyButton()->text(), QStringLiteral("Copied!"));
    // The label goes back to Copy after a delay, so the test polls for it.
    EXPECT_TRUE(testing_support::waitUntil([&] { return view.copyButton()->text() == QStringLiteral("Copy"); }));
}

TEST_F(PasswordGeneratorViewTest, FailingRandomSourceKeepsThePreviousPasswordAndAlerts)
{
    // Set before construction so that the very first generation, on present, fails.
    random.failing = true;
    PasswordGeneratorView view(toolContext(QStringLiteral("Password Generator"), nullptr));
    present(view);
    EXPECT_TRUE(view.password().isEmpty());
    // With no password, the display shows a prompt, and the meter and Copy stay off.
    EXPECT_EQ(view.shownPassword(), QStringLiteral("Click Generate"));
    EXPECT_FALSE(view.meter()->isVisible());
    EXPECT_FALSE(view.copyButton()->isEnabled());
    ASSERT_NE(view.failureAlert(), nullptr);
    EXPECT_TRUE(view.generationFailed());
    EXPECT_EQ(view.failureAlert()->windowTitle(), QStringLiteral("Generation Failed"));
    EXPECT_EQ(view.failureAlert()->text(), QStringLiteral("Could not generate a secure password. Please try again."));
    view.failureAlert()->button(QMessageBox::Ok)->click();
    // Dismissing the alert clears the failure flag.
    EXPECT_FALSE(view.generationFailed());

    random.failing = false;
    view.generateButton()->click();
    const QString good = view.password();
    EXPECT_EQ(good.size(), 20);
    random.failing = true;
    view.lengthSlider()->setValue(30);
    // A failed regeneration after a slider change keeps the last good password and raises the
    // failure again.
    EXPECT_EQ(view.password(), good);
    EXPECT_TRUE(view.generationFailed());
}

TEST_F(PasswordStrengthViewTest, RatesWhatTheUserTypes)
{
    bool wentBack = false;
    PasswordStrengthView view(toolContext(QStringLiteral("Password Strength"), [&] { wentBack = true; }));
    present(view);
    // The password field does not take focus on open, and it hides what is typed.
    EXPECT_FALSE(view.passwordField()->hasFocus());
    EXPECT_EQ(view.passwordField()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(view.emptyBlock()->isVisible());
    EXPECT_FALSE(view.resultBlock()->isVisible());
    EXPECT_FALSE(view.clearButton()->isEnabled());
    EXPECT_TRUE(view.criteria().empty());
    // Before any input, the crack time reads "--".
    EXPECT_EQ(view.crackTimeText(), QStringLiteral("--"));

    type(view.passwordField(), QStringLiteral("abcdefgh"));
    EXPECT_TRUE(view.resultBlock()->isVisible());
    EXPECT_FALSE(view.emptyBlock()->isVisible());
    // Eight lowercase letters rate Weak, with a crack time of 20 seconds.
    EXPECT_EQ(view.shownCrackTime(), QStringLiteral("20 seconds"));
    EXPECT_EQ(view.shownLength(), QStringLiteral("8 characters"));
    EXPECT_EQ(view.meter()->labelText(), QStringLiteral("Weak"));
    const std::vector<Criterion> shown = view.shownCriteria();
    // Nine criteria are listed; the first, at least 8 characters, is met at exactly 8, and the
    // second is not.
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown[0].label, QStringLiteral("At least 8 characters"));
    EXPECT_TRUE(shown[0].met);
    EXPECT_FALSE(shown[1].met);
    EXPECT_TRUE(view.clearButton()->isEnabled());

    // Emptied first so that only the new password is rated.
    view.passwordField()->clear();
    type(view.passwordField(), QStringLiteral("MyPassWord!2024x"));
    EXPECT_FALSE(view.shownCriteria()[7].met);  // "No common patterns"
    // Strong overall even though the common-pattern criterion fails.
    EXPECT_EQ(view.meter()->labelText(), QStringLiteral("Strong"));

    view.clearButton()->click();
    EXPECT_TRUE(view.passwordField()->text().isEmpty());
    EXPECT_TRUE(view.emptyBlock()->isVisible());
    EXPECT_FALSE(view.clearButton()->isEnabled());

    view.header()->backButton()->click();
    EXPECT_TRUE(wentBack);
}
