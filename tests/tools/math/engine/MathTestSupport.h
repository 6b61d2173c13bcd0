#pragma once

#include "platform/core/SecureRandom.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <ostream>

// Failures show texts as text, not as lists of code units.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace math_test {

// A random source that plays back scripted answers: each request takes the next one, which is either
// bytes (used from the front, as many as asked) or a failure.
class ScriptedRandom final : public SecureRandom {
public:
    // Queues `size` bytes holding `value` least significant byte first.
    ScriptedRandom& bytes(std::uint64_t value, std::size_t size)
    {
        std::deque<std::uint8_t> chunk;
        for (std::size_t i = 0; i < size; ++i)
            chunk.push_back(std::uint8_t(value >> (8 * (i % 8))));
        m_answers.push_back(std::move(chunk));
        return *this;
    }
    ScriptedRandom& failure()
    {
        m_answers.push_back(std::nullopt);
        return *this;
    }

    bool fill(void* data, std::size_t size) override
    {
        ++requests;
        if (m_answers.empty() || !m_answers.front() || m_answers.front()->size() != size) {
            if (!m_answers.empty())
                m_answers.pop_front();
            return false;
        }
        auto* out = static_cast<std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i)
            out[i] = (*m_answers.front())[i];
        m_answers.pop_front();
        return true;
    }

    bool exhausted() const { return m_answers.empty(); }
    int requests = 0;

private:
    std::deque<std::optional<std::deque<std::uint8_t>>> m_answers;
};

}  // namespace math_test
