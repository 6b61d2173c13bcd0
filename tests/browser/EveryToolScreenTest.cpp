#include "EveryToolScreen.h"

#include "toolkit/ChoiceGroup.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/TextInputPanel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QClipboard>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <utility>

namespace {

// Two screens of one tool, side by side in still worlds.
struct Twins {
    explicit Twins(const Tool& tool) : one(worldOne.open(tool)), other(worldOther.open(tool)) {}
    // Waits for the two to show the same; false (with the first difference) when they never do.
    ::testing::AssertionResult agree()
    {
        QStringList a, b;
        if (testing_support::waitUntil([&] { return (a = accessibleSnapshot(one.get())) == (b = accessibleSnapshot(other.get())); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << qPrintable(firstDifference(a, b));
    }
    StillWorld worldOne, worldOther;
    std::unique_ptr<QWidget> one, other;
};

template <typename W>
QList<QPointer<W>> guarded(const QList<W*>& widgets)
{
    return {widgets.begin(), widgets.end()};
}

QString actionOf(QWidget* widget)
{
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(widget)->actionInterface();
    if (!actions || actions->actionNames().isEmpty())
        return {};
    return actions->actionNames().first();
}

}  // namespace

// Every segment, preset chip and switch on every screen: the screen reader's action (toggle for a
// checkable button) leaves the screen exactly as a click does, and a picker keeps one segment checked.
static void checkTogglesOf(const Tool& tool)
{
    {
        // A change may hide buttons further on (a mode's own picker): each round starts from fresh
        // screens and takes the buttons no round has reached yet.
        QSet<qsizetype> visited;
        for (bool reachedMore = true; reachedMore;) {
            reachedMore = false;
            Twins twins(tool);
            ASSERT_TRUE(twins.agree()) << "two fresh screens differ";
            const QList<QPointer<QAbstractButton>> clicked = guarded(twins.one->findChildren<QAbstractButton*>());
            const QList<QPointer<QAbstractButton>> toggled = guarded(twins.other->findChildren<QAbstractButton*>());
            ASSERT_EQ(clicked.size(), toggled.size());
            for (qsizetype i = 0; i < clicked.size(); ++i) {
                if (visited.contains(i) || !clicked[i] || !toggled[i] || !clicked[i]->isCheckable() ||
                    !clicked[i]->isVisible() || !toggled[i]->isVisible() || !clicked[i]->isEnabled())
                    continue;
                visited.insert(i);
                reachedMore = true;
                const QString name = toggled[i]->accessibleName().isEmpty() ? toggled[i]->text() : toggled[i]->accessibleName();
                SCOPED_TRACE(name.toStdString());
                const QString action = actionOf(toggled[i]);
                ASSERT_FALSE(action.isEmpty());
                clicked[i]->click();
                QAccessible::queryAccessibleInterface(toggled[i])->actionInterface()->doAction(action);
                ASSERT_TRUE(twins.agree());
                for (SegmentedPicker* picker : twins.other->findChildren<SegmentedPicker*>()) {
                    for (int s = 0; s < picker->count(); ++s)
                        if (static_cast<QAbstractButton*>(picker->segment(s)) == toggled[i])
                            EXPECT_EQ(picker->selectedIndex(), s);
                }
                for (ChoiceGroup* group : twins.other->findChildren<ChoiceGroup*>()) {
                    int checked = 0;
                    for (int b = 0; b < group->count(); ++b)
                        checked += QAccessible::queryAccessibleInterface(group->button(b))->state().checked ? 1 : 0;
                    EXPECT_EQ(checked, group->chosenIndex() >= 0 ? 1 : 0);
                }
            }
        }
    }
}

TEST(EveryToolScreen, AScreenReadersToggleDoesWhatAClickDoes)
{
    for (const Tool& tool : Tool::allTools()) {
        SCOPED_TRACE(tool.name.toStdString());
        checkTogglesOf(tool);
    }
}

// A picker on a screen as it opens shows which of its choices is in force: one segment reads
// checked, on screen and to a screen reader.
TEST(EveryToolScreen, EveryPickerOpensWithOneSegmentChecked)
{
    for (const Tool& tool : Tool::allTools()) {
        SCOPED_TRACE(tool.name.toStdString());
        StillWorld world;
        std::unique_ptr<QWidget> screen = world.open(tool);
        for (SegmentedPicker* picker : screen->findChildren<SegmentedPicker*>()) {
            if (!picker->isVisible())
                continue;
            SCOPED_TRACE(picker->accessibleName().toStdString());
            int checked = 0;
            for (int s = 0; s < picker->count(); ++s)
                checked += QAccessible::queryAccessibleInterface(picker->segment(s))->state().checked ? 1 : 0;
            EXPECT_EQ(checked, 1);
            EXPECT_GE(picker->selectedIndex(), 0);
        }
    }
}

// Every single-line field on every screen: text a screen reader sets (as AT-SPI does, through the
// editable-text interface) changes the screen as the same text typed does.
static void checkFieldsOf(const Tool& tool)
{
    const QStringList candidates{"12", "rwxr-x---", "#3a7"};
    {
        Twins twins(tool);
        ASSERT_TRUE(twins.agree()) << "two fresh screens differ";
        const QList<QLineEdit*> typed = reachable<QLineEdit>(twins.one.get());
        const QList<QLineEdit*> told = reachable<QLineEdit>(twins.other.get());
        ASSERT_EQ(typed.size(), told.size());
        for (qsizetype i = 0; i < typed.size(); ++i) {
            // A spin box's own line is read and set through the spin box.
            if (typed[i]->isReadOnly() || !typed[i]->isVisible() || !told[i]->isVisible() || !typed[i]->isEnabled() ||
                qobject_cast<QAbstractSpinBox*>(typed[i]->parentWidget()))
                continue;
            SCOPED_TRACE(told[i]->accessibleName().toStdString() + " / " + told[i]->placeholderText().toStdString());
            for (const QString& candidate : candidates) {
                QTest::keyClick(typed[i], Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(typed[i], candidate);
                const QString text = typed[i]->text();
                QAccessibleInterface* field = QAccessible::queryAccessibleInterface(told[i]);
                ASSERT_NE(field->editableTextInterface(), nullptr);
                field->editableTextInterface()->replaceText(0, field->textInterface()->characterCount(), text);
                ASSERT_EQ(told[i]->text(), text);
                ASSERT_TRUE(twins.agree()) << "after " << text.toStdString();
            }
        }
    }
}

TEST(EveryToolScreen, TextSetByAScreenReaderCountsAsTyped)
{
    for (const Tool& tool : Tool::allTools()) {
        SCOPED_TRACE(tool.name.toStdString());
        checkFieldsOf(tool);
    }
}

// Every single-line field on every screen takes a long paste whole, or refuses it whole.
TEST(EveryToolScreen, ALongPasteIsNeverCut)
{
    QString big;
    big.reserve(100000);
    while (big.size() < 100000)
        big += QStringLiteral("eyJhbGciOiJIUzI1NiJ9");
    big.truncate(100000);
    for (const Tool& tool : Tool::allTools()) {
        SCOPED_TRACE(tool.name.toStdString());
        StillWorld world;
        std::unique_ptr<QWidget> screen = world.open(tool);
        for (QLineEdit* field : reachable<QLineEdit>(screen.get())) {
            if (field->isReadOnly() || !field->isVisible())
                continue;
            SCOPED_TRACE(field->accessibleName().toStdString() + " / " + field->placeholderText().toStdString());
            QGuiApplication::clipboard()->setText(big);
            const QString before = field->text();
            field->selectAll();
            field->paste();
            if (field->text() != before)
                EXPECT_EQ(field->text().size(), big.size());
            field->selectAll();
            field->del();
        }
    }
}

// On every screen a screen reader can tell the controls apart: no two shown buttons share a name, and
// nothing the keyboard reaches, and no item of a list, is nameless. Checked as the screen opens and
// again with text in every field, which brings out result rows and their copy buttons.
static void checkNamesOn(QWidget* screen, const char* when)
{
    SCOPED_TRACE(when);
    const QSet<QAccessible::Role> buttonRoles{QAccessible::Button, QAccessible::CheckBox, QAccessible::RadioButton,
                                              QAccessible::ButtonMenu, QAccessible::ButtonDropDown, QAccessible::Link};
    QHash<QString, int> buttonNames;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* iface) {
        if (!iface || iface->state().invisible)
            return;
        const QString name = iface->text(QAccessible::Name).trimmed();
        const QString what = QString::number(iface->role(), 16) + u' ' +
                             (iface->object() ? QString::fromLatin1(iface->object()->metaObject()->className()) : QString());
        // What the keyboard reaches: a widget that takes Tab, or an item of a list.
        auto* widget = qobject_cast<QWidget*>(iface->object());
        const bool ownWidget = widget && QAccessible::queryAccessibleInterface(widget) == iface;
        const bool reached = ownWidget ? (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
                                       : iface->state().focusable || iface->state().selectable || iface->role() == QAccessible::ListItem;
        if (reached)
            EXPECT_FALSE(name.isEmpty()) << "nameless: " << what.toStdString();
        if (buttonRoles.contains(iface->role()) && !name.isEmpty())
            ++buttonNames[name];
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(screen));
    for (auto it = buttonNames.cbegin(); it != buttonNames.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << "buttons named alike: " << it.key().toStdString();
}

TEST(EveryToolScreen, ControlsHaveNamesThatTellThemApart)
{
    for (const Tool& tool : Tool::allTools()) {
        SCOPED_TRACE(tool.name.toStdString());
        StillWorld world;
        std::unique_ptr<QWidget> screen = world.open(tool);
        checkNamesOn(screen.get(), "as it opens");
        for (QLineEdit* field : reachable<QLineEdit>(screen.get()))
            if (!field->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
                field->setText(QStringLiteral("12"));
        for (TextInputPanel* panel : screen->findChildren<TextInputPanel*>())
            if (panel->isVisible())
                panel->setText(QStringLiteral("Hello World 12\nhello again"));
        // Results may be worked out after a pause or on another thread: once nothing is pending, and the
        // screen reads the same before and after the events meanwhile.
        QStringList last;
        EXPECT_TRUE(testing_support::waitUntil([&] {
            QStringList now = accessibleSnapshot(screen.get());
            testing_support::drainEvents(60);
            return std::exchange(last, now) == now && nothingPending(screen.get());
        }));
        checkNamesOn(screen.get(), "with text in its fields");
    }
}
