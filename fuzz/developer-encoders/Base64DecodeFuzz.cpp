#include "tools/developer-encoders/engine/Base64.h"
#include "tools/developer-encoders/engine/Utf8.h"

#include <cstddef>
#include <cstdint>

// The decoder over any text and any bytes; what is encoded decodes back, and strict UTF-8 reads back
// to exactly the bytes it came from.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));

    const Base64Conversion decoded = convertBase64(text, Base64Mode::decode);
    if (decoded.decodeFailed && !decoded.output.isEmpty())
        __builtin_trap();
    convertBase64(text, Base64Mode::encode);

    if (const auto strict = base64::decodeStrict(bytes)) {
        if (base64::filter(QString::fromLatin1(bytes)) != bytes.toByteArray())
            __builtin_trap();  // strict input holds nothing the filter would drop
    }
    const QString encoded = base64::encode(bytes);
    if (base64::decodeStrict(base64::filter(encoded)) != bytes.toByteArray())
        __builtin_trap();

    if (const auto utf8Text = utf8::decodeStrict(bytes)) {
        if (utf8::encode(*utf8Text) != bytes.toByteArray())
            __builtin_trap();
    }
    return 0;
}
