#include "tools/text/screens/LineNumbersView.h"

#include "theme/Style.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/TextView.h"
#include "tools/text/engine/LineNumbers.h"

LineNumbersView::LineNumbersView(const ToolContext& context, QWidget* parent)
    : LineToolScreen(context, QStringLiteral("Paste text to number…"), parent)
{
    // The program font's figures and spaces differ in width, so its numbers would not line up: the
    // number column (the padding, the number and the two spaces after it) is drawn in the monospaced
    // font, where every one of them is as wide as the others.
    TextView* output = outputPanel()->outputView();
    QTextCharFormat column;
    column.setFont(Style::monospaceFont(output->font().pixelSize()), QTextCharFormat::FontPropertiesAll);
    output->setLineFormats([column](QStringView line) -> QList<QTextLayout::FormatRange> {
        qsizetype at = 0;
        while (at < line.size() && line[at] == u' ')
            ++at;
        const qsizetype digits = at;
        while (at < line.size() && line[at].isDigit() && line[at].unicode() < 0x80)
            ++at;
        if (at == digits || !line.sliced(at).startsWith(u"  "))
            return {};
        return {{0, int(at + 2), column}};
    });
    recompute();
}

LineToolScreen::Job LineNumbersView::job() const
{
    return [](const QString& text) { return Result{LineNumbers::numberedText(text), LineNumbers::header(text)}; };
}
