// What a screen reader gets from each text tool: every result the user reads is in some accessible
// name or description, and it follows the input.
#include "support/ScreenTesting.h"
#include "tools/text/engine/CommaColumn.h"
#include "tools/text/engine/EmojiStore.h"
#include "tools/text/engine/LineNumbers.h"
#include "tools/text/engine/LoremIpsum.h"
#include "tools/text/engine/PasswordStrength.h"
#include "tools/text/engine/RemoveDuplicates.h"
#include "tools/text/engine/SortLines.h"
#include "tools/text/engine/TrimWhitespace.h"
#include "tools/text/screens/CaseConverterView.h"
#include "tools/text/screens/CommaColumnView.h"
#include "tools/text/screens/EmojiGrid.h"
#include "tools/text/screens/EmojiSearchView.h"
#include "tools/text/screens/FindReplaceView.h"
#include "tools/text/screens/LoremIpsumView.h"
#include "tools/text/screens/PasswordGeneratorView.h"
#include "tools/text/screens/PasswordStrengthView.h"
#include "tools/text/screens/SlugifyView.h"
#include "tools/text/screens/TextRoutes.h"
#include "tools/text/screens/WordCounterView.h"
#include "toolkit/LineToolScreen.h"
#include "toolkit/ValueLabel.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <functional>

namespace {

// Every name and description of the visible accessibility tree below `root`, as a reader walks it.
QStringList spokenTexts(QWidget* root)
{
    // Walks depth first, taking a node's name, then its description, then its children. An
    // invisible node is skipped along with its whole subtree, and empty texts are left out.
    QStringList texts;
    // Held in a std::function so the lambda can call itself for each child.
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node || node->state().invisible)
            return;
        for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
            const QString text = node->text(kind);
            if (!text.isEmpty())
                texts << text;
        }
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(root));
    return texts;
}

// What the user types first into a screen's editor or field.
QWidget* inputOf(QWidget* screen)
{
    // LineToolScreen is tried first, so every line tool matches here. Any screen not matched gives
    // nullptr, so its case must act through its own widgets instead of typing.
    if (auto* line = qobject_cast<LineToolScreen*>(screen))
        return line->inputPanel()->editor();
    if (auto* view = qobject_cast<WordCounterView*>(screen))
        return view->editor()->editor();
    if (auto* view = qobject_cast<CaseConverterView*>(screen))
        return view->editor()->editor();
    if (auto* view = qobject_cast<FindReplaceView*>(screen))
        return view->editor()->editor();
    if (auto* view = qobject_cast<SlugifyView*>(screen))
        return view->editor()->editor();
    if (auto* view = qobject_cast<PasswordStrengthView*>(screen))
        return view->passwordField();
    if (auto* view = qobject_cast<EmojiSearchView*>(screen))
        return view->searchField();
    return nullptr;
}

// One thing the user does, and what the screen reader must then be able to read.
struct Step {
    std::function<void(QWidget* screen)> act;
    std::function<QStringList(QWidget* screen)> spoken;
};

Step typing(const QString& text, std::function<QStringList(QWidget*)> spoken)
{
    // The text goes to whatever inputOf finds, and the expectations are worked out only after the
    // step has run.
    return {[text](QWidget* screen) { type(inputOf(screen), text); }, std::move(spoken)};
}

Step typing(const QString& text, const QStringList& spoken)
{
    // Wraps a fixed list so it fits the callback form.
    return typing(text, [spoken](QWidget*) { return spoken; });
}

// A line tool's header, as the engine words it for the whole text typed so far.
Step typingForHeader(const QString& text, std::function<QString(const QString& all)> header)
{
    // The header is worked out from the screen's whole text after the step, since each step types
    // onto what earlier steps left; the cast assumes a LineToolScreen.
    return typing(text, [header](QWidget* screen) {
        return QStringList{header(static_cast<LineToolScreen*>(screen)->text())};
    });
}

struct Case {
    QString tool;
    std::vector<Step> steps;
};

// Steps run in order on one screen, so typed text accumulates. Word Counter's " four" makes 4
// words and 3+3+5+4 = 15 characters without spaces. Slugify's "!!" leaves the slug at hello-world,
// 11 chars. In Find & Replace, finding "a" in "a b a" with an empty replacement counts 2, and the
// next "x" makes the find text "ax", which has no matches. Emoji Search's "zzqq" turns "cat" into
// "catzzqq", and Password Strength's "12345" makes "abc12345", 8 characters.
std::vector<Case> cases()
{
    using namespace Qt::StringLiterals;
    return {
        {u"Word Counter"_s,
         {typing(u"one two three"_s, {u"Words: 3"_s, u"Characters: 13"_s, u"Sentences: 1"_s, u"Reading Time: < 1 min"_s}),
          typing(u" four"_s, {u"Words: 4"_s, u"Characters (no spaces): 15"_s})}},
        {u"Case Converter"_s,
         {typing(u"hello world"_s, {u"UPPERCASE: HELLO WORLD"_s, u"snake_case: hello_world"_s, u"camelCase: helloWorld"_s}),
          typing(u" again"_s, {u"Title Case: Hello World Again"_s, u"kebab-case: hello-world-again"_s})}},
        {u"Remove Duplicates"_s,
         {typingForHeader(u"a\na\nb"_s, [](const QString& all) {
             return RemoveDuplicates::header(RemoveDuplicates::removeDuplicates(all).removed);
         })}},
        {u"Sort Lines"_s, {typingForHeader(u"b\na\nc"_s, [](const QString& all) { return SortLines::header(all); })}},
        {u"Trim Whitespace"_s,
         {typingForHeader(u"  a  \nb "_s, [](const QString& all) {
             return TrimWhitespace::header(all, TrimWhitespace::trimLines(all));
         })}},
        {u"Line Numbers"_s,
         {typingForHeader(u"a\nb"_s, [](const QString& all) { return LineNumbers::header(all); }),
          typingForHeader(u"\nc"_s, [](const QString& all) { return LineNumbers::header(all); })}},
        {u"Comma ↔ Column"_s,
         {typingForHeader(u"a,b,c"_s, [](const QString& all) {
             return CommaColumn::header(all, CommaColumn::Direction::commaToColumn, 3);
         })}},
        {u"Find & Replace"_s,
         {typing(u"a b a"_s, QStringList{}),
          {[](QWidget* screen) { type(static_cast<FindReplaceView*>(screen)->findField(), u"a"_s); },
           [](QWidget*) { return QStringList{u"2 replacements"_s}; }},
          {[](QWidget* screen) { type(static_cast<FindReplaceView*>(screen)->findField(), u"x"_s); },
           [](QWidget*) { return QStringList{u"No matches"_s}; }}}},
        {u"Slugify"_s,
         {typing(u"Hello World"_s, {u"hello-world"_s, u"Slug length: 11 chars"_s}),
          typing(u"!!"_s, {u"hello-world"_s, u"Slug length: 11 chars"_s}),
          typing(u" again"_s, {u"hello-world-again"_s, u"Slug length: 17 chars"_s})}},
        {u"Lorem Ipsum"_s,
         {{[](QWidget*) {},
           [](QWidget* screen) {
               // The first step does nothing, because the screen generated when presented; the
               // expected names come from its current count and text.
               auto* view = static_cast<LoremIpsumView*>(screen);
               return QStringList{u"Count: "_s + QString::number(view->count()),
                                  LoremIpsum::header(view->output(), view->mode())};
           }},
          {[](QWidget* screen) {
               auto* view = static_cast<LoremIpsumView*>(screen);
               // Plus, then Generate, so the shown header follows the new count.
               view->plusButton()->click();
               view->generateButton()->click();
           },
           [](QWidget* screen) {
               auto* view = static_cast<LoremIpsumView*>(screen);
               return QStringList{u"Count: "_s + QString::number(view->count()),
                                  LoremIpsum::header(view->output(), view->mode())};
           }}}},
        {u"Emoji Search"_s,
         {{[](QWidget* screen) {
               auto* view = static_cast<EmojiSearchView*>(screen);
               // Searching needs the emoji store loaded, so the step waits for it before typing.
               ASSERT_TRUE(testing_support::waitUntil([&] { return view->store()->isLoaded(); }));
               type(view->searchField(), u"cat"_s);
           },
           [](QWidget* screen) {
               // The count over the results, as shown in the grid's first row.
               const EmojiGridModel* model = static_cast<EmojiSearchView*>(screen)->grid()->gridModel();
               // The grid's first row title carries the count over the results, and the query
               // itself must be readable too.
               return QStringList{model->row(0).title, u"cat"_s};
           }},
          typing(u"zzqq"_s, {u"No emoji found for \"catzzqq\""_s})}},
        {u"Password Generator"_s,
         {{[](QWidget*) {},
           [](QWidget* screen) {
               // The default length is 20, and the strength label is recomputed from the shown
               // password by passwordStrength.
               auto* view = static_cast<PasswordGeneratorView*>(screen);
               return QStringList{view->password(), u"Length: 20 characters"_s,
                                  u"Strength: "_s + passwordStrength(view->password()).label};
           }},
          {[](QWidget* screen) { static_cast<PasswordGeneratorView*>(screen)->lengthSlider()->setValue(24); },
           [](QWidget* screen) {
               return QStringList{static_cast<PasswordGeneratorView*>(screen)->password(), u"Length: 24 characters"_s};
           }}}},
        {u"Password Strength"_s,
         {typing(u"abc"_s, {u"Estimated crack time: "_s + crackTimeText(u"abc"), u"Length: 3 characters"_s,
                            u"Strength: "_s + passwordStrength(u"abc").label, u"At least 8 characters: not met"_s,
                            u"Contains lowercase letters: met"_s, u"Contains numbers: not met"_s}),
          typing(u"12345"_s, {u"Length: 8 characters"_s, u"At least 8 characters: met"_s, u"Contains numbers: met"_s})}},
    };
}

TEST(ScreenReader, EveryTextToolReadsOutItsResultsAsTheyChange)
{
    MemoryClipboard clipboard;
    const std::vector<Case> table = cases();
    // Every routed text tool has a row: a new tool cannot go without one.
    QStringList routed;
    for (const ToolRoute& route : textRoutes())
        routed << route.name;
    QStringList covered;
    for (const Case& c : table)
        covered << c.tool;
    // Comparing the sorted lists fails both when a route lacks a case and when a case names no
    // route.
    routed.sort();
    covered.sort();
    EXPECT_EQ(covered, routed);

    for (const ToolRoute& route : textRoutes()) {
        const auto row = std::find_if(table.begin(), table.end(), [&](const Case& c) { return c.tool == route.name; });
        // A route without a row has already failed the comparison above, so it is skipped here.
        if (row == table.end())
            continue;
        // The unique_ptr owns the screen that make returns.
        std::unique_ptr<QWidget> screen(route.make(toolContext(route.name)));
        present(*screen);
        for (std::size_t i = 0; i < row->steps.size(); ++i) {
            row->steps[i].act(screen.get());
            // Lets queued updates run so that accessible names reflect the step before they are
            // read.
            testing_support::drainEvents();
            const QStringList spoken = spokenTexts(screen.get());
            // The expected texts are computed after the step, from the screen's current state.
            for (const QString& expected : row->steps[i].spoken(screen.get()))
                EXPECT_TRUE(spoken.contains(expected))
                    << route.name.toStdString() << ", step " << i << ": no name or description reads \""
                    << expected.toStdString() << "\"; heard: " << spoken.join(u" | ").toStdString();
        }
    }
}

TEST(ScreenReader, AValueNameStaysShortForAHugeValue)
{
    QWidget widget;
    // A 6001-character value with an emoji in it must still give a short name.
    setAccessibleValue(&widget, QStringLiteral("UPPERCASE"), QString(1000, u'a') + QStringLiteral("😀") + QString(5000, u'b'));
    const QString name = widget.accessibleName();
    EXPECT_TRUE(name.startsWith(QStringLiteral("UPPERCASE: aaa")));
    // Cut to well under 1100 characters, the name ends in character 0x2026.
    EXPECT_LT(name.size(), 1100);
    EXPECT_TRUE(name.endsWith(QChar(0x2026)));
    // A cut never leaves half a surrogate pair behind.
    setAccessibleValue(&widget, QStringLiteral("x"), QString(999, u'a') + QStringLiteral("😀") + QString(10, u'b'));
    // Here the cut would fall inside the emoji's surrogate pair, so the whole emoji goes and the
    // 999 letters are followed directly by character 0x2026.
    EXPECT_TRUE(widget.accessibleName().endsWith(QString(999, u'a') + QChar(0x2026)));

    setAccessibleValue(&widget, QStringLiteral("Words"), QString());
    // An empty value gives the bare label with no separator.
    EXPECT_EQ(widget.accessibleName(), QStringLiteral("Words"));
}

}  // namespace
