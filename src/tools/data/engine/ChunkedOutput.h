#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// Output written in pieces: bytes are appended to `bytes()` and handed to the consumer about a
// megabyte at a time, so that a large result never has to be held whole (and the pages of a huge
// buffer never have to be touched). Writers flush only between whole tokens, so a piece never ends
// inside a character. Without a consumer everything stays in `bytes()`, for a caller that wants the
// result in one piece anyway.
class ChunkedOutput {
public:
    using Consumer = std::function<void(QByteArrayView)>;
    static constexpr qsizetype chunkSize = 1 << 20;

    explicit ChunkedOutput(Consumer consumer = nullptr) : m_consumer(std::move(consumer)) {}

    QByteArray& bytes() { return m_bytes; }
    bool handsOn() const { return static_cast<bool>(m_consumer); }
    void flushIfFull()
    {
        if (m_bytes.size() >= chunkSize && m_consumer)
            flush();
    }
    void flush()
    {
        if (!m_consumer)
            return;
        handOn(m_bytes);
        m_bytes.resize(0);  // keeps the capacity, which grows to about one piece and stays
    }
    // Hands bytes to the consumer past the buffer; whatever `bytes()` holds must have gone first.
    void handOn(QByteArrayView piece)
    {
        if (!piece.isEmpty())
            m_consumer(piece);
    }

private:
    Consumer m_consumer;
    QByteArray m_bytes;
};
