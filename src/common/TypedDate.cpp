#include "common/TypedDate.h"

#include <QStringList>
#include <QTime>

namespace dates {

namespace {

// In a display format letters stand for fields and text between single quotes for itself; the date's
// fields come first, and the time begins at the first letter of a time field.
constexpr QStringView timeLetters = u"hHmszapAPt";

struct FormatParts {
    QString date;
    QString time;  // empty when the field shows no time
};

FormatParts splitFormat(const QString& format)
{
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted && timeLetters.contains(c)) {
            QString date = format.first(i);
            while (!date.isEmpty() && (date.back().isSpace() || date.back() == u','))
                date.chop(1);
            return {date, format.sliced(i)};
        }
    }
    return {format, {}};
}

// The format with each run of exactly `from` letters `letter` outside quotes made `to` letters long.
QString withRuns(const QString& format, QChar letter, int from, int to)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        out += !quoted && c == letter && run == from ? QString(to, c) : format.sliced(i, run);
        i += run;
    }
    return out;
}

// "dd" and "MM" take "4" as well as "04", as "HH" and "hh" take "9" for "09".
QString relaxed(QString format)
{
    for (const QChar letter : {u'd', u'M', u'H', u'h'})
        format = withRuns(format, letter, 2, 1);
    return format;
}

// The order of day, month and year in a date format, as "dMy".
QString fieldOrder(const QString& dateFormat)
{
    QString order;
    bool quoted = false;
    for (const QChar c : dateFormat) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u'd' || c == u'M' || c == u'y') && !order.contains(c))
            order += c;
    }
    return order.size() == 3 ? order : QStringLiteral("Mdy");
}

QStringList dateForms(const QString& own, const QLocale& locale)
{
    QStringList forms{relaxed(own)};
    forms.append(withRuns(forms.front(), u'M', 3, 4));
    // A format that names the month says nothing about the order of numbers, except by its locale.
    // Qt's C locale names the month after the day ("4 Mar 2025"), but the C locale's numeric dates
    // put the month first ("03/04/25"), as the program's own numeric date fields do.
    const bool monthNamed = own.contains(QStringLiteral("MMM"));
    const QString order = monthNamed && locale.language() == QLocale::C ? QStringLiteral("Mdy") : fieldOrder(own);
    for (const QChar separator : {u'/', u'-', u'.'}) {
        QStringList fields;
        for (const QChar field : order)
            fields.append(field == u'y' ? QStringLiteral("yyyy") : QString(field));
        forms.append(fields.join(separator));
    }
    forms.append(QStringLiteral("yyyy-M-d"));
    forms.removeDuplicates();
    return forms;
}

QStringList timeForms(const QString& own)
{
    QStringList forms{relaxed(own), QStringLiteral("H:mm"), QStringLiteral("h:mm AP"), QStringLiteral("h:mmAP")};
    forms.removeDuplicates();
    return forms;
}

// The locale's own digits and names, and plain ASCII digits.
QList<QLocale> readingLocales(const QLocale& locale)
{
    if (locale == QLocale::c())
        return {locale};
    return {locale, QLocale::c()};
}

}  // namespace

QString fieldFormat(const QLocale& locale, FieldShows shows)
{
    QString date = locale.dateFormat(QLocale::ShortFormat);
    if (!date.contains(QStringLiteral("yyyy")))
        date.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    if (shows == FieldShows::date)
        return date;
    QString time = locale.timeFormat(QLocale::ShortFormat);
    for (const char* seconds : {":ss", ".ss", ":s"})
        time.remove(QLatin1String(seconds));
    return date + QStringLiteral("  ") + time;
}

std::optional<QDateTime> readTypedDate(const QString& typed, const QString& displayFormat, const QLocale& locale,
                                       const QDateTime& current)
{
    const QString text = typed.simplified();
    if (text.isEmpty() || !current.isValid())
        return std::nullopt;
    const FormatParts own = splitFormat(displayFormat.simplified());
    const QStringList datesRead = dateForms(own.date, locale);
    const QList<QLocale> locales = readingLocales(locale);
    const auto readDate = [&](const QString& part) -> std::optional<QDate> {
        for (const QString& form : datesRead)
            for (const QLocale& reading : locales)
                if (const QDate date = reading.toDate(part, form); date.isValid())
                    return date;
        return std::nullopt;
    };
    const auto result = [&](QDate date, std::optional<QTime> time) -> std::optional<QDateTime> {
        QDateTime moment = current;
        moment.setDate(date);
        if (time)
            moment.setTime(*time);
        if (!moment.isValid())
            return std::nullopt;
        return moment;
    };

    if (const std::optional<QDate> date = readDate(text))
        return result(*date, std::nullopt);
    if (own.time.isEmpty())
        return std::nullopt;
    // The date, then a space, a comma or the ISO "T", then the time.
    const QStringList timesRead = timeForms(own.time);
    for (qsizetype split = 1; split < text.size(); ++split) {
        const QChar c = text[split];
        if (c != u' ' && c != u',' && c != u'T')
            continue;
        QStringView datePart = QStringView(text).first(split);
        while (datePart.endsWith(u' ') || datePart.endsWith(u','))
            datePart.chop(1);
        QStringView timePart = QStringView(text).sliced(split + 1);
        while (timePart.startsWith(u' ') || timePart.startsWith(u','))
            timePart = timePart.sliced(1);
        const std::optional<QDate> date = readDate(datePart.toString());
        if (!date)
            continue;
        for (const QString& form : timesRead)
            for (const QLocale& reading : locales)
                if (const QTime time = reading.toTime(timePart.toString(), form); time.isValid())
                    return result(*date, time);
    }
    return std::nullopt;
}

}  // namespace dates
