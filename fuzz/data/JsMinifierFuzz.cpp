/*
 * Tokenizes and minifies the same UTF-16 text, then walks the tokens with one cursor in the source
 * and one in the output to check that preserved tokens appear in both in order, and that the
 * output is no longer than the source.
 */
#include "tools/data/engine/JsMinifier.h"

#include <cstddef>
#include <cstdint>

// The tokenizer covers the source, and every literal it keeps comes out of the minifier unchanged and
// in order.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    const std::vector<JsMinifier::Token> tokens = JsMinifier::tokenize(text);
    const QString output = JsMinifier::minify(text);
    qsizetype inSource = 0;
    qsizetype inOutput = 0;
    for (const JsMinifier::Token& token : tokens) {
        if (token.text.isEmpty())
            __builtin_trap();
        if (!token.preserved())
            continue;
        // Each search starts after the previous hit, so two equal literals must each be found once
        // in each text.
        const qsizetype source = text.indexOf(token.text, inSource);
        const qsizetype minified = output.indexOf(token.text, inOutput);
        if (source < 0 || minified < 0)
            __builtin_trap();
        inSource = source + token.text.size();
        inOutput = minified + token.text.size();
    }
    if (output.size() > text.size())
        __builtin_trap();
    return 0;
}
