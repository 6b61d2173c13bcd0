/*
 * Runs the Trim Whitespace screen on LineToolScreen, with a job that trims the text's lines.
 */
#include "tools/text/screens/TrimWhitespaceView.h"

#include "tools/text/engine/TrimWhitespace.h"

TrimWhitespaceView::TrimWhitespaceView(const ToolContext& context, QWidget* parent)
    : LineToolScreen(context, QStringLiteral("Paste text to trim…"), parent)
{
    recompute();
}

LineToolScreen::Job TrimWhitespaceView::job() const
{
    // The job captures nothing, so its result depends only on the text it is given.
    return [](const QString& text) {
        TrimWhitespace::Result result = TrimWhitespace::trimLines(text);
        QString header = TrimWhitespace::header(text, result);
        return Result{std::move(result.text), std::move(header)};
    };
}
