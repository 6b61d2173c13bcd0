#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// Cryptographically secure random bytes. Tests install a source that plays back fixed bytes.
class SecureRandom {
public:
    virtual ~SecureRandom() = default;

    static SecureRandom& current();
    static void setCurrent(SecureRandom* source);  // nullptr restores the system source

    // Fills all of [data, data + size) or reports failure.
    virtual bool fill(void* data, std::size_t size) = 0;

    std::optional<std::uint32_t> nextUInt32();
    std::optional<std::uint64_t> nextUInt64();
    // A uniform draw from [0, upperBound) without modulo bias; upperBound must be > 0.
    std::optional<std::uint64_t> uniform(std::uint64_t upperBound);
};

class SystemSecureRandom final : public SecureRandom {
public:
    bool fill(void* data, std::size_t size) override;
};
