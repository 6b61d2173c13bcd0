/*
 * Checks how tool screens expose their messages to assistive technology. Screens are opened
 * through a StillWorld, and an AccessibleEventSpy collects the alerts announced after it is made.
 * The tests compare those alerts with the text shown and with the accessible description of the
 * field concerned, and check that clearing the input clears the description again. They also check
 * that some labels carry the alert role, and that composite rows read as single items with a name
 * or description.
 */
#include "EveryToolScreen.h"

#include "support/AccessibleEventSpy.h"
#include "toolkit/ElidedLabel.h"
#include "toolkit/TextInputPanel.h"
#include "tools/clock/screens/PomodoroTimerView.h"
#include "tools/clock/screens/TimerToolView.h"
#include "tools/developer-encoders/screens/RegexMatchRow.h"
#include "tools/developer-encoders/screens/RegexTesterView.h"
#include "tools/images/screens/StripEXIFView.h"
#include "tools/math/screens/RandomNumberView.h"
#include "tools/math/screens/RomanNumeralView.h"
#include "tools/text/screens/CaseConverterView.h"
#include "tools/text/screens/EmojiGrid.h"
#include "tools/text/screens/EmojiSearchView.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Opens the named catalogue tool into holder, which destroys the previous screen, and returns it
// cast to View. A null cast is recorded as a failure but still returned, so callers stop with
// ASSERT_NE.
template <typename View>
View* opened(StillWorld& world, std::unique_ptr<QWidget>& holder, const QString& name)
{
    holder = world.open(*Tool::named(name));
    auto* view = qobject_cast<View*>(holder.get());
    EXPECT_NE(view, nullptr) << name.toStdString();
    return view;
}

// Shorthand for the accessibility interface Qt provides for an object.
QAccessibleInterface* accessibleOf(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

}  // namespace

// Messages a screen shows by itself are alerts a screen reader hears as they come, and an error is tied
// to the field it is about.
TEST(ToolMessages, ErrorsAreAnnouncedAndDescribeTheirFields)
{
    StillWorld world;
    std::unique_ptr<QWidget> holder;
    AccessibleEventSpy spy;

    auto* roman = opened<RomanNumeralView>(world, holder, "Roman Numerals");
    ASSERT_NE(roman, nullptr);
    // 4000 is out of range, so the error must show, be announced once with its own text, and
    // become the field's description.
    roman->inputField()->setText(QStringLiteral("4000"));
    ASSERT_TRUE(roman->errorLabel()->isVisible());
    const QString romanError = roman->errorLabel()->text();
    EXPECT_EQ(spy.alerts(), QStringList{romanError});
    EXPECT_EQ(accessibleOf(roman->inputField())->text(QAccessible::Description), romanError);
    // A valid value must clear the description again.
    roman->inputField()->setText(QStringLiteral("12"));
    EXPECT_TRUE(roman->inputField()->accessibleDescription().isEmpty());

    // The spy is cleared so that only the random-number screen's alerts are counted.
    spy.clear();
    auto* random = opened<RandomNumberView>(world, holder, "Random Number");
    ASSERT_NE(random, nullptr);
    random->minField()->setText(QStringLiteral("50"));
    random->maxField()->setText(QStringLiteral("10"));
    random->generateButton()->click();  // the range is judged when a number is drawn
    // An inverted range raises a single, non-empty alert, and that message must describe both
    // bounds fields.
    ASSERT_EQ(spy.alerts().size(), 1);
    EXPECT_FALSE(spy.alerts().first().isEmpty());
    EXPECT_EQ(random->maxField()->accessibleDescription(), spy.alerts().first());
    EXPECT_EQ(random->minField()->accessibleDescription(), spy.alerts().first());
}

// A message a screen shows about what was typed into its field is an alert a screen reader hears as it
// appears, once, and landing on the field says it too.
TEST(ToolMessages, MessagesAboutATypedValueAreAnnouncedAndDescribeTheField)
{
    // Each case opens a screen, may pick a segment by its button text, types into one editable
    // field and expects exactly that message.
    const struct {
        const char* tool;
        const char* mode;  // the segment picked first, if any
        int field;         // among the screen's editable fields, in order
        const char* typed;
        const char* message;
    } cases[] = {
        {"Roman Numerals", nullptr, 0, "4000", "Must be \u2264 3999"},
        {"Number Bases", nullptr, 0, "12x", "Not a valid Dec number"},
        {"Percent Change", nullptr, 0, "x", "Enter valid numbers above"},
        {"Percent Difference", nullptr, 1, "x", "Enter valid numbers above"},
        {"Percent Of", "X is ?% of Y", 1, "0", "Whole value (Y) cannot be zero"},
        {"Unix Timestamp", nullptr, 0, "x", "Enter a valid Unix timestamp (seconds since 1970-01-01)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        StillWorld world;
        std::unique_ptr<QWidget> screen = world.open(*Tool::named(QString::fromUtf8(c.tool)));
        if (c.mode) {
            // The segment is found by its exact label; if several buttons match, the last one
            // found is used.
            QAbstractButton* segment = nullptr;
            for (QAbstractButton* button : screen->findChildren<QAbstractButton*>())
                if (button->text() == QString::fromUtf8(c.mode))
                    segment = button;
            ASSERT_NE(segment, nullptr);
            segment->click();
        }
        QList<QLineEdit*> fields;
        // Editable line fields in order, leaving out read-only ones and the editors inside spin
        // boxes; this is the list the field index counts into.
        for (QLineEdit* each : reachable<QLineEdit>(screen.get()))
            if (!each->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(each->parentWidget()))
                fields << each;
        ASSERT_LT(c.field, fields.size());
        QLineEdit* field = fields[c.field];
        // The spy is made after opening and picking a mode, so only alerts caused by typing are
        // seen.
        AccessibleEventSpy spy;
        field->setText(QString::fromUtf8(c.typed));
        // The test waits for the first alert, then drains events so that a repeated announcement
        // would be caught before exactly one is required.
        ASSERT_TRUE(testing_support::waitUntil([&] { return !spy.alerts().isEmpty(); }));
        testing_support::drainEvents();
        EXPECT_EQ(spy.alerts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(accessibleOf(field)->text(QAccessible::Description), QString::fromUtf8(c.message));
        // Emptying the field must clear its description.
        field->setText(QString());
        EXPECT_TRUE(field->accessibleDescription().isEmpty());
    }
}

TEST(ToolMessages, FinishedTimersSavedFilesAndNewPeriodsAreAlerts)
{
    StillWorld world;
    std::unique_ptr<QWidget> holder;
    auto* timer = opened<TimerToolView>(world, holder, "Timer");
    ASSERT_NE(timer, nullptr);
    // Only the role and name of the label are checked; no timer is run to make it appear.
    EXPECT_EQ(accessibleOf(timer->timesUpLabel())->role(), QAccessible::AlertMessage);
    EXPECT_EQ(accessibleOf(timer->timesUpLabel())->text(QAccessible::Name), "TIME'S UP!");

    auto* exif = opened<StripEXIFView>(world, holder, "Strip EXIF");
    ASSERT_NE(exif, nullptr);
    EXPECT_EQ(accessibleOf(exif->confirmation())->role(), QAccessible::AlertMessage);
    EXPECT_EQ(accessibleOf(exif->confirmation())->text(QAccessible::Name), "Metadata stripped and saved");

    // The spy starts before the Pomodoro screen opens, so an alert raised on opening would be
    // caught.
    AccessibleEventSpy spy;
    auto* pomodoro = opened<PomodoroTimerView>(world, holder, "Pomodoro Timer");
    ASSERT_NE(pomodoro, nullptr);
    EXPECT_TRUE(spy.alerts().isEmpty());  // opening is no change of period
    // Skipping the current period must be announced once, and here the next period is a short
    // break.
    pomodoro->skipButton()->click();
    ASSERT_EQ(spy.alerts().size(), 1);
    EXPECT_TRUE(spy.alerts().first().startsWith("Short Break")) << spy.alerts().first().toStdString();
}

// What a screen reader reads on rows that were only drawn, or read in pieces.
TEST(ToolMessages, RowsReadWholeAndSayWhatTheyHoldAndDo)
{
    StillWorld world;
    std::unique_ptr<QWidget> holder;

    // The quick reference: one item per row.
    auto* roman = opened<RomanNumeralView>(world, holder, "Roman Numerals");
    ASSERT_NE(roman, nullptr);
    QStringList rows;
    // Only named direct children of the reference table count as rows; labels are left out.
    for (QWidget* row : roman->referenceTable()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!row->accessibleName().isEmpty() && !qobject_cast<QLabel*>(row)) {
            // With no accessible children, a screen reader reads the row as one item, by its name.
            EXPECT_EQ(accessibleOf(row)->childCount(), 0) << row->accessibleName().toStdString();
            rows << accessibleOf(row)->text(QAccessible::Name);
        }
    EXPECT_TRUE(rows.contains("IV = 4")) << rows.join(", ").toStdString();

    // An empty case row says it is empty.
    auto* cases = opened<CaseConverterView>(world, holder, "Case Converter");
    ASSERT_NE(cases, nullptr);
    // The value label of the first case row has no input yet but must still carry a description.
    auto* value = cases->row(0)->findChild<ElidedLabel*>();
    ASSERT_NE(value, nullptr);
    EXPECT_FALSE(accessibleOf(value)->text(QAccessible::Description).isEmpty());

    // A match row tells of its copy button, and that it copied.
    auto* regex = opened<RegexTesterView>(world, holder, "Regex Tester");
    ASSERT_NE(regex, nullptr);
    // With pattern o on foo the model reaches three rows; row 1 is the one this test treats as the
    // first match.
    regex->patternField()->setText(QStringLiteral("o"));
    regex->testStringInput()->setText(QStringLiteral("foo"));
    RegexMatchListView* list = regex->matchList();
    ASSERT_TRUE(testing_support::waitUntil([&] { return list->model()->rowCount() == 3; }));
    const QModelIndex first = list->model()->index(1, 0);
    EXPECT_FALSE(first.data(Qt::AccessibleDescriptionRole).toString().isEmpty());
    // Copying match 0 must change row 1's description to Copied and leave row 2's unchanged.
    ASSERT_TRUE(list->copyMatch(0));
    EXPECT_EQ(first.data(Qt::AccessibleDescriptionRole).toString(), "Copied");
    EXPECT_NE(list->model()->index(2, 0).data(Qt::AccessibleDescriptionRole).toString(), "Copied");

    // The room under the emoji grid is an item a screen reader reaches: it has a name too.
    auto* emoji = opened<EmojiSearchView>(world, holder, "Emoji Search");
    ASSERT_NE(emoji, nullptr);
    QAbstractItemModel* model = emoji->grid()->model();
    // The grid fills after opening, so the test waits for more than one row, then checks that the
    // last row, the room below the emoji, has text.
    ASSERT_TRUE(testing_support::waitUntil([&] { return model->rowCount() > 1; }));
    EXPECT_FALSE(model->index(model->rowCount() - 1, 0).data(Qt::AccessibleTextRole).toString().isEmpty());
}
