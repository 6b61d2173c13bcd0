/*
 * Wraps RemoveDuplicates in a line-tool screen: each run returns the deduplicated text with a
 * header built from the count of removed lines.
 */
#include "tools/text/screens/RemoveDuplicateLinesView.h"

#include "tools/text/engine/RemoveDuplicates.h"

RemoveDuplicateLinesView::RemoveDuplicateLinesView(const ToolContext& context, QWidget* parent)
    : LineToolScreen(context, QStringLiteral("Paste text with duplicate lines…"), parent)
{
    recompute();
}

LineToolScreen::Job RemoveDuplicateLinesView::job() const
{
    return [](const QString& text) {
        RemoveDuplicates::Result result = RemoveDuplicates::removeDuplicates(text);
        return Result{std::move(result.output), RemoveDuplicates::header(result.removed)};
    };
}
