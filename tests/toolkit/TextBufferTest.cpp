/*
 * Checks TextBuffer against a plain QString that gets the same edits. Random text with every kind
 * of line break, surrogates and long unbroken runs is edited by replace and by moving a slice
 * elsewhere. After each edit, expectHolds compares the content, the block cuts and every line
 * start and end with a naive scan of the string. The other tests check that copies keep their text
 * after the original changes, that indexSome indexes a large text in budgeted steps, and that
 * block cuts fall between joined emoji.
 */
#include "toolkit/TextBuffer.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <vector>

namespace {

// The line starts of a plain string, worked out the slow, obvious way.
std::vector<qsizetype> lineStartsOf(const QString& text)
{
    std::vector<qsizetype> starts{0};
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A CR directly followed by LF is skipped, so the pair gives one line start after the LF:
        // "a\r\nb" yields {0, 3}, not {0, 2, 3}.
        const char16_t c = text[i].unicode();
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        // A break at the very end pushes text.size(), so a trailing break always adds an empty
        // last line.
        if (TextBuffer::isBreakCharacter(c))
            starts.push_back(i + 1);
    }
    return starts;
}

// Every invariant the view relies on, checked against the plain string the buffer should hold.
void expectHolds(const TextBuffer& buffer, const QString& expected)
{
    ASSERT_EQ(buffer.size(), expected.size());
    ASSERT_TRUE(buffer == expected);
    ASSERT_EQ(buffer.toString(), expected);
    std::vector<qsizetype> starts{0};
    for (qsizetype block = 0; block < buffer.blockCount(); ++block) {
        const QStringView text = buffer.blockText(block);
        ASSERT_GT(text.size(), 0);
        ASSERT_LE(text.size(), TextBuffer::maxBlockLength);
        if (block > 0) {
            // Block boundaries must never split a CR LF pair or a surrogate pair.
            const QChar before = buffer.blockText(block - 1).back();
            ASSERT_FALSE(before == u'\r' && text.front() == u'\n') << "a CR LF split at block " << block;
            ASSERT_FALSE(before.isHighSurrogate() && text.front().isLowSurrogate()) << "a pair split at " << block;
        }
        // Offsets are relative to their block; the same absolute position can come from two
        // blocks, so it is kept once.
        for (qint32 offset : buffer.lineStartsIn(block)) {
            const qsizetype position = buffer.blockStart(block) + offset;
            if (position != starts.back())
                starts.push_back(position);
        }
    }
    ASSERT_EQ(starts, lineStartsOf(expected));
    for (qsizetype line = 0; line < qsizetype(starts.size()); ++line) {
        const qsizetype next = line + 1 < qsizetype(starts.size()) ? starts[line + 1] : expected.size();
        for (qsizetype position : {starts[line], (starts[line] + next) / 2}) {
            ASSERT_EQ(buffer.lineStart(position), starts[line]) << position;
            const qsizetype end = buffer.lineEnd(position);
            ASSERT_EQ(end + buffer.breakLengthAt(end), next) << position;
        }
    }
}

// Text with every kind of line break, surrogate pairs, lone surrogates, NUL and long runs without spaces.
QString randomText(QRandomGenerator& random, qsizetype length)
{
    // Adjacent pieces can combine, for example 0xD800 then 0xDC00 forming a pair, or CR then LF
    // forming CR LF.
    static const QString pieces[] = {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n"),
                                     QString(QChar(0x2028)), QString(QChar(0x2029)), QStringLiteral("😀"),
                                     QString(QChar(0xD800)), QString(QChar(0xDC00)), QString(QChar(0)),
                                     QStringLiteral(" "), QStringLiteral("e\u0301"), QStringLiteral("\u00A0")};
    QString text;
    while (text.size() < length) {
        // Picks below 12 take a piece; the rest add a run of 1 to 2999 copies of one letter chosen
        // by pick.
        const quint32 pick = random.bounded(40u);
        if (pick < std::size(pieces))
            text += pieces[pick];
        else
            text += QString(random.bounded(1, 3000), QChar(u'a' + pick % 26));
    }
    return text;
}

TEST(TextBuffer, EditsAnywhereKeepTheTextAndItsLinesExact)
{
    // The fixed seed makes every run produce the same texts and edits.
    QRandomGenerator random(7);
    for (int round = 0; round < 12; ++round) {
        QString expected = randomText(random, random.bounded(0, 60000));
        TextBuffer buffer(expected);
        SCOPED_TRACE(round);
        expectHolds(buffer, expected);
        for (int edit = 0; edit < 60; ++edit) {
            const qsizetype from = random.bounded(expected.size() + 1);
            // The removed length is capped at 20000 and at what remains after from.
            const qsizetype length = random.bounded(std::min<qsizetype>(expected.size() - from, 20000) + 1);
            const qint32 kind = random.bounded(3);
            if (kind == 0) {  // typing or a small paste
                const QString text = randomText(random, random.bounded(0, 4));
                buffer.replace(from, length, text);
                expected.replace(from, length, text);
            } else if (kind == 1) {  // a large paste
                const QString text = randomText(random, random.bounded(8000, 40000));
                buffer.replace(from, length, text);
                expected.replace(from, length, text);
            } else {  // moving a stretch elsewhere, as undo and drag and drop do
                // The slice is taken before the removal and then inserted as a TextBuffer, not as
                // a QString.
                const TextBuffer moved = buffer.slice(from, from + length);
                const QString movedText = expected.mid(from, length);
                buffer.replace(from, length, QString());
                expected.remove(from, length);
                const qsizetype to = random.bounded(expected.size() + 1);
                buffer.replace(to, 0, moved);
                expected.insert(to, movedText);
            }
            expectHolds(buffer, expected);
            // An ASSERT inside expectHolds only leaves that helper, so the test stops here itself.
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(TextBuffer, CopiesAreSnapshotsAndALargeTextIsIndexedInSteps)
{
    QString line(3'000'000, QChar(u'x'));
    // A LF at every hundredth index gives about 30000 lines; the last one is at size - 100.
    for (qsizetype i = 100; i < line.size(); i += 100)
        line[i] = u'\n';
    TextBuffer buffer(line);
    // Equal data pointers show the buffer shares the QString's storage.
    EXPECT_EQ(buffer.toString().constData(), line.constData());  // kept, not copied
    ASSERT_GT(buffer.blockCount(), 100);
    EXPECT_FALSE(buffer.isIndexed(buffer.blockCount() / 2));
    int steps = 0;
    // indexSome returns true once indexing is done; with a 256K budget, the 3M characters take
    // several calls.
    while (!buffer.indexSome(256 * 1024))
        ++steps;
    EXPECT_GE(steps, 8);

    const TextBuffer snapshot = buffer;
    buffer.replace(buffer.size(), 0, QStringLiteral("tail"));
    buffer.replace(0, 5, QString());
    EXPECT_EQ(snapshot.toString(), line);
    EXPECT_EQ(buffer.mid(buffer.size() - 6, 6), QStringLiteral("xxtail"));
    // The last LF was at size - 100, so its line began at size - 99; removing 5 leading characters
    // moves that start to size - 104.
    EXPECT_EQ(buffer.lineStart(buffer.size()), line.size() - 100 - 5 + 1);
}

TEST(TextBuffer, BlocksNeverSplitAJoinedEmoji)
{
    // One long line of rainbow flags (six code units each, joined with U+200D): every block boundary,
    // where the view starts a new layout, falls between two flags, so each is drawn whole.
    const QString flag = QStringLiteral("\U0001F3F3\uFE0F\u200D\U0001F308");
    // Each flag is 6 code units, so the line is 12000 units long.
    TextBuffer buffer(flag.repeated(2000));
    ASSERT_GT(buffer.blockCount(), 4);
    for (qsizetype block = 0; block < buffer.blockCount(); ++block)
        EXPECT_EQ(buffer.blockStart(block) % flag.size(), 0) << block;
    // Typing inside the line and cutting blocks anew keeps to the same rule.
    buffer.replace(3 * flag.size(), 0, QStringLiteral("ab"));
    // The 2 inserted units shift later offsets, so this checks from block 1 that each block begins
    // with a whole flag, rather than testing a multiple of 6.
    for (qsizetype block = 1; block < buffer.blockCount(); ++block)
        EXPECT_TRUE(buffer.blockText(block).startsWith(flag)) << block;
}

}  // namespace
