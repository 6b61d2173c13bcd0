#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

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

// The same counts over a text handed over in pieces, so that a large file never has to be held
// decoded all at once. Every piece but the last must end with a line feed: a character never spans
// one, so each piece splits into whole characters on its own.
class TextStatisticsCounter {
public:
    void add(QStringView piece);

    // The counts of all the pieces so far. Empty in the rare text where taking the white space out
    // joins characters across it (a lone regional indicator on either side of a space, a combining
    // mark after a line break): counting those without spaces needs the whole text, and
    // textStatistics over it gives the answer.
    std::optional<TextStatistics> result() const;

private:
    friend TextStatistics textStatistics(QStringView text);

    // Everything carried from one character to the next.
    struct State {
        TextStatistics stats;
        bool inWord = false;
        bool paragraphHasContent = false;
        bool lineFeedOpen = false;  // the last code unit was a line feed that has not closed a paragraph
        bool lineHasContent = false;
        bool previousWasTerminator = false;
        // Keeping the non-white characters: the last one kept, and whether white space was dropped
        // since, so that the joint can be checked. lastKept points into the current piece, or into
        // m_lastKeptCopy once that piece is gone.
        bool droppedSinceKept = false;
        bool lastKeptIsPlain = false;  // parts from any plain character that follows it
        bool joinsMayMerge = false;
        QStringView lastKept;
    };

    static void addCluster(State& state, QStringView text, qsizetype start, qsizetype end);
    unsigned packedState() const;
    void unpackState(unsigned state);
    TextStatistics finished() const;

    State m_state;
    QString m_lastKeptCopy;
};
