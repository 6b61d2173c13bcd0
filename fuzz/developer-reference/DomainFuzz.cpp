#include "tools/developer-reference/engine/DnsLookup.h"

#include <cstddef>
#include <cstdint>

// A name the validator passes builds queries whose only parameters are the two the tool sets.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    if (!validateDomain(text))
        return 0;
    const HttpRequest request = dnsQueryRequest(NetworkEndpoints::defaults(), text, QStringLiteral("A"));
    const QString query = request.url.query(QUrl::FullyEncoded);
    if (!request.url.isValid() || query.count(u'&') != 1 || query.count(u'=') != 2)
        __builtin_trap();
    return 0;
}
