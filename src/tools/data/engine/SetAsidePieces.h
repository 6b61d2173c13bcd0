#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// Runs of a text (string literals, comments, url(...) references) kept away from rewrite rules that
// work on the rest. While the rules run, piece i stands in the working text as its placeholder: the
// marker, i in decimal, the marker again. The marker is a private-use code point that the input does
// not hold, chosen afresh for every input, so nothing the user typed can pass for a placeholder. The
// rules treat the marker like any character that is neither a word character nor white space.
class SetAsidePieces {
public:
    explicit SetAsidePieces(QStringView input);

    char16_t marker() const { return m_marker; }
    // True only when the input holds every private-use code point of the Basic Multilingual Plane: the
    // marker then occurs in the input, and the caller must set each of those occurrences aside as a
    // piece of its own so that the working text holds the marker only inside placeholders.
    bool markerInInput() const { return m_markerInInput; }

    // Sets input[start, end) aside and appends its placeholder to `working`; returns its index.
    qsizetype setAside(QString& working, qsizetype start, qsizetype end);

    // What the walk of `protect` does at a position of the input.
    struct Run {
        qsizetype end = -1;        // -1: nothing starts here, the character is copied
        bool setAside = true;      // set input[position, end) aside, or else drop it
        QStringView replacement;   // what a dropped run leaves in the working text
    };
    // The working text: the input walked from left to right, `findRun(position, previous)` telling at
    // each position whether a run starts there and what becomes of it (`previous` is the last
    // character of the working text so far, or 0). Where the marker occurs in the input, it is set
    // aside without asking.
    template <typename FindRun>
    QString protect(FindRun findRun);

    qsizetype count() const { return qsizetype(m_pieces.size()); }
    QStringView piece(qsizetype index) const;

    // The index of the placeholder that ends exactly at `end` in `text`, if one does.
    std::optional<qsizetype> placeholderEndingAt(QStringView text, qsizetype end) const;

    // Whether every piece occurs in `text`, one after the other in their order.
    bool allAppearInOrder(QStringView text) const;

    // The working text with every placeholder replaced by its piece, in one pass from left to right.
    QString restore(QStringView working) const;

private:
    struct Range {
        qsizetype start;
        qsizetype end;
    };
    QString m_input;
    char16_t m_marker = 0xE000;
    bool m_markerInInput = false;
    std::vector<Range> m_pieces;
};

template <typename FindRun>
QString SetAsidePieces::protect(FindRun findRun)
{
    const QStringView input = m_input;
    QString out;
    out.reserve(input.size());
    const qsizetype n = input.size();
    qsizetype copied = 0;
    qsizetype i = 0;
    while (i < n) {
        Run run;
        if (m_markerInInput && input[i] == QChar(m_marker)) {
            run.end = i + 1;
        } else {
            const char16_t previous = i > copied ? input[i - 1].unicode() : out.isEmpty() ? 0 : out.back().unicode();
            run = findRun(i, previous);
        }
        if (run.end < 0) {
            ++i;
            continue;
        }
        out += input.sliced(copied, i - copied);
        if (run.setAside)
            setAside(out, i, run.end);
        else
            out += run.replacement;
        copied = i = run.end;
    }
    out += input.sliced(copied);
    return out;
}
