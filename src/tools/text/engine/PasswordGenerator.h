#pragma once

#include <QString>

#include <optional>

class SecureRandom;

struct PasswordOptions {
    int length = 20;  // 8 to 64
    bool useUppercase = true;
    bool useLowercase = true;
    bool useNumbers = true;
    bool useSymbols = true;

    int enabledClassCount() const
    {
        return int(useUppercase) + int(useLowercase) + int(useNumbers) + int(useSymbols);
    }
};

constexpr int minimumPasswordLength = 8;
constexpr int maximumPasswordLength = 64;

// The characters to draw from, in class order; the lower-case alphabet when no class is on.
QString passwordPool(const PasswordOptions& options);

// Draws every character from one secure random byte, discarding bytes at or above the largest
// multiple of the pool size that fits in a byte so no character is favoured. Nothing when the
// random source fails at any draw (the characters drawn so far are dropped).
std::optional<QString> generatePassword(const PasswordOptions& options, SecureRandom& random);
