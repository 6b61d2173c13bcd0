/*
 * Generates placeholder Latin, either as sentences running in order through a word table or as
 * whole paragraphs from a fixed table, and keeps the count controls within their steps and limits.
 * Randomness enters only through a RandomSource, narrowed to unbiased ranges by uniform, so a
 * fixed sequence replays the same words; paragraphs use none. header counts the produced text back
 * for display.
 */
#include "tools/text/engine/LoremIpsum.h"

#include "common/Unicode.h"

#include <QList>
#include <QRandomGenerator>

#include <array>

namespace LoremIpsum {
namespace {

// "est" and "qui" appear twice; both places are kept so the sequence runs as written.
constexpr std::array<const char16_t*, 111> loremWords = {
    u"lorem", u"ipsum", u"dolor", u"sit", u"amet", u"consectetur", u"adipiscing", u"elit", u"sed", u"do",
    u"eiusmod", u"tempor", u"incididunt", u"ut", u"labore", u"et", u"dolore", u"magna", u"aliqua", u"enim",
    u"ad", u"minim", u"veniam", u"quis", u"nostrud", u"exercitation", u"ullamco", u"laboris", u"nisi",
    u"aliquip", u"ex", u"ea", u"commodo", u"consequat", u"duis", u"aute", u"irure", u"in", u"reprehenderit",
    u"voluptate", u"velit", u"esse", u"cillum", u"eu", u"fugiat", u"nulla", u"pariatur", u"excepteur",
    u"sint", u"occaecat", u"cupidatat", u"non", u"proident", u"sunt", u"culpa", u"qui", u"officia",
    u"deserunt", u"mollit", u"anim", u"id", u"est", u"laborum", u"perspiciatis", u"unde", u"omnis", u"iste",
    u"natus", u"error", u"voluptatem", u"accusantium", u"doloremque", u"laudantium", u"totam", u"rem",
    u"aperiam", u"eaque", u"ipsa", u"quae", u"ab", u"illo", u"inventore", u"veritatis", u"quasi",
    u"architecto", u"beatae", u"vitae", u"dicta", u"explicabo", u"nemo", u"ipsam", u"quia", u"voluptas",
    u"aspernatur", u"aut", u"odit", u"fugit", u"consequuntur", u"magni", u"dolores", u"eos", u"ratione",
    u"sequi", u"nesciunt", u"neque", u"porro", u"quisquam", u"est", u"qui", u"dolorem", u"adipisci",
};

// Paragraph mode cycles through these eight in order, so the ninth paragraph is the first again.
constexpr std::array<const char16_t*, 8> loremParagraphs = {
    u"Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore "
    u"et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut "
    u"aliquip ex ea commodo consequat.",
    u"Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu fugiat nulla pariatur. "
    u"Excepteur sint occaecat cupidatat non proident, sunt in culpa qui officia deserunt mollit anim id est "
    u"laborum.",
    u"Sed ut perspiciatis unde omnis iste natus error sit voluptatem accusantium doloremque laudantium, "
    u"totam rem aperiam, eaque ipsa quae ab illo inventore veritatis et quasi architecto beatae vitae dicta "
    u"sunt explicabo.",
    u"Nemo enim ipsam voluptatem quia voluptas sit aspernatur aut odit aut fugit, sed quia consequuntur "
    u"magni dolores eos qui ratione voluptatem sequi nesciunt.",
    u"Neque porro quisquam est, qui dolorem ipsum quia dolor sit amet, consectetur, adipisci velit, sed quia "
    u"non numquam eius modi tempora incidunt ut labore et dolore magnam aliquam quaerat voluptatem.",
    u"Ut enim ad minima veniam, quis nostrum exercitationem ullam corporis suscipit laboriosam, nisi ut "
    u"aliquid ex ea commodi consequatur? Quis autem vel eum iure reprehenderit qui in ea voluptate velit "
    u"esse quam nihil molestiae consequatur.",
    u"At vero eos et accusamus et iusto odio dignissimos ducimus qui blanditiis praesentium voluptatum "
    u"deleniti atque corrupti quos dolores et quas molestias excepturi sint occaecati cupiditate non "
    u"provident.",
    u"Similique sunt in culpa qui officia deserunt mollitia animi, id est laborum et dolorum fuga. Et harum "
    u"quidem rerum facilis est et expedita distinctio.",
};

// Step and upper limit of the count buttons per mode; the lower limit is 1 for both.
qint64 step(Mode mode) { return mode == Mode::words ? 10 : 1; }
qint64 limit(Mode mode) { return mode == Mode::words ? 500 : 20; }

}  // namespace

QString modeTitle(Mode mode)
{
    return mode == Mode::words ? QStringLiteral("Words") : QStringLiteral("Paragraphs");
}

RandomSource systemRandom()
{
    return [] { return QRandomGenerator::global()->generate64(); };
}

std::uint64_t uniform(const RandomSource& random, std::uint64_t n)
{
    // An empty range gives 0 rather than reaching the modulo by zero below.
    if (n == 0)
        return 0;
    // 2^64 mod n low halves would give some results one extra chance; for n = 3 that is 1, so only
    // a low half of 0 is redrawn.
    const std::uint64_t threshold = (0 - n) % n;  // (2^64 − n) mod n
    for (;;) {
        // The high half of the 128-bit product maps the 64-bit value onto [0, n).
        const unsigned __int128 product = static_cast<unsigned __int128>(random()) * n;
        if (static_cast<std::uint64_t>(product) >= threshold)
            return static_cast<std::uint64_t>(product >> 64);
    }
}

QString words(qint64 count, const RandomSource& random)
{
    QString text;
    if (count <= 0)
        return text;
    qint64 remaining = count;
    // Runs across sentences, so each sentence continues the table where the last stopped, wrapping
    // after its 111 words.
    std::size_t position = 0;
    QString sentence;
    while (remaining > 0) {
        // Sentences take 8 to 15 words and the last takes what remains: a count of 20 may give 12
        // then 8, a count of 3 one three-word sentence.
        qint64 length = 8 + static_cast<qint64>(uniform(random, 8));
        if (length > remaining)
            length = remaining;
        // The comma follows word index 3 to length - 2, so never after the first three words or
        // the last: for length 8 it falls after the 4th to 7th word. Only a short final sentence
        // under 6 words gets none.
        const qint64 comma = length >= 6 ? 3 + static_cast<qint64>(uniform(random, static_cast<std::uint64_t>(length - 4))) : -1;
        sentence.clear();
        for (qint64 i = 0; i < length; ++i, ++position) {
            const QString word = QString::fromUtf16(loremWords[position % loremWords.size()]);
            if (i > 0)
                sentence.append(u' ');
            // Only the first letter is raised; the table is all lower case.
            if (i == 0)
                sentence.append(word.first(1).toUpper() + word.sliced(1));
            else
                sentence.append(word);
            if (i == comma)
                sentence.append(u',');
        }
        // One draw in ten, the value 0 of 0 to 9, ends the sentence with a question mark.
        sentence.append(uniform(random, 10) == 0 ? u'?' : u'.');
        if (!text.isEmpty())
            text.append(u' ');
        text.append(sentence);
        remaining -= length;
    }
    return text;
}

QString paragraphs(qint64 count)
{
    QString text;
    // A count of zero or less runs no iteration and gives the empty string.
    for (qint64 i = 0; i < count; ++i) {
        if (i > 0)
            text.append(u"\n\n");
        text.append(QString::fromUtf16(loremParagraphs[static_cast<std::size_t>(i % 8)]));
    }
    return text;
}

QString generate(Mode mode, qint64 count, const RandomSource& random)
{
    return mode == Mode::words ? words(count, random) : paragraphs(count);
}

qint64 decremented(Mode mode, qint64 count)
{
    // Never below 1: with words, 11 or fewer step down to 1 and 12 to 2; with paragraphs, 2 or
    // fewer give 1.
    return count <= 1 + step(mode) ? 1 : count - step(mode);
}

qint64 incremented(Mode mode, qint64 count)
{
    // Never above the limit: 490 words or more step up to 500, 485 to 495.
    return count >= limit(mode) - step(mode) ? limit(mode) : count + step(mode);
}

qint64 countAfterSwitch(Mode mode, qint64 count)
{
    // Switching to paragraphs caps the count, so 50 words become 10 paragraphs.
    return mode == Mode::paragraphs && count > 10 ? 10 : count;
}

QString header(const QString& output, Mode mode)
{
    if (output.isEmpty())
        return QStringLiteral("Generated text");
    qint64 n = 0;
    if (mode == Mode::paragraphs) {
        // Counts the parts between blank lines, skipping empty ones, so the separators written by
        // paragraphs() count back exactly.
        n = QStringView(output).split(u"\n\n", Qt::SkipEmptyParts).size();
        return QString::number(n) + QStringLiteral(" paragraphs");
    }
    // Words are separated by white space and line breaks of every kind.
    bool inWord = false;
    // A word begins at each non-separator after a separator or the start: "Lorem ipsum, dolor."
    // counts 3.
    for (const QChar c : output) {
        const bool separator = unicode::isWhiteSpace(c.unicode());
        if (!separator && !inWord)
            ++n;
        inWord = !separator;
    }
    return QString::number(n) + QStringLiteral(" words");
}

}  // namespace LoremIpsum
