#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// The counts the Word Counter shows. All six are 0 together for a blank text (empty or white space
// only); for any other text every count but charactersNoSpaces is at least 1.
struct TextStatistics {
    std::int64_t words = 0;
    std::int64_t characters = 0;          // user-perceived characters
    std::int64_t charactersNoSpaces = 0;  // characters once every whitespace character is removed
    std::int64_t sentences = 0;
    std::int64_t paragraphs = 0;          // non-blank pieces between double line feeds
    std::int64_t lines = 0;               // non-blank lines

    // "-", "< 1 min", "<m> min", "<h>h" or "<h>h <m>m" at 238 words a minute, partial minutes rounded up.
    QString readingTimeText() const;

    friend bool operator==(const TextStatistics&, const TextStatistics&) = default;
};

// Counts words, characters, sentences, paragraphs and lines in one linear pass.
TextStatistics textStatistics(QStringView text);
