#include "tools/data/engine/MarkdownBlocks.h"
#include "tools/data/engine/MarkdownInline.h"

#include <cstddef>
#include <cstdint>

// The block parser over any UTF-16 text, and the inline parser over every block text it gives: the
// runs cover the shown text exactly.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    const std::vector<MarkdownBlock> blocks = Markdown::parseBlocks(text);
    std::size_t lines = 1;
    for (const QChar c : text)
        lines += c == u'\n' || c == u'\r';
    if (blocks.size() > lines)
        __builtin_trap();
    for (const MarkdownBlock& block : blocks) {
        if (block.indentLevel < 0)
            __builtin_trap();
        const Markdown::InlineText inline_ = Markdown::inlineText(block.text);
        qsizetype covered = 0;
        for (const Markdown::InlineRun& run : inline_.runs) {
            if (run.start != covered || run.length <= 0 || run.link >= inline_.links.size())
                __builtin_trap();
            covered += run.length;
        }
        if (covered != inline_.text.size())
            __builtin_trap();
    }
    // The inline parser over the raw text too, which holds line breaks the blocks never do.
    Markdown::inlineText(text);
    return 0;
}
