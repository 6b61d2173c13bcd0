/*
 * Checks crc32 against a reference that processes one bit at a time, with no table or shortcut, so
 * any mismatch points at crc32 itself. The inputs are fixed texts, random slices of a seeded
 * buffer taken at any start and length, and texts split in two. For a split text, the checksum of
 * the first piece is passed as the second argument when checking the rest.
 */
#include "common/Crc32.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cstring>
#include <vector>

namespace {

// The definition, bit by bit: what the fast version must always agree with.
std::uint32_t crc32Bitwise(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return 0;
    // The register starts with all bits set and is inverted again on return.
    std::uint32_t reg = 0xFFFFFFFF;
    for (const std::uint8_t b : bytes) {
        // Each byte goes into the low eight bits and is shifted out least significant bit first.
        // The constant is mixed in whenever a 1 bit falls off.
        reg ^= b;
        for (int bit = 0; bit < 8; ++bit)
            reg = (reg & 1) ? (reg >> 1) ^ 0xEDB88320u : reg >> 1;
    }
    return reg ^ 0xFFFFFFFF;
}

std::span<const std::uint8_t> bytesOf(const char* text)
{
    // The length comes from strlen, so the terminating NUL is never part of the bytes.
    return {reinterpret_cast<const std::uint8_t*>(text), std::strlen(text)};
}

}  // namespace

TEST(Crc32, KnownValues)
{
    EXPECT_EQ(crc32({}), 0u);
    EXPECT_EQ(crc32(bytesOf("abc")), 0x352441C2u);
    EXPECT_EQ(crc32(bytesOf("123456789")), 0xCBF43926u);
    EXPECT_EQ(crc32(bytesOf(" ")), 0xE96CCF45u);
    EXPECT_EQ(crc32(bytesOf("\xC3\xA9")), crc32Bitwise(bytesOf("\xC3\xA9")));
}

TEST(Crc32, AgreesWithTheBitwiseDefinitionOnRandomBuffersAndSlices)
{
    // A fixed seed gives the same buffer and slices on every run, so a failure can be reproduced.
    QRandomGenerator random(2024);
    std::vector<std::uint8_t> buffer(70000);
    for (std::uint8_t& b : buffer)
        b = std::uint8_t(random.bounded(256));
    for (int round = 0; round < 300; ++round) {
        // A slice starts at its own first byte, wherever it lies in the buffer, aligned or not.
        const std::size_t start = random.bounded(int(buffer.size()));
        // The length is at most buffer.size() - start, so the slice stays inside the buffer. For
        // example, start 69990 allows lengths 0 to 10. The first 200 rounds take the result modulo
        // 64 to favour short slices.
        const std::size_t length = random.bounded(int(buffer.size() - start) + 1) % (round < 200 ? 64 : 70000);
        const std::span<const std::uint8_t> slice(buffer.data() + start, length);
        ASSERT_EQ(crc32(slice), crc32Bitwise(slice)) << start << "+" << length;
    }
    const std::span<const std::uint8_t> all(buffer);
    EXPECT_EQ(crc32(all), crc32Bitwise(all));
}

TEST(Crc32, ContinuesOverPieces)
{
    const auto whole = bytesOf("The quick brown fox jumps over the lazy dog");
    // Cuts at 0 and at whole.size() make one of the two pieces empty.
    for (std::size_t cut : {std::size_t(0), std::size_t(1), std::size_t(20), whole.size()})
        EXPECT_EQ(crc32(whole.subspan(cut), crc32(whole.first(cut))), crc32(whole)) << cut;
    EXPECT_EQ(crc32(whole), 0x414FA339u);
}
