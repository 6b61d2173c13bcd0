#include "common/OpenTypeFont.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// The input is a substitution table and a naming table, the first as long as the first two bytes say.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2));
    const qsizetype split = std::min<qsizetype>((data[0] << 8) | data[1], input.size());
    const QByteArray gsub = input.left(split);
    const QByteArray name = input.mid(split);

    const QByteArray unjoined = OpenTypeFont::gsubWithoutLigatures(gsub);
    // Emptying features changes bytes in place and never the table's size.
    if (!unjoined.isEmpty() && unjoined.size() != gsub.size())
        __builtin_trap();
    // A renamed table reads again.
    const QByteArray renamed = OpenTypeFont::renamedNameTable(name, QStringLiteral("Farrowby Mono"));
    if (!renamed.isEmpty() && OpenTypeFont::renamedNameTable(renamed, QStringLiteral("Farrowby Mono")).isEmpty())
        __builtin_trap();

    const QMap<QByteArray, QByteArray> tables = {
        {"GSUB", gsub}, {"name", name}, {"cmap", QByteArray(4, '\0')}, {"head", QByteArray(54, '\0')}};
    OpenTypeFont::withoutLigatures(tables, QStringLiteral("Farrowby Mono"));
    return 0;
}
