/*
 * Checks the character pool built from PasswordOptions, unbiased drawing of characters from random
 * bytes, length clamping, and failure handling. generatePassword takes bytes from a SecureRandom,
 * and ByteScript replays a fixed byte sequence while counting requests. That lets each case see
 * which bytes were discarded and how many draws were made.
 */
#include "tools/text/engine/PasswordGenerator.h"

#include "platform/core/SecureRandom.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Plays back fixed bytes, then fails.
class ByteScript final : public SecureRandom {
public:
    explicit ByteScript(std::deque<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    // Every call counts as a request, even a failing one. A request for more bytes than remain
    // returns false and consumes nothing.
    bool fill(void* data, std::size_t size) override
    {
        ++requests;
        if (m_bytes.size() < size)
            return false;
        auto* out = static_cast<std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            out[i] = m_bytes.front();
            m_bytes.pop_front();
        }
        return true;
    }
    int requests = 0;

private:
    std::deque<std::uint8_t> m_bytes;
};

PasswordOptions only(bool upper, bool lower, bool numbers, bool symbols, int length = 8)
{
    // The braces fill PasswordOptions in declaration order, so length must be its first member.
    return {length, upper, lower, numbers, symbols};
}

}  // namespace

TEST(PasswordGenerator, PoolSizesAndOrder)
{
    EXPECT_EQ(passwordPool({}).size(), 88);
    EXPECT_EQ(passwordPool({}).front(), u'A');
    EXPECT_EQ(passwordPool({}).back(), u'?');
    EXPECT_EQ(passwordPool(only(false, false, true, false)), u"0123456789");
    EXPECT_EQ(passwordPool(only(false, false, false, true)), u"!@#$%^&*()_+-=[]{}|;:,.<>?");
    EXPECT_EQ(passwordPool(only(true, true, true, false)).size(), 62);
    // With every class turned off, the pool falls back to lower-case letters rather than coming
    // out empty.
    EXPECT_EQ(passwordPool(only(false, false, false, false)), u"abcdefghijklmnopqrstuvwxyz");
}

TEST(PasswordGenerator, DrawsWithoutBias)
{
    struct Case {
        PasswordOptions options;
        std::deque<std::uint8_t> bytes;
        const char16_t* expected;
        int requests;
    } cases[] = {
        // All 88: 176 and above are discarded; 175 is the last symbol, 88 wraps to "A".
        {only(true, true, true, true), {176, 255, 175, 88, 0, 1, 2, 3, 4, 5}, u"?AABCDEF", 10},
        // Lower case alone: 234 is discarded, 233 is "z".
        {only(false, true, false, false), {234, 233, 0, 1, 2, 3, 4, 5, 6}, u"zabcdefg", 9},
        // Digits alone (limit 250).
        {only(false, false, true, false), {250, 249, 10, 21, 32, 43, 54, 65, 76}, u"90123456", 9},
    };
    // Per the expectations, a byte is kept only below the largest multiple of the pool size that
    // fits in 256, then taken modulo the pool size. The limits are 176 for 88, 234 for 26 and 250
    // for 10; e.g. 88 mod 88 is 0, giving "A".
    for (Case& c : cases) {
        ByteScript random(c.bytes);
        const auto password = generatePassword(c.options, random);
        ASSERT_TRUE(password.has_value());
        EXPECT_EQ(*password, QString::fromUtf16(c.expected));
        EXPECT_EQ(random.requests, c.requests);
    }
}

TEST(PasswordGenerator, LengthIsClampedAndEveryCharacterComesFromThePool)
{
    for (int length : {3, 8, 21, 64, 500}) {
        PasswordOptions options = only(false, false, false, true, length);
        const auto password = generatePassword(options, SecureRandom::current());
        ASSERT_TRUE(password.has_value());
        // Requested lengths below 8 or above 64 are clamped into that range.
        EXPECT_EQ(password->size(), std::clamp(length, 8, 64));
        for (QChar ch : *password)
            EXPECT_TRUE(passwordPool(options).contains(ch));
    }
}

TEST(PasswordGenerator, FailureAtAnyDrawGivesNothing)
{
    ByteScript early({});
    EXPECT_FALSE(generatePassword({}, early).has_value());
    // Seven good bytes, then a discarded one and the source runs dry while drawing again.
    ByteScript late({0, 1, 2, 3, 4, 5, 6, 200});
    EXPECT_FALSE(generatePassword({}, late).has_value());
    // Bytes 0 to 6 take seven requests and 200 (at least 176) is discarded on the eighth. The
    // ninth request finds the script empty.
    EXPECT_EQ(late.requests, 9);
}
