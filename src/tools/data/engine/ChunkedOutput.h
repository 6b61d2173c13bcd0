#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// Output written in pieces: bytes are appended to `bytes()` and handed to the consumer about a
// megabyte at a time, so that a large result never has to be held whole (and the pages of a huge
// buffer never have to be touched). Writers flush only between whole tokens, so a piece never ends
// inside a character.
class ChunkedOutput {
public:
    using Consumer = std::function<void(QByteArrayView)>;

    explicit ChunkedOutput(Consumer consumer) : m_consumer(std::move(consumer)) {}

    QByteArray& bytes() { return m_bytes; }
    void flushIfFull()
    {
        if (m_bytes.size() >= chunkSize)
            flush();
    }
    void flush()
    {
        if (!m_bytes.isEmpty())
            m_consumer(m_bytes);
        m_bytes.resize(0);  // keeps the capacity, which grows to about one piece and stays
    }

private:
    static constexpr qsizetype chunkSize = 1 << 20;
    Consumer m_consumer;
    QByteArray m_bytes;
};
