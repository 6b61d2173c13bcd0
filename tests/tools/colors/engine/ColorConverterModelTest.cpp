#include "tools/colors/engine/ColorConverterModel.h"

#include "common/Numbers.h"

#include "ColorTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Field = ColorConverterModel::FieldID;

// The seven texts in field order: hex, R, G, B, H, S, L.
QStringList texts(const ColorConverterModel& model)
{
    QStringList out;
    for (Field field : {Field::hex, Field::r, Field::g, Field::b, Field::h, Field::s, Field::l})
        out << model.text(field);
    return out;
}

// Types into a field one character at a time.
void type(ColorConverterModel& model, Field field, const QString& text)
{
    for (qsizetype i = 1; i <= text.size(); ++i)
        model.setText(field, text.left(i));
}

// A model showing #3498DB, as if the screen had opened on it.
void showDefault(ColorConverterModel& model)
{
    ScriptedRandom random({52, 152, 219});
    ASSERT_TRUE(model.setRandomColor(random));
}

}  // namespace

TEST(ColorConverterModel, RandomStartFillsEveryField)
{
    ColorConverterModel model;
    EXPECT_EQ(texts(model), QStringList(7, QString()));
    QSignalSpy changes(&model, &ColorConverterModel::textChanged);
    showDefault(model);
    EXPECT_EQ(texts(model), (QStringList{"#3498DB", "52", "152", "219", "204", "70", "53"}));
    EXPECT_EQ(changes.count(), 7);
    EXPECT_FALSE(model.isUpdating());

    ScriptedRandom failing({});
    EXPECT_FALSE(model.setRandomColor(failing));
    EXPECT_EQ(model.text(Field::hex), "#3498DB");

    // A fill over a colour converts nothing on the way either: seven writes, no more.
    changes.clear();
    ScriptedRandom next({1, 2, 3});
    ASSERT_TRUE(model.setRandomColor(next));
    EXPECT_EQ(texts(model), (QStringList{"#010203", "1", "2", "3", "210", "50", "1"}));
    EXPECT_EQ(changes.count(), 7);
}

TEST(ColorConverterModel, HexTypingConvertsOnEveryReadableStep)
{
    ColorConverterModel model;
    showDefault(model);
    model.setText(Field::hex, QString());
    QStringList seen;
    for (const char* step : {"#", "#3", "#34", "#349", "#3498", "#3498D", "#3498DB"}) {
        model.setText(Field::hex, QString::fromLatin1(step));
        seen << texts(model).mid(1).join(' ');
    }
    EXPECT_EQ(seen, (QStringList{
                        "52 152 219 204 70 53", "52 152 219 204 70 53", "52 152 219 204 70 53",
                        "51 68 153 230 50 40", "51 68 153 230 50 40", "51 68 153 230 50 40",
                        "52 152 219 204 70 53",
                    }));
    // The typed text itself is never rewritten.
    model.setText(Field::hex, QStringLiteral("#fff"));
    EXPECT_EQ(texts(model), (QStringList{"#fff", "255", "255", "255", "0", "0", "100"}));
}

TEST(ColorConverterModel, RgbFieldsAcceptOnlyWholeChannels)
{
    struct Case {
        QString r;
        bool converts;
    } cases[] = {
        {"256", false}, {"-1", false}, {"1.5", false}, {"12 ", false}, {"", false}, {" 12", false},
        {"99999999999999999999", false}, {"-0", true}, {"+0", true}, {"007", true}, {"+12", true},
    };
    for (const Case& c : cases) {
        ColorConverterModel model;
        showDefault(model);
        model.setText(Field::r, c.r);
        const QStringList after = texts(model);
        EXPECT_EQ(after[1], c.r);  // the field keeps what was typed
        if (c.converts) {
            const int r = int(*numbers::readWholeNumber(c.r));
            const Rgb rgb{r, 152, 219};
            EXPECT_EQ(after[0], formatHexColor(rgb)) << c.r.toStdString();
            EXPECT_EQ(after.mid(4), (QStringList{QString::number(rgbToHsl(rgb).h), QString::number(rgbToHsl(rgb).s),
                                                 QString::number(rgbToHsl(rgb).l)}));
        } else {
            EXPECT_EQ(after[0], "#3498DB") << c.r.toStdString();
            EXPECT_EQ(after.mid(4), (QStringList{"204", "70", "53"})) << c.r.toStdString();
        }
    }
}

TEST(ColorConverterModel, EmptiedChannelBlocksConversionUntilValidAgain)
{
    ColorConverterModel model;
    showDefault(model);
    model.setText(Field::g, QString());
    type(model, Field::r, QStringLiteral("0"));
    EXPECT_EQ(model.text(Field::hex), "#3498DB");
    type(model, Field::g, QStringLiteral("0"));
    EXPECT_EQ(model.text(Field::hex), "#0000DB");
    EXPECT_EQ(model.rgbCopyText(), "rgb(0, 0, 219)");
}

TEST(ColorConverterModel, HslFieldsConvertWithoutRewritingThemselves)
{
    ColorConverterModel model;
    showDefault(model);
    // Retyping L: converts for 5, then for 53, leaving the rounded trip's channels.
    model.setText(Field::l, QStringLiteral("5"));
    EXPECT_EQ(model.text(Field::hex), "#040F16");
    model.setText(Field::l, QStringLiteral("53"));
    EXPECT_EQ(texts(model), (QStringList{"#3398DB", "51", "152", "219", "204", "70", "53"}));

    struct Case {
        const char* h;
        const char* s;
        const char* l;
        const char* hex;  // nullptr: nothing converts
    } cases[] = {
        {"360", "100", "50", "#FF0000"}, {"361", "100", "50", nullptr}, {"0", "101", "50", nullptr},
        {"0", "100", "101", nullptr},    {"123", "0", "50", "#808080"}, {"-0", "+0", "0", "#000000"},
    };
    for (const Case& c : cases) {
        ColorConverterModel each;
        showDefault(each);
        // H goes last: what S and L convert to on the way is the colour an H that reads not leaves.
        each.setText(Field::s, QString::fromLatin1(c.s));
        each.setText(Field::l, QString::fromLatin1(c.l));
        const QString before = each.text(Field::hex);
        each.setText(Field::h, QString::fromLatin1(c.h));
        EXPECT_EQ(each.text(Field::hex), c.hex ? QString::fromLatin1(c.hex) : before)
            << c.h << ' ' << c.s << ' ' << c.l;
        EXPECT_EQ(each.text(Field::h), QString::fromLatin1(c.h));
    }
}

TEST(ColorConverterModel, OneKeystrokeMakesOneConversion)
{
    ColorConverterModel model;
    showDefault(model);
    QList<Field> changed;
    QObject::connect(&model, &ColorConverterModel::textChanged, [&](Field field, const QString&) { changed << field; });
    type(model, Field::b, QStringLiteral("0"));
    // B itself, then hex, then H, S and L once each; none of them converts again.
    EXPECT_EQ(changed, (QList<Field>{Field::b, Field::hex, Field::h, Field::s, Field::l}));
    EXPECT_EQ(texts(model), (QStringList{"#349800", "52", "152", "0", "99", "100", "30"}));
}

TEST(ColorConverterModel, CopyTextsAndPreviewUseTheFieldsAsTheyStand)
{
    ColorConverterModel model;
    showDefault(model);
    // G emptied first: none of the three converts.
    model.setText(Field::g, QString());
    model.setText(Field::r, QStringLiteral("12"));
    model.setText(Field::b, QStringLiteral("x"));
    EXPECT_EQ(model.rgbCopyText(), "rgb(12, , x)");
    EXPECT_EQ(model.hslCopyText(), "hsl(204, 70%, 53%)");
    EXPECT_EQ(model.previewColor(), (Rgb{52, 152, 219}));
    model.setText(Field::hex, QStringLiteral("nope"));
    EXPECT_EQ(model.previewColor(), std::nullopt);
}
