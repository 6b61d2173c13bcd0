#include "tools/developer-encoders/engine/Jwt.h"

#include <QDateTime>

#include <cmath>
#include <cstddef>
#include <cstdint>

// The token decoder over any UTF-16 field, and the part display over any bytes: a decoded token
// is always well-formed, and a claim that reaches the screen is a finite number of seconds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Jwt::prettyJSON(bytes);
    if (const auto expiry = Jwt::expiryClaim(bytes)) {
        if (!std::isfinite(*expiry))
            __builtin_trap();
    }

    const QString field = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    const auto parsed = Jwt::parse(field);
    if (parsed && !Jwt::isFormatValid(field))
        __builtin_trap();
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    const Jwt::Display display = Jwt::describe(field, now, "Europe/Berlin");
    if (display.decoded != parsed.has_value())
        __builtin_trap();
    if (parsed && parsed->expiry)
        Jwt::formatExpiryDate(*parsed->expiry, "Pacific/Kiritimati");
    return 0;
}
