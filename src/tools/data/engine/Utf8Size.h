#pragma once

#include <QStringView>

#include <cstdint>

// The number of bytes the text takes in UTF-8, without encoding it. A lone surrogate counts as the
// three bytes of the replacement character it is written as.
inline std::int64_t utf8ByteCount(QStringView text)
{
    std::int64_t bytes = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}
