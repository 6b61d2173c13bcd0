/*
 * Gives random numbers from a replaceable byte source. current() returns the installed source, or
 * else one static system source. The integer helpers build on that source's fill() and turn its
 * failure into an empty optional.
 */
#include "platform/core/SecureRandom.h"

#include <cerrno>
#include <sys/random.h>

namespace {
// Not owned: setCurrent only stores the pointer, so an installed source must outlive its use.
SecureRandom* g_current = nullptr;
}

SecureRandom& SecureRandom::current()
{
    if (g_current)
        return *g_current;
    static SystemSecureRandom system;
    return system;
}

void SecureRandom::setCurrent(SecureRandom* source) { g_current = source; }

std::optional<std::uint32_t> SecureRandom::nextUInt32()
{
    std::uint32_t value = 0;
    if (!fill(&value, sizeof value))
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> SecureRandom::nextUInt64()
{
    std::uint64_t value = 0;
    if (!fill(&value, sizeof value))
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> SecureRandom::uniform(std::uint64_t upperBound)
{
    if (upperBound == 0)
        return std::nullopt;
    // Reject the top slice of the range that would favour small results.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % upperBound + 1) % upperBound;
    for (;;) {
        auto value = nextUInt64();
        if (!value)
            return std::nullopt;
        if (*value <= limit)
            return *value % upperBound;
    }
}

bool SystemSecureRandom::fill(void* data, std::size_t size)
{
    auto* bytes = static_cast<unsigned char*>(data);
    while (size > 0) {
        // getrandom may return fewer bytes than asked, so the loop advances and asks again, and it
        // retries on EINTR.
        const ssize_t got = getrandom(bytes, size, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}
