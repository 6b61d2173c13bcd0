#pragma once

#include "platform/core/SecureRandom.h"
#include "tools/colors/engine/ColorValues.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <ostream>

// Hands out the given 64-bit draws in order, then fails. A uniform draw below a power of two is the
// draw's low bits; below 2^53 + 1 it is the draw itself for draws up to 2^53.
class ScriptedRandom final : public SecureRandom {
public:
    explicit ScriptedRandom(std::deque<std::uint64_t> draws) : m_draws(std::move(draws)) {}

    bool fill(void* data, std::size_t size) override
    {
        if (size != sizeof(std::uint64_t) || m_draws.empty())
            return false;
        std::memcpy(data, &m_draws.front(), size);
        m_draws.pop_front();
        return true;
    }

private:
    std::deque<std::uint64_t> m_draws;
};

// Readable failure messages for the colour values.
inline std::ostream& operator<<(std::ostream& out, Rgb c) { return out << '(' << c.r << ", " << c.g << ", " << c.b << ')'; }
inline std::ostream& operator<<(std::ostream& out, Hsl c) { return out << '(' << c.h << ", " << c.s << ", " << c.l << ')'; }
inline std::ostream& operator<<(std::ostream& out, ColorF c) { return out << '(' << c.r << ", " << c.g << ", " << c.b << ')'; }
