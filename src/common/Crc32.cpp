#include "common/Crc32.h"

#include <zlib.h>

#include <algorithm>

std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t previous)
{
    // zlib's table-driven CRC-32 is the same function as the bit-by-bit definition, many times faster.
    uLong crc = previous;
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const std::size_t piece = std::min<std::size_t>(left, 1u << 30);  // zlib counts in uInt
        crc = ::crc32(crc, data, uInt(piece));
        data += piece;
        left -= piece;
    }
    return std::uint32_t(crc);
}
