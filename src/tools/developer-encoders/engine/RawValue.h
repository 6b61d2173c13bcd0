#pragma once

#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

// The case of an enumeration whose raw value (its segment title, found through `rawValue`) is
// exactly `raw`; nothing for any other text.
template <typename Enum, std::size_t N>
std::optional<Enum> fromRawValue(const std::array<Enum, N>& all, QStringView raw)
{
    for (Enum value : all) {
        if (raw == rawValue(value))
            return value;
    }
    return std::nullopt;
}
