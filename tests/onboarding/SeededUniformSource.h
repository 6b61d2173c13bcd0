#pragma once

#include "onboarding/Confetti.h"

// A small fixed generator, so a burst is the same in every run.
class SeededUniformSource final : public UniformSource {
public:
    explicit SeededUniformSource(std::uint64_t seed = 42) : m_state(seed) {}
    std::uint64_t below(std::uint64_t bound) override
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (m_state >> 11) % bound;
    }

private:
    std::uint64_t m_state;
};
