/*
 * Checks that every timestamp text the reader accepts gives exactly four date rows, and that none
 * of them is empty.
 */
#include "tools/math/engine/UnixTimestamp.h"

#include <cstddef>
#include <cstdint>

// The timestamp reader through the four date rows: every accepted text gives four texts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The locale, zone and current time are fixed and built once per process, so the rows do not
    // depend on the machine the fuzzer runs on.
    static const unix_time::TimestampFormatters formatters("en_US", "Europe/Berlin");
    static const QDateTime now(QDate(2025, 6, 15), QTime(12, 0), Qt::UTC);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    const auto seconds = unix_time::parseTimestamp(text);
    if (!seconds)
        return 0;
    const auto rows = unix_time::dateRows(*seconds, now, formatters);
    if (rows.size() != 4)
        __builtin_trap();
    for (const auto& row : rows) {
        if (row.value.isEmpty())
            __builtin_trap();
    }
    return 0;
}
