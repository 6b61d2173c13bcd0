#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Standard Base64 (A–Z, a–z, 0–9, "+", "/", "=" padding), written on one line and read strictly.
namespace base64 {

// The Base64 text of the bytes: one line, "=" padding, 4 × ceil(n / 3) characters.
QString encode(QByteArrayView bytes);

// The characters of the text that belong to Base64 (A–Z, a–z, 0–9, "+", "/", "="), in order; every
// other character (white space, line breaks, "-" and "_" of the URL-safe alphabet) is dropped, so
// Base64 pasted over several lines or in spaced groups reads as one run.
QByteArray filter(QStringView text);

// The bytes that a Base64 text stands for, or nothing when it is not complete, canonical Base64:
// its length must be a multiple of four, every character must be in the alphabet, and "=" may only
// pad the last group (one or two of them, at its end). No character is skipped here; filter first
// where foreign characters should be ignored. An empty text decodes to no bytes.
std::optional<QByteArray> decodeStrict(QByteArrayView text);

}  // namespace base64

// The Base64 Codec's conversion of its input, with the texts its output panel shows.
enum class Base64Mode { encode, decode };

struct Base64Conversion {
    QString output;             // empty when there is nothing to show
    bool decodeFailed = false;  // decode mode only: the input is no Base64 of UTF-8 text
    QString header;             // "-", "Decoded", "Invalid Base64" or "<n> chars"
};

// Encode: the UTF-8 bytes of the input as Base64. Decode: the input with foreign characters skipped,
// decoded strictly, read as UTF-8. An empty input gives an empty output and the header "-".
Base64Conversion convertBase64(QStringView input, Base64Mode mode);
