#include "support/ScreenTesting.h"
#include "support/TestSupport.h"
#include "toolkit/TextView.h"
#include "tools/text/screens/LineNumbersView.h"

#include <gtest/gtest.h>

namespace {

// The numbers stand right-aligned in one column and every line's text starts at the same place,
// whatever the digits: the program font's figures and spaces are not all of one width.
TEST(LineNumbersView, TheNumberColumnLinesUp)
{
    auto view = showScreen<LineNumbersView>(QStringLiteral("Line Numbers"));
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines << (i % 3 ? QStringLiteral("line") : QStringLiteral("7 apples"));
    paste(view->inputPanel(), lines.join(u'\n'));
    ASSERT_TRUE(testing_support::waitUntil([&] { return view->outputPanel()->output().count(u'\n') == 11; }, 60'000));
    const QString output = view->outputPanel()->output();
    TextView* shown = view->outputPanel()->outputView();

    QList<qreal> numberEnds;
    QList<qreal> textStarts;
    qsizetype start = 0;
    for (const QString& line : output.split(u'\n')) {
        SCOPED_TRACE(line.toStdString());
        ASSERT_TRUE(line.startsWith(u' ') || line.startsWith(u'1'));
        // Two characters of number, two spaces, the line.
        shown->ensureVisible(start);
        numberEnds << shown->characterRect(start + 1).right();
        textStarts << shown->characterRect(start + 4).left();
        EXPECT_NEAR(shown->characterRect(start).width(), shown->characterRect(start + 1).width(), 0.01);
        start += line.size() + 1;
    }
    for (qsizetype i = 1; i < numberEnds.size(); ++i) {
        EXPECT_NEAR(numberEnds[i], numberEnds[0], 0.01) << "line " << i + 1;
        EXPECT_NEAR(textStarts[i], textStarts[0], 0.01) << "line " << i + 1;
    }
}

}  // namespace
