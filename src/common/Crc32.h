#pragma once

#include <cstdint>
#include <span>

// The CRC-32 of ZIP and PNG (reflected polynomial 0xEDB88320, register preset to all ones, result
// complemented) over a run of bytes. No bytes give 0.
//
// `previous` continues a checksum: crc32(b, crc32(a)) is the CRC-32 of a followed by b, so a long
// input can be checked in pieces. Safe to call from any thread.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t previous = 0);
