#pragma once

#include "BenchRandom.h"

#include <QString>

#include <cstddef>

// Words for generated sample text: plain, accented, CJK and Cyrillic, so the engines meet more than ASCII.
inline const char* const kWords[] = {"alpha", "beta",  "gamma",  "delta",  "value",  "total",
                                     "user",  "order", "name",   "item",   "count",  "index",
                                     "Straße", "naïve", "résumé", "日本語", "данные", "x1"};

template <std::size_t N>
QString pick(XorShift& next, const char* const (&choices)[N])
{
    return QString::fromUtf8(choices[next() % N]);
}

// `count` words picked from the sample list, one space apart.
inline QString words(XorShift& next, int count)
{
    QString out;
    for (int i = 0; i < count; ++i) {
        if (i)
            out += u' ';
        out += pick(next, kWords);
    }
    return out;
}
