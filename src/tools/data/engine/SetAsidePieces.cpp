/*
 * Holds a copy of the input, so every piece is a range into that copy and its view lasts as long
 * as the object. The constructor picks the marker once. `setAside` numbers pieces in the order
 * they are set aside. `placeholderEndingAt` and `restore` read placeholders back by parsing that
 * marker and its decimal index.
 */
#include "tools/data/engine/SetAsidePieces.h"

#include <bitset>

namespace {

// Bounds of the private-use block of the Basic Multilingual Plane, 6400 code points in all.
constexpr char16_t kFirstPrivate = 0xE000;
constexpr char16_t kLastPrivate = 0xF8FF;

bool isDigit(char16_t c) { return c >= '0' && c <= '9'; }

}  // namespace

SetAsidePieces::SetAsidePieces(QStringView input) : m_input(input.toString())
{
    // One bit per private-use code point the input holds; the first clear bit gives the marker. An
    // input holding U+E000 and U+E001 gets U+E002.
    std::bitset<kLastPrivate - kFirstPrivate + 1> used;
    for (const QChar ch : input) {
        const char16_t c = ch.unicode();
        if (c >= kFirstPrivate && c <= kLastPrivate)
            used.set(c - kFirstPrivate);
    }
    for (std::size_t i = 0; i < used.size(); ++i) {
        if (!used.test(i)) {
            m_marker = char16_t(kFirstPrivate + i);
            return;
        }
    }
    // Every code point is taken, so the marker stays at its default of U+E000.
    m_markerInInput = true;
}

qsizetype SetAsidePieces::setAside(QString& working, qsizetype start, qsizetype end)
{
    // The index is the count before the push, so pieces are numbered 0, 1, 2… in the order they
    // are set aside.
    const qsizetype index = count();
    m_pieces.push_back({start, end});
    working += QChar(m_marker);
    working += QString::number(index);
    working += QChar(m_marker);
    return index;
}

QStringView SetAsidePieces::piece(qsizetype index) const
{
    const Range& range = m_pieces[std::size_t(index)];
    return QStringView(m_input).sliced(range.start, range.end - range.start);
}

std::optional<qsizetype> SetAsidePieces::placeholderEndingAt(QStringView text, qsizetype end) const
{
    // The shortest placeholder is marker, one digit, marker: three code units.
    if (end < 3 || end > text.size() || text[end - 1] != QChar(m_marker))
        return std::nullopt;
    qsizetype i = end - 1;
    while (i > 0 && isDigit(text[i - 1].unicode()))
        --i;
    // Needs at least one digit and the opening marker just before the digits.
    if (i == end - 1 || i == 0 || text[i - 1] != QChar(m_marker))
        return std::nullopt;
    bool ok = false;
    const qsizetype index = text.sliced(i, end - 1 - i).toLongLong(&ok);
    if (!ok || index >= count())
        return std::nullopt;
    return index;
}

bool SetAsidePieces::allAppearInOrder(QStringView text) const
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < count(); ++i) {
        const qsizetype at = text.indexOf(piece(i), from);
        if (at < 0)
            return false;
        // The next search starts after this match, so two equal pieces need two separate
        // occurrences.
        from = at + piece(i).size();
    }
    return true;
}

QString SetAsidePieces::restore(QStringView working) const
{
    QString out;
    out.reserve(working.size());
    qsizetype i = 0;
    const qsizetype n = working.size();
    while (i < n) {
        const qsizetype open = working.indexOf(QChar(m_marker), i);
        if (open < 0) {
            out += working.sliced(i);
            break;
        }
        out += working.sliced(i, open - i);
        qsizetype close = open + 1;
        while (close < n && isDigit(working[close].unicode()))
            ++close;
        bool ok = false;
        const qsizetype index = close > open + 1 && close < n && working[close] == QChar(m_marker)
            ? working.sliced(open + 1, close - open - 1).toLongLong(&ok)
            : -1;
        if (ok && index >= 0 && index < count()) {
            out += piece(index);
            i = close + 1;
        } else {
            // The rules never cut a placeholder apart, so this is only a safeguard: keep what stands.
            out += working[open];
            i = open + 1;
        }
    }
    return out;
}
