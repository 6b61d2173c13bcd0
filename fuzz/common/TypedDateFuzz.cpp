#include "common/TypedDate.h"

#include <cstddef>
#include <cstdint>

// Any text typed into the date fields of a few locales: what is read is a valid moment, and reading
// the field's own text of it gives it back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::pair<QLocale, QString> fields[] = {
        {QLocale::c(), QStringLiteral("d MMM yyyy  HH:mm")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("M/d/yyyy, h:mm AP")},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("dd.MM.yyyy")},
        {QLocale(QLocale::Persian, QLocale::Iran), QStringLiteral("yyyy/M/d  H:mm")},
    };
    if (size == 0)
        return 0;
    const auto& [locale, format] = fields[data[0] % std::size(fields)];
    const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QDateTime current(QDate(2026, 12, 13), QTime(9, 41), Qt::UTC);
    const std::optional<QDateTime> read = dates::readTypedDate(typed, format, locale, current);
    if (!read)
        return 0;
    if (!read->isValid() || read->timeSpec() != Qt::UTC)
        __builtin_trap();
    const QDateTime shown = read->addSecs(-read->time().second());
    if (dates::readTypedDate(locale.toString(shown, format), format, locale, current) != shown)
        __builtin_trap();
    return 0;
}
