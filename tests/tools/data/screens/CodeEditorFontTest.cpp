#include "support/ScreenTesting.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextView.h"
#include "tools/data/screens/CSSToolsView.h"
#include "tools/data/screens/JSMinifierView.h"

#include <gtest/gtest.h>

#include <QFontInfo>

namespace {

// Code is typed and read in columns: each code editor draws in the monospaced font. (The HTML
// Preview's editor is checked with the web engine, in its own test.)
TEST(CodeEditors, TypeInTheMonospacedFont)
{
    struct Case {
        const char* tool;
        std::function<TextView*()> open;
        int pixelSize;
    };
    std::unique_ptr<QWidget> screen;
    const Case cases[] = {
        {"JS Minifier",
         [&] {
             auto view = showScreen<JSMinifierView>(QStringLiteral("JS Minifier"));
             TextView* editor = view->inputPanel()->editor();
             screen = std::move(view);
             return editor;
         },
         12},
        {"CSS Tools",
         [&] {
             auto view = showScreen<CSSToolsView>(QStringLiteral("CSS Tools"));
             TextView* editor = view->inputPanel()->editor();
             screen = std::move(view);
             return editor;
         },
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        const TextView* editor = c.open();
        const QFontInfo font(editor->font());
        EXPECT_TRUE(font.fixedPitch()) << font.family().toStdString();
        EXPECT_EQ(font.pixelSize(), c.pixelSize);
    }
}

}  // namespace
