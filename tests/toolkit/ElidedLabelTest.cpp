/*
 * Checks ElidedLabel, which keeps the full text it was given and shows only its first line, cut
 * with an ellipsis to the label's width, measuring again when the width or font changes. A table
 * of cases covers fitting, exact, narrow and zero widths, line breaks and empty text; the steps
 * after it check resizing, a larger font, and text set before the label is laid out.
 */
#include "toolkit/ElidedLabel.h"

#include "support/ScreenTesting.h"

#include <QFontMetrics>
#include <QVBoxLayout>

TEST(ElidedLabel, ShowsWhatFitsOfTheFirstLineAndFollowsItsWidth)
{
    QWidget window;
    auto* label = new ElidedLabel(&window);
    const QFontMetrics metrics(label->font());
    const QString sentence = QStringLiteral("The server cannot or will not process the request");
    const int whole = metrics.horizontalAdvance(sentence);
    struct Case {
        const char* what;
        QString text;
        int width;
        // Empty means two things: for a cut case, check the ellipsis and width; for zero width or
        // empty text it is the exact answer, told apart by the condition in the loop.
        QString expected;  // empty: cut with an ellipsis, no wider than the label
    };
    const Case cases[] = {
        {"fits", sentence, whole + 10, sentence},
        {"exactly fits", sentence, whole, sentence},
        {"too narrow", sentence, whole / 2, {}},
        {"no room at all", sentence, 0, QString()},
        {"second line", QStringLiteral("first\nsecond"), 400, QStringLiteral("first") + QChar(0x2026)},
        {"carriage return", QStringLiteral("first\r\nsecond"), 400, QStringLiteral("first") + QChar(0x2026)},
        {"empty", QString(), 400, QString()},
    };
    window.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        label->setGeometry(0, 0, c.width, 20);
        label->setFullText(c.text);
        EXPECT_EQ(label->fullText(), c.text);
        // Cut cases are checked by shape rather than exact text, since where the cut falls depends
        // on the font.
        if (c.width > 0 && c.expected.isEmpty() && !c.text.isEmpty()) {
            EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
            EXPECT_LE(metrics.horizontalAdvance(label->text()), c.width);
        } else {
            EXPECT_EQ(label->text(), c.expected);
        }
    }

    // Narrowing and widening again cut and restore the same text.
    label->setFullText(sentence);
    label->resize(whole / 3, 20);
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
    label->resize(whole + 4, 20);
    EXPECT_EQ(label->text(), sentence);

    // A larger font measures again.
    QFont larger = label->font();
    // A font is sized in points or in pixels, and pointSizeF is -1 for one set in pixels, so
    // whichever size is set gets doubled.
    if (larger.pointSizeF() > 0)
        larger.setPointSizeF(larger.pointSizeF() * 2);
    else
        larger.setPixelSize(larger.pixelSize() * 2);
    label->setFont(larger);
    // The width stays whole + 4, so at twice the size the sentence no longer fits.
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
}

TEST(ElidedLabel, TextGivenBeforeItShowsIsCutOnceLaidOut)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* label = new ElidedLabel(&window);
    column->addWidget(label);
    const QString sentence = QString(QStringLiteral("A long description of a status. ")).repeated(10);
    // Set while the label has no real width yet; showing the window lays it out, and the text is
    // cut then.
    label->setFullText(sentence);
    window.resize(200, 60);
    window.show();
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
    // One line high, as a plain label with the same text would be.
    QLabel plain(QStringLiteral("A long description"));
    // One line high although the full text is long, the same height as a plain QLabel with one
    // line.
    EXPECT_EQ(label->sizeHint().height(), plain.sizeHint().height());
    EXPECT_EQ(label->minimumSizeHint().height(), plain.sizeHint().height());
}
