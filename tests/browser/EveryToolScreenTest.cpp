#include "EveryWindow.h"

#include "support/AccessibleEventSpy.h"

#include "toolkit/ChoiceGroup.h"
#include "toolkit/InlineCopyButton.h"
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

// Two copies of one window, side by side in worlds of their own.
struct Twins {
    explicit Twins(const WindowMaker& make) : holderOne(make()), holderOther(make()), one(holderOne->widget()),
                                              other(holderOther->widget()) {}
    explicit Twins(const Tool& tool) : Twins([&tool] { return std::make_unique<ToolWindow>(tool); }) {}
    // Waits for the two to show and to have kept the same; false (with the first difference) when they never do.
    ::testing::AssertionResult agree(int timeoutMs = testing_support::hangMs)
    {
        QStringList a, b;
        if (testing_support::waitUntil([&] {
                return (a = accessibleSnapshot(one) << holderOne->saved()) == (b = accessibleSnapshot(other) << holderOther->saved());
            }, timeoutMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << qPrintable(firstDifference(a, b));
    }
    // The program hides a screen, and so moves the focus out of it, before it discards the screen;
    // a screen is not made to take the end of an edit while it is half gone.
    ~Twins()
    {
        for (QWidget* window : {one, other})
            window->hide();
    }
    std::unique_ptr<WindowUnderTest> holderOne, holderOther;
    QWidget* one;
    QWidget* other;
};

template <typename W>
QList<QPointer<W>> guarded(const QList<W*>& widgets)
{
    return {widgets.begin(), widgets.end()};
}

// The actions a screen reader offers on a checkable button that stand for a click.
QStringList clickLikeActionsOf(QWidget* widget)
{
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(widget)->actionInterface();
    QStringList names;
    if (!actions)
        return names;
    for (const QString& name : actions->actionNames())
        if (name == QAccessibleActionInterface::toggleAction() || name == QAccessibleActionInterface::pressAction())
            names << name;
    return names;
}

}  // namespace

// Every checkable control of a window (segments, preset chips, switches, check boxes, picker tiles):
// each action a screen reader offers for it (Toggle, Press) leaves the window exactly as a click does,
// and keeps what a click keeps, so a restart finds the same; a picker keeps one segment checked.
static void checkTogglesOf(const WindowMaker& make)
{
    // A change may hide buttons further on (a mode's own picker): each round starts from fresh
    // windows and takes the buttons no round has reached yet.
    QSet<qsizetype> visited;
    for (bool reachedMore = true; reachedMore;) {
        reachedMore = false;
        Twins twins(make);
        ASSERT_TRUE(twins.agree()) << "two fresh windows differ";
        // A window may still hold buttons it has replaced and not yet discarded (deleted later).
        ASSERT_TRUE(testing_support::waitUntil([&] {
            return twins.one->findChildren<QAbstractButton*>().size() == twins.other->findChildren<QAbstractButton*>().size();
        }));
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
            const QStringList actions = clickLikeActionsOf(toggled[i]);
            ASSERT_FALSE(actions.isEmpty());
            for (const QString& action : actions) {
                SCOPED_TRACE(action.toStdString());
                if (!clicked[i] || !toggled[i] || !toggled[i]->isVisible())
                    break;
                clicked[i]->click();
                QAccessible::queryAccessibleInterface(toggled[i])->actionInterface()->doAction(action);
                // A press clicks once the button has been shown down for a moment.
                ASSERT_TRUE(testing_support::waitUntil([&] { return !toggled[i] || !toggled[i]->isDown(); }));
                ASSERT_TRUE(twins.agree());
            }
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

TEST(EveryWindow, AScreenReadersToggleDoesWhatAClickDoesAndIsKept)
{
    for (const auto& [name, make] : everyWindow()) {
        SCOPED_TRACE(name.toStdString());
        checkTogglesOf(make);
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
// editable-text interface, into a field that need not have the focus) changes the screen as the same
// text typed into the focused field does. Each field is tried on fresh screens, so what leaving one
// field does stays out of the next.
static void checkFieldsOf(const Tool& tool)
{
    const QStringList candidates{"12", "rwxr-x---", "#3a7"};
    for (qsizetype i = 0, count = 1; i < count; ++i) {
        Twins twins(tool);
        ASSERT_TRUE(twins.agree()) << "two fresh screens differ";
        const QList<QLineEdit*> typed = reachable<QLineEdit>(twins.one);
        const QList<QLineEdit*> told = reachable<QLineEdit>(twins.other);
        ASSERT_EQ(typed.size(), told.size());
        count = typed.size();
        if (i >= count)
            break;
        // A spin box's own line is read and set through the spin box.
        if (typed[i]->isReadOnly() || !typed[i]->isVisible() || !told[i]->isVisible() || !typed[i]->isEnabled() ||
            qobject_cast<QAbstractSpinBox*>(typed[i]->parentWidget()))
            continue;
        SCOPED_TRACE(told[i]->accessibleName().toStdString() + " / " + told[i]->placeholderText().toStdString());
        QApplication::setActiveWindow(twins.one);
        typed[i]->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(typed[i]->hasFocus());
        ASSERT_FALSE(told[i]->hasFocus());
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

// Every copy button of every screen says what it copies, hidden ones too (a result not shown yet, an
// answer still to come from the network), and no two of one screen say the same: a screen reader hears
// the name alone.
TEST(EveryToolScreen, EveryCopyButtonSaysWhatItCopies)
{
    for (const Tool& tool : Tool::allTools()) {
        SCOPED_TRACE(tool.name.toStdString());
        StillWorld world;
        std::unique_ptr<QWidget> screen = world.open(tool);
        QHash<QString, int> names;
        for (InlineCopyButton* button : screen->findChildren<InlineCopyButton*>()) {
            const QString name = QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
            EXPECT_TRUE(name.startsWith(QStringLiteral("Copy ")) && name != QStringLiteral("Copy to clipboard"))
                << "named " << name.toStdString();
            ++names[name];
        }
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            EXPECT_EQ(it.value(), 1) << "copy buttons named alike: " << it.key().toStdString();
    }
}

namespace {

// Records what the program writes to Qt's warning channel while it lives.
class WarningRecorder {
public:
    WarningRecorder() : m_previous(qInstallMessageHandler(&record)) { seen().clear(); }
    ~WarningRecorder() { qInstallMessageHandler(m_previous); }
    static QStringList& seen()
    {
        static QStringList list;
        return list;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            seen() << text;
    }
    QtMessageHandler m_previous;
};

// Walks what a screen reader walks: every child each object counts, and every cell of a table, as the
// platform bridge asks for them.
void walkAsAScreenReader(QAccessibleInterface* iface, int depth = 0)
{
    if (!iface || depth > 60)
        return;
    (void)iface->text(QAccessible::Name);
    (void)iface->state();
    if (QAccessibleTableInterface* table = iface->tableInterface()) {
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                (void)table->cellAt(row, column);
        (void)table->selectedCells();
    }
    for (int i = 0; i < iface->childCount(); ++i)
        walkAsAScreenReader(iface->child(i), depth + 1);
}

}  // namespace

// With a screen reader on, walking every window — as it opens, and with text in every field — asks no
// view for a child it does not have, and the events the program sends name children that exist.
TEST(EveryWindow, AScreenReaderFindsEveryChildAViewCounts)
{
    AccessibleEventSpy spy;  // accessibility on, every event's object looked up as the bridge does
    WarningRecorder warnings;
    for (const auto& [name, make] : everyWindow()) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<WindowUnderTest> window = make();
        walkAsAScreenReader(QAccessible::queryAccessibleInterface(window->widget()));
        for (QLineEdit* field : reachable<QLineEdit>(window->widget()))
            if (!field->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
                field->setText(QStringLiteral("12"));
        for (TextInputPanel* panel : window->widget()->findChildren<TextInputPanel*>())
            if (panel->isVisible())
                panel->setText(QStringLiteral("Hello World 12\nhello again"));
        testing_support::drainEvents(50);
        walkAsAScreenReader(QAccessible::queryAccessibleInterface(window->widget()));
        EXPECT_EQ(WarningRecorder::seen().filter(QStringLiteral("Accessible")), QStringList()) << name.toStdString();
        WarningRecorder::seen().clear();
    }
}
