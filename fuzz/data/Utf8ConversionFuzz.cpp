#include "common/JsonReader.h"
#include "common/Unicode.h"
#include "tools/data/engine/LargeText.h"

#include <QString>
#include <QStringDecoder>

#include <cstddef>
#include <cstdint>

// The data screens' own UTF-8 conversions over any bytes: to UTF-16 as Qt decodes them (valid or
// not), with the characters the grapheme rules count; the same bytes taken as UTF-16 to the UTF-8 the
// JSON reader makes (nothing for a lone surrogate); UTF-8 pieces gathered by the builder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // As Qt decodes them, a byte order mark at the start kept as the character it is.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    const QString expected = decoder(bytes);
    QByteArray taken = bytes;
    taken.detach();
    const LargeText::Counted counted = LargeText::fromUtf8(std::move(taken));
    if (counted.text != expected || counted.characters != unicode::graphemeCount(expected) ||
        LargeText::characterCount(expected) != counted.characters)
        __builtin_trap();

    const QString units(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    if (LargeText::toUtf8(units) != json::toUtf8(units))
        __builtin_trap();

    // The builder takes pieces that end between characters, as the converters write them.
    if (bytes.isValidUtf8()) {
        LargeText::Builder builder;
        builder.append(bytes);
        if (builder.take() != expected)
            __builtin_trap();
    }
    return 0;
}
