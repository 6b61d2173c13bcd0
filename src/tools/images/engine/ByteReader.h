#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace images {

// Reads fixed-size numbers out of a file's bytes; every read outside the bytes gives nothing, so a
// parser built on it cannot run past the end whatever a length field claims.
class ByteReader {
public:
    explicit ByteReader(QByteArrayView bytes) : m_bytes(bytes) {}
    void setLittleEndian(bool little) { m_little = little; }
    bool littleEndian() const { return m_little; }
    qsizetype size() const { return m_bytes.size(); }

    std::optional<std::uint8_t> u8(qsizetype at) const
    {
        if (at < 0 || at >= m_bytes.size())
            return std::nullopt;
        return static_cast<std::uint8_t>(m_bytes[at]);
    }
    std::optional<std::uint16_t> u16(qsizetype at) const
    {
        const auto value = read(at, 2);
        return value ? std::optional<std::uint16_t>(std::uint16_t(*value)) : std::nullopt;
    }
    std::optional<std::uint32_t> u32(qsizetype at) const
    {
        const auto value = read(at, 4);
        return value ? std::optional<std::uint32_t>(std::uint32_t(*value)) : std::nullopt;
    }
    std::optional<std::int32_t> i32(qsizetype at) const
    {
        const auto value = u32(at);
        return value ? std::optional<std::int32_t>(std::int32_t(*value)) : std::nullopt;
    }

private:
    std::optional<std::uint64_t> read(qsizetype at, int width) const
    {
        if (at < 0 || at > m_bytes.size() - width)
            return std::nullopt;
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i) {
            const std::uint64_t byte = static_cast<std::uint8_t>(m_bytes[at + i]);
            value |= m_little ? byte << (8 * i) : byte << (8 * (width - 1 - i));
        }
        return value;
    }

    QByteArrayView m_bytes;
    bool m_little = false;
};

}  // namespace images
