#include "tools/colors/engine/BaseColorEditor.h"
#include "tools/colors/engine/ContrastChecker.h"

#include "ColorTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Types a text one character at a time, as textEdited delivers it.
void typeInto(BaseColorEditor& editor, const QString& text)
{
    for (qsizetype i = 1; i <= text.size(); ++i)
        editor.editHex(text.left(i));
}

}  // namespace

TEST(BaseColorEditor, StartsInAgreementOnTheDefaultColour)
{
    BaseColorEditor editor;
    EXPECT_EQ(editor.hex(), "#3498DB");
    EXPECT_EQ(editor.wellColor(), colorFromRGB({52, 152, 219}));
}

TEST(BaseColorEditor, TypingMovesTheWellButLeavesTheTextUntilEditingEnds)
{
    struct Case {
        QString typed;
        Rgb well;            // where the well ends up
        QString afterTyping;
        QString afterFinish;
    } cases[] = {
        {"abc", {170, 187, 204}, "abc", "#AABBCC"},
        {"f00", {255, 0, 0}, "f00", "#FF0000"},
        // A six-digit code can be typed: its first three digits move the well, the rest follow.
        {"#3498DB", {52, 152, 219}, "#3498DB", "#3498DB"},
        {"3498db", {52, 152, 219}, "3498db", "#3498DB"},
        {" #fff ", {255, 255, 255}, " #fff ", "#FFFFFF"},
        // Typed on past a colour: the well keeps the last colour read and the text stays the user's.
        {"#3498DB0", {52, 152, 219}, "#3498DB0", "#3498DB0"},
        {"#12", {0, 0, 0}, "#12", "#12"},
    };
    for (const Case& c : cases) {
        BaseColorEditor editor(QStringLiteral("#000000"), colorFromRGB({0, 0, 0}), BaseColorEditor::WellReading::rounded);
        QSignalSpy hexChanges(&editor, &BaseColorEditor::hexChanged);
        typeInto(editor, c.typed);
        EXPECT_EQ(editor.hex(), c.afterTyping) << c.typed.toStdString();
        EXPECT_EQ(rgbFromColor(editor.wellColor()), c.well) << c.typed.toStdString();
        // Only the keystrokes changed the text while typing.
        EXPECT_EQ(hexChanges.count(), c.typed.size()) << c.typed.toStdString();
        editor.finishHexEditing();
        EXPECT_EQ(editor.hex(), c.afterFinish) << c.typed.toStdString();
    }
}

TEST(BaseColorEditor, WellFollowsEachKeystrokeThatReads)
{
    BaseColorEditor editor;
    QList<Rgb> wells;
    QObject::connect(&editor, &BaseColorEditor::wellColorChanged,
                     [&](ColorF color) { wells.append(*rgbFromColor(color)); });
    typeInto(editor, QStringLiteral("#349"));
    editor.editHex(QStringLiteral("#3498"));
    editor.editHex(QStringLiteral("#3498D"));
    editor.editHex(QStringLiteral("#3498DB"));
    EXPECT_EQ(wells, (QList<Rgb>{{51, 68, 153}, {52, 152, 219}}));
}

TEST(BaseColorEditor, TextAlreadyShowingTheWellColourStaysAsTyped)
{
    BaseColorEditor editor(QStringLiteral("#AABBCC"), colorFromRGB({170, 187, 204}), BaseColorEditor::WellReading::rounded);
    QSignalSpy wellChanges(&editor, &BaseColorEditor::wellColorChanged);
    editor.editHex(QStringLiteral("abc"));
    editor.finishHexEditing();
    EXPECT_EQ(editor.hex(), "abc");
    EXPECT_EQ(wellChanges.count(), 0);
}

TEST(BaseColorEditor, ColourFromElsewhereRewritesAtOnce)
{
    BaseColorEditor editor;
    editor.editHex(QStringLiteral("ab"));
    // The well: its canonical text replaces whatever the field holds.
    editor.setWellColor({0.5, 0.2, 1.0});
    EXPECT_EQ(editor.hex(), "#8033FF");
    // The well is then set to that text's own colour, and the exchange ends there.
    EXPECT_EQ(editor.wellColor(), colorFromRGB({128, 51, 255}));

    // A text set from elsewhere takes the full exchange: f00 becomes #FF0000.
    editor.setHex(QStringLiteral("f00"));
    EXPECT_EQ(editor.hex(), "#FF0000");
    EXPECT_EQ(editor.wellColor(), colorFromRGB({255, 0, 0}));

    // A well colour that rounds to the text already shown leaves the text, and so the well, alone.
    editor.setWellColor({0.999, 0.001, 0.0});
    EXPECT_EQ(editor.hex(), "#FF0000");
    EXPECT_EQ(editor.wellColor(), (ColorF{0.999, 0.001, 0.0}));

    // A well colour with no channels changes no text.
    editor.setWellColor({std::nan(""), 0, 0});
    EXPECT_EQ(editor.hex(), "#FF0000");
}

TEST(BaseColorEditor, PendingRewriteIsDroppedWhenTheWellSpeaksFirst)
{
    BaseColorEditor editor;
    editor.editHex(QStringLiteral("abc"));
    editor.setWellColor(colorFromRGB({1, 2, 3}));
    EXPECT_EQ(editor.hex(), "#010203");
    editor.finishHexEditing();
    EXPECT_EQ(editor.hex(), "#010203");
}

TEST(BaseColorEditor, RandomStartSetsTextThenWellInAgreement)
{
    BaseColorEditor editor;
    editor.editHex(QStringLiteral("ab"));
    QStringList order;
    QObject::connect(&editor, &BaseColorEditor::hexChanged, [&](const QString& hex) { order << hex; });
    QObject::connect(&editor, &BaseColorEditor::wellColorChanged,
                     [&](ColorF color) { order << "well " + formatHexColor(*rgbFromColor(color)); });
    ScriptedRandom random({10, 0, 255});
    ASSERT_TRUE(editor.randomize(random));
    EXPECT_EQ(order, (QStringList{"#0A00FF", "well #0A00FF"}));
    EXPECT_EQ(editor.hex(), "#0A00FF");

    // A failed draw changes nothing.
    order.clear();
    EXPECT_FALSE(editor.randomize(random));
    EXPECT_TRUE(order.isEmpty());
}

TEST(BaseColorEditor, ContrastPairsCutWellChannelsTowardZero)
{
    QObject owner;
    BaseColorEditor* foreground = makeForegroundEditor(&owner);
    BaseColorEditor* background = makeBackgroundEditor(&owner);
    EXPECT_EQ(foreground->hex(), "#000000");
    EXPECT_EQ(background->hex(), "#FFFFFF");
    EXPECT_EQ(background->wellColor(), (ColorF{1, 1, 1}));

    foreground->setWellColor({0.5, 0, 0});
    EXPECT_EQ(foreground->hex(), "#7F0000");
    // The text's own colour then settles the well; n / 255 cut back gives n.
    EXPECT_EQ(foreground->wellColor(), colorFromRGB({127, 0, 0}));

    foreground->editHex(QStringLiteral("abc"));
    EXPECT_EQ(foreground->hex(), "abc");
    EXPECT_EQ(rgbFromColorTruncated(foreground->wellColor()), (Rgb{170, 187, 204}));
    foreground->finishHexEditing();
    EXPECT_EQ(foreground->hex(), "#AABBCC");
    typeInto(*foreground, QStringLiteral(" #fff "));
    foreground->finishHexEditing();
    EXPECT_EQ(foreground->hex(), "#FFFFFF");

    background->editHex(QStringLiteral(" #fff "));
    background->finishHexEditing();
    // Its well already held white, so the typed text stays.
    EXPECT_EQ(background->hex(), " #fff ");
}
