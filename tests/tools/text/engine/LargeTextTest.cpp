#include "tools/text/engine/LargeText.h"

#include <QBuffer>
#include <QStringList>

#include <gtest/gtest.h>

// The huge-page path must decode exactly as QString::fromUtf8 does, malformed bytes included, for
// inputs on either side of the size where it takes over.
TEST(LargeText, DecodesLikeFromUtf8)
{
    // ASCII, two-, three- and four-byte sequences, a lone continuation byte, a truncated sequence.
    const QByteArray piece("line é 日本 \xF0\x9F\x98\x80 \x80 \xE6\x97\n");
    for (const qsizetype repeats : {qsizetype(1), qsizetype(4 * 1024 * 1024 / piece.size() + 1)}) {
        const QByteArray bytes = piece.repeated(repeats) + "\xC3";  // ends inside a sequence
        const QString decoded = decodeLargeUtf8(bytes);
        EXPECT_EQ(decoded.size(), QString::fromUtf8(bytes).size()) << repeats;
        EXPECT_TRUE(decoded == QString::fromUtf8(bytes)) << repeats;
    }
    EXPECT_TRUE(decodeLargeUtf8(QByteArray()).isEmpty());
}

// Well-formed text takes the decoder's own loop, a leading byte order mark dropped and a later one kept.
TEST(LargeText, DecodesWellFormedTextLikeFromUtf8)
{
    const QByteArray piece("line \xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80 \xEF\xBB\xBF \xEF\xBF\xBE ascii run\r\n");
    const QByteArray bytes = "\xEF\xBB\xBF" + piece.repeated(4 * 1024 * 1024 / piece.size() + 1) + "end";
    EXPECT_TRUE(decodeLargeUtf8(bytes) == QString::fromUtf8(bytes));
}

// Pieces read a block at a time put together give exactly the whole decoded at once, whatever the
// block size cuts through: multi-byte sequences, malformed bytes, a byte order mark at the start
// (dropped) and after a line feed (kept), a carriage return before the line feed, no final line feed.
TEST(LargeText, ReadsPiecesThatMakeUpTheWhole)
{
    const QByteArray inputs[] = {
        QByteArray(),
        QByteArray("\n"),
        QByteArray("\xEF\xBB\xBFstart\n\xEF\xBB\xBFkept\n"),
        QByteArray("r\xC3\xA9sum\xC3\xA9\r\n\xE6\x97\xA5\xE6\x9C\xAC\r\n\xF0\x9F\x98\x80 end"),
        QByteArray("cut \xE6\x97\n\xC3\n\x80\x80 \xF0\x9F\x98\n\xED\xA0\x80 \xC0\xAF\n\xC3"),
        QByteArray("no line feed at all, \xE2\x82\xAC and more"),
        QByteArray("\n\n\nempty lines\n\n"),
        // Each malformed in its own way, on a line of its own so that small blocks decode it alone,
        // and its nearest well-formed neighbour.
        QByteArray("overlong \xE0\x80\xAF\n\xE0\xA0\x80\n\xF0\x80\x80\xAF\n\xF0\x90\x80\x80\n\xC1\xBF\n\xC2\x80\n"),
        QByteArray("range \xF4\x90\x80\x80\n\xF4\x8F\xBF\xBF\n\xF5\x80\x80\x80\n\xF8\x88\x80\x80\x80\n\xFF\n\xED\xA0\x80\n\xED\x9F\xBF\n"
                   "\xEE\x80\x80\n\xC3\x28\n\xE6\x97\x28\n\xF0\x9F\x98\x28\n"),
        QByteArray("noncharacters \xEF\xBF\xBE \xEF\xB7\x90 \xF0\x9F\xBF\xBF mid \xEF\xBB\xBF bom"),
    };
    for (const QByteArray& bytes : inputs) {
        for (const qsizetype blockSize : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7), qsizetype(64 * 1024)}) {
            QByteArray copy = bytes;
            QBuffer file(&copy);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QStringList pieces;
            ASSERT_TRUE(readUtf8Pieces(file, [&](QStringView piece) { pieces << piece.toString(); }, blockSize));
            EXPECT_TRUE(pieces.join(QString()) == QString::fromUtf8(bytes)) << bytes.toStdString() << " / " << blockSize;
            for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
                EXPECT_TRUE(pieces[i].endsWith(u'\n')) << bytes.toStdString() << " / " << blockSize;
        }
    }
}

TEST(LargeText, ReportsAFileThatCannotBeRead)
{
    QBuffer closed;
    EXPECT_FALSE(readUtf8Pieces(closed, [](QStringView) {}));
}
