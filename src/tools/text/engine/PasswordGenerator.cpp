/*
 * Builds a password from the enabled character classes: passwordPool joins them into one pool, and
 * generatePassword fills the clamped length with unbiased picks from it, one secure byte per
 * attempt.
 */
#include "tools/text/engine/PasswordGenerator.h"

#include "platform/core/SecureRandom.h"

#include <algorithm>
#include <cstdint>

QString passwordPool(const PasswordOptions& options)
{
    QString pool;
    if (options.useUppercase)
        pool += QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    if (options.useLowercase)
        pool += QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    if (options.useNumbers)
        pool += QStringLiteral("0123456789");
    if (options.useSymbols)
        pool += QStringLiteral("!@#$%^&*()_+-=[]{}|;:,.<>?");
    if (pool.isEmpty())
        pool = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    return pool;
}

std::optional<QString> generatePassword(const PasswordOptions& options, SecureRandom& random)
{
    const QString pool = passwordPool(options);
    const int n = static_cast<int>(pool.size());
    // With all four classes the pool has 88 characters and limit is 176, so bytes 176 to 255 are
    // redrawn and each character keeps exactly two of the accepted values.
    const int limit = 256 - (256 % n);
    // Out-of-range lengths are pulled in: 5 gives 8, 100 gives 64.
    const int length = std::clamp(options.length, minimumPasswordLength, maximumPasswordLength);
    QString password;
    password.reserve(length);
    for (int i = 0; i < length; ++i) {
        std::uint8_t byte = 0;
        do {
            if (!random.fill(&byte, 1))
                return std::nullopt;
        } while (byte >= limit);
        password.append(pool[byte % n]);
    }
    return password;
}
