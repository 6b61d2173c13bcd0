#include "tools/text/engine/LargeText.h"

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
