/*
 * Runs any reply body through the public-IP reader and the geolocation merge. An address the
 * reader returns must not be empty, and a merge that reports failure must leave the state exactly
 * as it was.
 */
#include "tools/developer-reference/engine/IpAddress.h"

#include <cstddef>
#include <cstdint>

// The public-IP and geolocation readers on any reply body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView body(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto ip = readPublicIp(body)) {
        if (ip->isEmpty())
            __builtin_trap();
        ipv4Summary(ip);
        ipv6Summary(ip);
    }
    Geolocation state{QStringLiteral("x"), {}, {}, QStringLiteral("isp"), QStringLiteral("zone")};
    const Geolocation before = state;
    if (!applyGeolocation(state, body) && !(state == before))
        __builtin_trap();
    return 0;
}
