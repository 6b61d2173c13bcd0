#include "common/Unicode.h"
#include "tools/colors/engine/ColorPalette.h"
#include "tools/colors/engine/ColorValues.h"
#include "tools/colors/engine/GradientGenerator.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

// The hex colour rule read literally, one user-perceived character at a time, to hold the quick
// reader (which counts code units of ASCII text) to it.
std::optional<Rgb> literalReading(QStringView text)
{
    QStringView rest = unicode::trimWhiteSpace(text);
    if (rest.startsWith(u'#'))
        rest = rest.mid(1);
    QStringList characters;
    for (unicode::GraphemeIterator it(rest); it.next();)
        characters << it.cluster().toString();
    if (characters.size() == 3)
        characters = {characters[0], characters[0], characters[1], characters[1], characters[2], characters[2]};
    if (characters.size() != 6)
        return std::nullopt;
    bool plus = characters[0] == u"+";
    bool minus = characters[0] == u"-";
    std::uint32_t value = 0;
    for (int i = (plus || minus) ? 1 : 0; i < 6; ++i) {
        bool ok = false;
        const uint digit = characters[i].toUInt(&ok, 16);
        if (!ok || characters[i].size() != 1 || characters[i][0].unicode() > 0x7F)
            return std::nullopt;
        value = value << 4 | digit;
    }
    if (minus && value != 0)
        return std::nullopt;
    return Rgb{int(value >> 16), int(value >> 8 & 0xFF), int(value & 0xFF)};
}

}  // namespace

// The hex colour reader over any UTF-16 text, the palette's base text built from the same text, and
// the custom export size read from its two halves.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    const std::optional<Rgb> color = parseHexColor(text);
    if (color != literalReading(text))
        __builtin_trap();
    if (color) {
        // The canonical text reads back as the same colour.
        const QString canonical = formatHexColor(*color);
        if (canonical.size() != 7 || parseHexColor(canonical) != color)
            __builtin_trap();
    }
    const QString baseText = paletteBaseText(text);
    if (!baseText.startsWith(u'#'))
        __builtin_trap();
    const qsizetype half = text.size() / 2;
    const ExportSizeChoice choice = chooseExportSize(ExportAspect::custom, QStringView(text).left(half),
                                                     QStringView(text).mid(half));
    if (choice.outcome == ExportSizeChoice::Outcome::ready
        && (choice.size.width() < 1 || choice.size.width() > maxExportSide || choice.size.height() < 1
            || qint64(choice.size.width()) * choice.size.height() > maxExportPixels))
        __builtin_trap();
    return 0;
}
