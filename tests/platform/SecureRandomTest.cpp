/*
 * Tests the random source: ScriptedRandom feeds uniform fixed 64-bit draws to check rejection of
 * the biased top slice, and the system source must fill a one-mebibyte buffer.
 */
#include "platform/core/SecureRandom.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>

namespace {
class ScriptedRandom final : public SecureRandom {
public:
    explicit ScriptedRandom(std::deque<std::uint64_t> values) : m_values(std::move(values)) {}
    // Hands out one queued value per 8-byte request and fails for any other size or once the queue
    // is empty.
    bool fill(void* data, std::size_t size) override
    {
        if (m_values.empty() || size != sizeof(std::uint64_t))
            return false;
        std::memcpy(data, &m_values.front(), size);
        m_values.pop_front();
        return true;
    }

private:
    std::deque<std::uint64_t> m_values;
};
}  // namespace

TEST(SecureRandom, UniformRejectsTheBiasedTopSlice)
{
    // 2^64 mod 3 == 1, so the single top value is rejected and the next draw decides.
    ScriptedRandom source({UINT64_MAX, 7});
    // The rejected draw is replaced by 7, and 7 mod 3 is 1.
    EXPECT_EQ(source.uniform(3), 1u);
    ScriptedRandom exhausted({UINT64_MAX});
    EXPECT_FALSE(exhausted.uniform(3).has_value());
    ScriptedRandom any({UINT64_MAX});
    // For a bound of 1 nothing is rejected, since 2^64 mod 1 is 0.
    EXPECT_EQ(any.uniform(1), 0u);
    EXPECT_FALSE(any.uniform(0).has_value());
}

TEST(SecureRandom, SystemSourceFillsLargeBuffers)
{
    std::vector<unsigned char> bytes(1 << 20, 0);
    ASSERT_TRUE(SecureRandom::current().fill(bytes.data(), bytes.size()));
    // One mebibyte of uniform bytes holds about 4096 zeros on average, so both none and 8192 or
    // more fail.
    EXPECT_GT(std::count(bytes.begin(), bytes.end(), 0), 0);
    EXPECT_LT(std::count(bytes.begin(), bytes.end(), 0), 8192);
}
