/*
 * Feeds any bytes as the reply body of a TXT lookup for a fixed name, and traps if a record read
 * from it is not of type TXT.
 */
#include "tools/developer-reference/engine/DnsLookup.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView body(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const DNSRecord& record : readDnsAnswers(body, QStringLiteral("TXT"), QStringLiteral("example.com"))) {
        if (record.type != u"TXT")
            __builtin_trap();
    }
    return 0;
}
