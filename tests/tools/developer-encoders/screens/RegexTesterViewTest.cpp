/*
 * Exercises the regex tester screen: a pattern field, a test-string panel, case and multiline
 * options, and a match list whose model rows carry accessible text. Searches run on a worker after
 * a pause, so the tests wait with settled before reading matches. Some outcomes change at once on
 * an edit, and the tests check those before settling. A testing hook sets the search time limit,
 * which drives both the timeout case and the cancellation on going back.
 */
#include "tools/developer-encoders/screens/RegexTesterView.h"

#include "EncoderScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "tools/developer-encoders/screens/RegexMatchRow.h"

#include <QCheckBox>
#include <QLineEdit>

#include <limits>

namespace {

using Results = RegexTesterView::Results;

class RegexTesterViewTest : public EncoderScreenTest {
protected:
    static bool settled(const RegexTesterView& view)
    {
        // Waits until isRunning turns false; the result feeds ASSERT_TRUE, so a search that never
        // ends fails the test.
        return testing_support::waitUntil([&] { return !view.isRunning(); });
    }
    // The rows as a screen reader reads them: the caption, then each match.
    static QStringList spokenRows(const RegexTesterView& view)
    {
        QStringList rows;
        const RegexMatchModel* model = view.matchList()->matchModel();
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row).data(Qt::AccessibleTextRole).toString();
        return rows;
    }
};

}  // namespace

TEST_F(RegexTesterViewTest, ListsMatchesWithTheirGroupsAsTheUserTypes)
{
    bool wentBack = false;
    auto view = open<RegexTesterView>(QStringLiteral("Regex Tester"), [&] { wentBack = true; });
    // The pattern field has the keyboard as soon as the screen opens.
    EXPECT_TRUE(view->patternField()->hasFocus());
    EXPECT_EQ(view->results(), Results::enterPattern);
    EXPECT_EQ(view->messageLabel()->text(), QStringLiteral("Enter a pattern above"));
    EXPECT_FALSE(view->clearButton()->isEnabled());

    // A test string alone still asks for a pattern.
    view->testStringInput()->setFocused(true);
    // A test string alone enables Clear but still leaves the screen asking for a pattern.
    typeHere(QStringLiteral("Mail ann@example.org or BOB@test.io"));
    ASSERT_TRUE(settled(*view));
    EXPECT_EQ(view->results(), Results::enterPattern);
    EXPECT_TRUE(view->clearButton()->isEnabled());

    view->patternField()->setFocus();
    // The group [a-z]+ is lower-case only, so without the case option "BOB@test." does not match
    // and one match is listed.
    typeHere(QStringLiteral("([a-z]+)@(\\w+)\\."));
    ASSERT_TRUE(settled(*view));
    EXPECT_EQ(view->results(), Results::matches);
    // Each match row reads "Match n: whole text", then "; $k: group" for each capture group in
    // order.
    EXPECT_EQ(spokenRows(*view), (QStringList{"1 match", "Match 1: ann@example.; $1: ann; $2: example"}));

    // Ticking the option reruns the search, and "BOB@test." now matches too.
    view->caseInsensitiveBox()->click();
    ASSERT_TRUE(settled(*view));
    EXPECT_EQ(spokenRows(*view), (QStringList{"2 matches", "Match 1: ann@example.; $1: ann; $2: example",
                                              "Match 2: BOB@test.; $1: BOB; $2: test"}));

    // The second row's copy button copies its whole match.
    RegexMatchListView* list = view->matchList();
    // Runs pending layout so visualRect returns the row's real place before the click.
    testing_support::drainEvents();
    // Model index 2 is the second match, because row 0 is the caption; copyRect finds the copy
    // button's area inside that row.
    const QRect copy = RegexMatchRow::copyRect(list->visualRect(list->matchModel()->index(2)));
    ASSERT_TRUE(copy.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, copy.center());
    EXPECT_EQ(clipboard.string(), QStringLiteral("BOB@test."));
    // copiedRow remembers which row was copied.
    EXPECT_EQ(list->copiedRow(), 2);

    // Clear empties both fields, keeps the options and puts the keyboard back in the pattern.
    view->clearButton()->click();
    // The screen goes back to enterPattern straight after Clear; the list itself empties only once
    // the next run settles.
    EXPECT_EQ(view->results(), Results::enterPattern);
    EXPECT_TRUE(view->patternField()->hasFocus());
    EXPECT_TRUE(view->testStringInput()->text().isEmpty());
    EXPECT_TRUE(view->caseInsensitiveBox()->isChecked());
    EXPECT_FALSE(view->clearButton()->isEnabled());
    ASSERT_TRUE(settled(*view));
    EXPECT_EQ(view->matchList()->matchModel()->rowCount(), 0);

    view->header()->backButton()->click();
    EXPECT_TRUE(wentBack);
}

TEST_F(RegexTesterViewTest, ResultsAreaFollowsEachOutcome)
{
    auto view = open<RegexTesterView>(QStringLiteral("Regex Tester"));
    // Each case sets both fields and both options, then checks the outcome, the spoken rows and
    // the message line.
    struct Case {
        QString pattern;
        QString test;
        bool caseInsensitive;
        bool multiline;
        Results results;
        QStringList rows;
    } const cases[] = {
        {"a", "A", false, false, Results::noMatches, {}},
        {"a", "A", true, false, Results::matches, {"1 match", "Match 1: A"}},
        {"^b", "a\nb", false, false, Results::noMatches, {}},
        {"^b", "a\nb", false, true, Results::matches, {"1 match", "Match 1: b"}},
        {"(a)|(b)", "b", false, false, Results::matches, {"1 match", "Match 1: b; $1: -; $2: b"}},
        {"(a*)b", "b", false, false, Results::matches, {"1 match", "Match 1: b; $1: "}},
        {"x*", "ab", false, false, Results::matches,
         {"3 matches", "Match 1: (empty match)", "Match 2: (empty match)", "Match 3: (empty match)"}},
        {" ", "a b", false, false, Results::matches, {"1 match", "Match 1:  "}},
        {"\\w", "", false, false, Results::nothing, {}},
    };
    // The cases cover: "a" against "A" needs the case option; "^b" finds the second line only in
    // multiline mode; an unmatched group reads "-" while a group that matched nothing reads empty;
    // "x*" on "ab" gives three empty matches, at 0, 1 and 2; an empty test string gives nothing
    // rather than noMatches.
    for (const Case& c : cases) {
        view->patternField()->setText(c.pattern);
        view->testStringInput()->setText(c.test);
        view->caseInsensitiveBox()->setChecked(c.caseInsensitive);
        view->multilineBox()->setChecked(c.multiline);
        ASSERT_TRUE(settled(*view));
        EXPECT_EQ(view->results(), c.results) << c.pattern.toStdString();
        EXPECT_EQ(spokenRows(*view), c.rows) << c.pattern.toStdString();
        // Only noMatches writes "No matches" into the message line; the other outcomes in the
        // table leave it empty.
        EXPECT_EQ(view->messageLabel()->text(), c.results == Results::noMatches ? QStringLiteral("No matches") : QString());
    }

    // A pattern that does not compile: its error under the field, read out with its caption.
    view->patternField()->setText(QStringLiteral("(a"));
    // The pattern "(a" does not compile: the error line shows, and its label's accessible name
    // prefixes the regex error with "Pattern error: ".
    ASSERT_TRUE(settled(*view));
    EXPECT_EQ(view->results(), Results::fixError);
    EXPECT_TRUE(view->errorLine()->isVisible());
    EXPECT_EQ(view->errorLabel()->accessibleName(), QStringLiteral("Pattern error: ") + *view->regexError());
    EXPECT_EQ(view->messageLabel()->text(), QStringLiteral("Fix the pattern error to see results"));
    // Emptying the pattern asks for one at once; the error line goes with the next run.
    view->patternField()->clear();
    // The new outcome arrives at once, while the old error line stays until the next run settles.
    EXPECT_EQ(view->results(), Results::enterPattern);
    EXPECT_TRUE(view->errorLine()->isVisible());
    ASSERT_TRUE(settled(*view));
    EXPECT_FALSE(view->errorLine()->isVisible());
}

TEST_F(RegexTesterViewTest, EveryMatchIsListed)
{
    auto view = open<RegexTesterView>(QStringLiteral("Regex Tester"));
    // With 100,000 'a' characters and the pattern "a", each one is a match, so the model holds
    // 100,000 matches plus the caption with no cap.
    view->testStringInput()->setText(QString(100'000, QLatin1Char('a')));
    view->patternField()->setText(QStringLiteral("a"));
    ASSERT_TRUE(settled(*view));
    const RegexMatchModel* model = view->matchList()->matchModel();
    ASSERT_EQ(model->rowCount(), 100'001);
    EXPECT_EQ(model->index(0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("100000 matches"));
    EXPECT_EQ(model->index(100'000).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Match 100000: a"));
}

TEST_F(RegexTesterViewTest, RunawayPatternTimesOutAndTheNextEditClearsIt)
{
    auto view = open<RegexTesterView>(QStringLiteral("Regex Tester"));
    // A 150 ms limit makes the nested quantifier below run out of time well before the test's wait
    // does.
    view->setTimeLimitForTesting(150);
    // Forty 'a' characters and a trailing 'b' defeat the "$" anchor, so "(a+)+$" keeps
    // backtracking until the limit stops it.
    view->testStringInput()->setText(QString(40, QLatin1Char('a')) + QLatin1Char('b'));
    view->patternField()->setText(QStringLiteral("(a+)+$"));
    ASSERT_TRUE(settled(*view));
    EXPECT_TRUE(view->regexTimedOut());
    EXPECT_EQ(view->results(), Results::timedOut);
    EXPECT_EQ(view->messageLabel()->text(), QStringLiteral("Regex timed out - pattern may be too complex."));

    view->patternField()->setText(QStringLiteral("a+b"));
    // Editing the pattern shows noMatches at once, before the new search settles and finds the
    // match.
    EXPECT_EQ(view->results(), Results::noMatches);
    ASSERT_TRUE(settled(*view));
    EXPECT_EQ(view->results(), Results::matches);
}

TEST_F(RegexTesterViewTest, GoingBackStopsARunningSearch)
{
    bool wentBack = false;
    auto view = open<RegexTesterView>(QStringLiteral("Regex Tester"), [&] { wentBack = true; });
    // A limit no search reaches: the screen's runner waits for its search as it closes, so the screen
    // closes at all only if going back stopped it.
    view->setTimeLimitForTesting(std::numeric_limits<int>::max());
    view->testStringInput()->setText(QString(40, QLatin1Char('a')) + QLatin1Char('b'));
    view->patternField()->setText(QStringLiteral("(a+)+$"));
    // Past the pause: the search is running on its worker.
    QTest::qWait(Regex::MatchRunner::defaultPauseMs + 100);
    // The search must truly be running, or the back click would prove nothing.
    ASSERT_TRUE(view->isRunning());
    view->header()->backButton()->click();
    EXPECT_TRUE(wentBack);
    // Destroying the view only returns once its runner's search has stopped.
    view.reset();
    testing_support::drainEvents(50);
}
