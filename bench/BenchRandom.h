#pragma once

#include <cstdint>

// The benchmarks' fixed pseudo-random sequence (xorshift64), so every run measures the same text.
class XorShift {
public:
    explicit XorShift(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t operator()()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }

private:
    std::uint64_t m_state;
};
