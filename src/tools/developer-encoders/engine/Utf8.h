#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// UTF-8 as the encoders read and write it. Every character is kept exactly: a byte-order mark stays a
// character, and nothing is replaced silently on the way in.
namespace utf8 {

// The UTF-8 bytes of a text. A lone surrogate, which a QString can hold but UTF-8 cannot, is written
// as U+FFFD (EF BF BD), the same character the inspectors show for it.
QByteArray encode(QStringView text);
// Appends the UTF-8 bytes of `text` to `out`, as `encode` writes them.
void append(QByteArray& out, QStringView text);

// The text of well-formed UTF-8 bytes, or nothing when the bytes are not UTF-8 (a stray continuation
// byte, a truncated sequence, an overlong form, an encoded surrogate, a value above U+10FFFF).
// A leading byte-order mark is kept as U+FEFF.
std::optional<QString> decodeStrict(QByteArrayView bytes);

}  // namespace utf8
