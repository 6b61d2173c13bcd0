#include "tools/text/screens/LineNumbersView.h"

#include "tools/text/engine/LineNumbers.h"

LineNumbersView::LineNumbersView(const ToolContext& context, QWidget* parent)
    : LineToolScreen(context, QStringLiteral("Paste text to number…"), parent)
{
    recompute();
}

LineToolScreen::Job LineNumbersView::job() const
{
    return [](const QString& text) { return Result{LineNumbers::numberedText(text), LineNumbers::header(text)}; };
}
