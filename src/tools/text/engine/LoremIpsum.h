#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace LoremIpsum {

enum class Mode { words, paragraphs };
QString modeTitle(Mode mode);  // "Words", "Paragraphs"

// Uniformly distributed 64-bit values. The program draws from the system generator; tests play back
// a fixed sequence so the sentence lengths, commas and endings are known.
using RandomSource = std::function<std::uint64_t()>;
RandomSource systemRandom();
// A uniform draw from [0, n), n > 0: the high half of value · n, drawing again where the low half
// falls in the slice that would favour some results.
std::uint64_t uniform(const RandomSource& random, std::uint64_t n);

constexpr qint64 defaultCount = 50;

// `count` words running through the word table from "lorem", cut into sentences of 8 to 15 words,
// each capitalised, with one comma inside and ending in "." (or, one time in ten, "?").
QString words(qint64 count, const RandomSource& random);
// `count` fixed paragraphs, the table repeating after eight, separated by blank lines.
QString paragraphs(qint64 count);
QString generate(Mode mode, qint64 count, const RandomSource& random);

// The count buttons: steps of 10 words or 1 paragraph, held within 1...500 words or 1...20 paragraphs.
qint64 decremented(Mode mode, qint64 count);
qint64 incremented(Mode mode, qint64 count);
// The count after the user picks `mode`: at most 10 paragraphs; words keep the count.
qint64 countAfterSwitch(Mode mode, qint64 count);

// "Generated text" for no output; else the words or paragraphs of `output`, counted for `mode`.
QString header(const QString& output, Mode mode);

}  // namespace LoremIpsum
