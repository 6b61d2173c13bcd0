/*
 * Converts between CSV and JSON for the data tool. `readRows` splits CSV into fields by grapheme
 * cluster, into buffers it reuses from row to row, and `parseCSV` copies those rows out.
 * `classify` types each cell once, for both `typedValue` and the streaming writer `appendCell`.
 * `csvToJSONUtf8` writes a pretty JSON array through `ChunkedOutput`, flushing after each object,
 * and `csvToJSON` gathers those pieces into one text. `jsonToCSV` reads the whole JSON, collects
 * keys in first-seen order, and writes quoted CSV lines.
 */
#include "tools/data/engine/CSVJSON.h"

#include "common/JsonReader.h"
#include "common/JsonWriter.h"
#include "common/Numbers.h"
#include "common/Unicode.h"
#include "tools/data/engine/ChunkedOutput.h"
#include "tools/data/engine/LargeText.h"
#include "tools/data/engine/ScalarNumbers.h"

#include <QHash>

#include <cmath>

namespace CSVJSON {

namespace {

// Reads rows one at a time and hands each kept row's fields to `onRow`; the fields are views into
// a buffer that the next row reuses.
template <typename OnRow>
void readRows(QStringView text, OnRow&& onRow)
{
    // Fields sit back to back in `row`, and `ends` holds each field's end offset. For example,
    // `a,bc` gives row "abc" and ends {1, 3}.
    QString row;  // the current row's fields, one after the other
    std::vector<qsizetype> ends;
    std::vector<QStringView> fields;
    bool inQuotes = false;
    qsizetype runStart = 0;  // where the characters not yet copied into `row` begin
    // Copies the plain characters since `runStart`. Quotes, commas and line breaks are skipped
    // because `runStart` is moved past each one.
    auto copyRun = [&](qsizetype upTo) {
        if (upTo > runStart)
            row.append(text.sliced(runStart, upTo - runStart));
    };
    auto finishRow = [&] {
        // The last field's end is added here. An empty `row` means every field was empty, so a
        // line like ",," or a blank line is dropped.
        ends.push_back(row.size());
        if (!row.isEmpty()) {  // some field is not empty
            fields.clear();
            qsizetype begin = 0;
            for (const qsizetype end : ends) {
                fields.push_back(QStringView(row).sliced(begin, end - begin));
                begin = end;
            }
            onRow(fields);
        }
        // Resizing to zero keeps the capacity, so the buffers grow to about the longest row and
        // are then reused.
        row.resize(0);
        ends.clear();
    };

    const char16_t* s = text.utf16();
    // Walking by grapheme cluster means a comma or quote with a combining mark after it forms a
    // longer cluster, and so stays field text.
    unicode::GraphemeIterator characters(text);
    bool more = characters.next();
    while (more) {
        const qsizetype start = characters.start();
        const qsizetype end = characters.end();
        more = characters.next();
        // `c` is the character only for a one-unit cluster. A CR LF cluster counts as one line
        // break, and any other multi-unit cluster gives 0, so it never matches a delimiter.
        const char16_t c = end - start == 1 ? s[start] : (end - start == 2 && s[start] == u'\r' && s[start + 1] == u'\n' ? u'\n' : 0);
        if (c == u'"') {
            copyRun(start);
            // Inside quotes, a quote followed by a lone quote cluster stands for one literal
            // quote. Both are consumed, and `more` is advanced past the second.
            if (inQuotes && more && characters.cluster() == u"\"") {
                row.append(u'"');
                runStart = characters.end();
                more = characters.next();
            } else {
                // Any other quote toggles quoting wherever it stands, so `a"b,c"d` reads as one
                // field "ab,cd".
                inQuotes = !inQuotes;
                runStart = end;
            }
        } else if (!inQuotes && c == u',') {
            copyRun(start);
            // A comma closes the field at the current end of `row`.
            ends.push_back(row.size());
            runStart = end;
        } else if (!inQuotes && (c == u'\n' || c == u'\r')) {
            copyRun(start);
            finishRow();
            runStart = end;
        }
    }
    // The final field and row are finished even without a trailing line break; a trailing empty
    // line is dropped by the empty check.
    copyRun(text.size());
    finishRow();
}

// Only the member that matches `kind` holds a value; text cells carry nothing and are written from
// the original text.
enum class CellKind { null, boolean, integer, real, text };
struct Cell {
    CellKind kind = CellKind::text;
    bool boolean = false;
    std::int64_t integer = 0;
    double real = 0;
};

// `word` must be lowercase ASCII. Only A–Z in `text` is folded, and the lengths must match
// exactly, so "Yes" matches and "yess" does not.
bool equalsIgnoringAsciiCase(QStringView text, const char* word)
{
    qsizetype i = 0;
    for (; word[i]; ++i) {
        if (i >= text.size())
            return false;
        char16_t c = text[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        if (c != char16_t(word[i]))
            return false;
    }
    return i == text.size();
}

Cell classify(QStringView text)
{
    if (text.isEmpty())
        return {CellKind::null};
    // Lower-casing only turns ASCII into these words, so ASCII case is all there is to ignore.
    if (text.size() <= 5) {
        if (equalsIgnoringAsciiCase(text, "true") || equalsIgnoringAsciiCase(text, "yes"))
            return {CellKind::boolean, true};
        if (equalsIgnoringAsciiCase(text, "false") || equalsIgnoringAsciiCase(text, "no"))
            return {CellKind::boolean, false};
        if (equalsIgnoringAsciiCase(text, "null") || equalsIgnoringAsciiCase(text, "nil"))
            return {CellKind::null};
    }
    // Every number that can become JSON starts like this (NaN and infinity spellings stay text).
    const char16_t first = text[0].unicode();
    if ((first >= u'0' && first <= u'9') || first == u'+' || first == u'-' || first == u'.') {
        // The whole-number reader goes first, so "42" stays an integer and not 42.0. Only text it
        // rejects reaches the double reader, and a non-finite result stays text.
        if (const std::optional<std::int64_t> integer = numbers::readWholeNumber(text))
            return {CellKind::integer, false, *integer};
        if (const std::optional<double> real = ScalarNumbers::readDouble(text); real && std::isfinite(*real))
            return {CellKind::real, false, 0, *real};
    }
    return {CellKind::text};
}

// Writes the same typing as `typedValue`, straight into UTF-8 bytes, without building a
// `JsonValue`.
void appendCell(QByteArray& out, QStringView text)
{
    const Cell cell = classify(text);
    switch (cell.kind) {
    case CellKind::null: out.append("null"); break;
    case CellKind::boolean: out.append(cell.boolean ? "true" : "false"); break;
    case CellKind::integer: json::appendInteger(out, cell.integer); break;
    case CellKind::real: json::appendDouble(out, cell.real); break;
    case CellKind::text: json::appendString(out, text, true); break;
    }
}

bool containsAny(QStringView text, QStringView characters)
{
    for (const QChar c : text) {
        if (characters.contains(c))
            return true;
    }
    return false;
}

// An error result carries the message as its text and a row count of 0.
ConversionResult failure(const QString& message) { return {message, true, 0}; }

}  // namespace

std::vector<QStringList> parseCSV(QStringView text)
{
    std::vector<QStringList> rows;
    // The fields are views into a buffer the next row overwrites, so each one is copied into a
    // `QString` here.
    readRows(text, [&](const std::vector<QStringView>& fields) {
        QStringList row;
        row.reserve(qsizetype(fields.size()));
        for (const QStringView field : fields)
            row.append(field.toString());
        rows.push_back(std::move(row));
    });
    return rows;
}

JsonValue typedValue(QStringView cell)
{
    const Cell typed = classify(cell);
    switch (typed.kind) {
    case CellKind::null: return JsonValue();
    case CellKind::boolean: return JsonValue(typed.boolean);
    case CellKind::integer: return JsonValue(typed.integer);
    case CellKind::real: return JsonValue(typed.real);
    case CellKind::text: break;
    }
    return JsonValue(cell);
}

ConversionResult csvToJSON(QStringView input, bool firstRowHeader)
{
    LargeText::Builder text;
    // Uses the streaming writer with a consumer that appends every piece, so both entry points
    // write identical text.
    const Streamed streamed = csvToJSONUtf8(input, firstRowHeader, [&](QByteArrayView piece) { text.append(piece); });
    if (!streamed.error.isEmpty())
        return failure(streamed.error);
    return {text.take(), false, streamed.rowCount};
}

Streamed csvToJSONUtf8(QStringView input, bool firstRowHeader, const std::function<void(QByteArrayView)>& consumer)
{
    // Only spaces and tabs are trimmed, so the line breaks that end rows are still found by
    // `readRows`.
    const QStringView text = unicode::trimHorizontalWhiteSpace(input);
    if (text.isEmpty())
        return {};
    // The columns written, in order of first appearance, each with the field that gives its
    // value: a later column of the same name replaces an earlier one.
    struct Column {
        QByteArray key;  // already written as JSON
        qsizetype field;
    };
    std::vector<Column> columns;
    bool started = false;
    qsizetype objects = 0;
    ChunkedOutput output(consumer);
    QByteArray& out = output.bytes();
    readRows(text, [&](const std::vector<QStringView>& fields) {
        // The first kept row fixes the columns; any later row's width does not change them. In
        // header mode it is not written as data.
        if (!started) {
            started = true;
            out.append('[');
            QHash<QString, std::size_t> seen;
            for (qsizetype i = 0; i < qsizetype(fields.size()); ++i) {
                // Without a header, names run col0, col1, … by position, and the first row is also
                // written as data.
                const QString name = firstRowHeader ? fields[std::size_t(i)].toString() : QStringLiteral("col") + QString::number(i);
                const auto it = seen.constFind(name);
                if (it != seen.cend()) {
                    // A repeated name keeps its first position but takes the later field. For
                    // example, header "a,b,a" gives columns a (field 2) and b (field 1).
                    columns[it.value()].field = i;
                    continue;
                }
                seen.insert(name, columns.size());
                QByteArray key;
                json::appendString(key, name, true);
                columns.push_back({key, i});
            }
            if (firstRowHeader)
                return;
        }
        if (columns.empty())
            return;
        // A comma separates objects, each on its own line at indent 1, with members at indent 2.
        if (objects > 0)
            out.append(',');
        json::appendNewLine(out, 1);
        out.append('{');
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                out.append(',');
            json::appendNewLine(out, 2);
            out.append(columns[c].key);
            out.append(": ");
            const qsizetype field = columns[c].field;
            // A short row gives missing fields an empty view, which types as null. Fields beyond
            // the header's width are ignored.
            appendCell(out, field < qsizetype(fields.size()) ? fields[std::size_t(field)] : QStringView());
        }
        json::appendNewLine(out, 1);
        out.append('}');
        ++objects;
        // Flushing only between objects keeps every piece ending on a whole token.
        output.flushIfFull();
    });
    // Nothing was appended when no row was kept, so the error leaves the consumer untouched.
    if (!started)
        return {QStringLiteral("No data found in CSV."), 0};
    if (columns.empty())
        return {QStringLiteral("CSV has no columns."), 0};
    // A header row with no data writes just "[]", without a line break inside.
    if (objects > 0)
        json::appendNewLine(out, 0);
    out.append(']');
    output.flush();
    return {{}, objects};
}

QString cellText(const JsonValue& value)
{
    switch (value.type()) {
    case JsonValue::Type::null: return {};
    case JsonValue::Type::string: return value.toString();
    default: return json::writeText(value, {.escapeSlashes = true});
    }
}

QString quoteCSVField(QStringView text)
{
    // Only text holding a comma, a double quote, LF or CR is wrapped, with inner quotes doubled.
    // For example, `say "hi"` becomes `"say ""hi"""`.
    if (!containsAny(text, u",\"\n\r"))
        return text.toString();
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
    return out;
}

ConversionResult jsonToCSV(QStringView input)
{
    const QStringView text = unicode::trimHorizontalWhiteSpace(input);
    if (text.isEmpty())
        return {};
    const std::optional<QByteArray> utf8 = LargeText::toUtf8(text);
    if (!utf8)
        return failure(QStringLiteral("Invalid UTF-8 input."));
    const json::ReadResult read = json::read(*utf8);
    if (!read.ok())
        return failure(QStringLiteral("Invalid JSON: ") + read.error->message);
    const QString notObjects = QStringLiteral("JSON must be an array of objects (e.g. [{…}, {…}]).");
    if (!read.value.isArray())
        return failure(notObjects);
    const JsonArray& objects = read.value.toArray();
    // Every element is checked before any output, so one non-object fails the whole conversion.
    for (const JsonValue& element : objects) {
        if (!element.isObject())
            return failure(notObjects);
    }
    if (objects.empty())
        return {};

    // Columns follow each key's first appearance across all objects. For example,
    // [{"a":1},{"b":2,"a":3}] gives the header "a,b".
    QStringList columns;
    QHash<QString, qsizetype> columnOf;
    for (const JsonValue& object : objects) {
        for (const JsonMember& member : object.toObject()) {
            if (!columnOf.contains(member.key)) {
                columnOf.insert(member.key, columns.size());
                columns.append(member.key);
            }
        }
    }
    QString out;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (c > 0)
            out += u',';
        out += quoteCSVField(columns[c]);
    }
    std::vector<const JsonValue*> cells;
    for (const JsonValue& object : objects) {
        // Reset per object, so a missing key leaves an empty field. A JSON null also writes an
        // empty field through `cellText`.
        cells.assign(std::size_t(columns.size()), nullptr);
        for (const JsonMember& member : object.toObject())
            cells[std::size_t(columnOf.value(member.key))] = &member.value;  // the last duplicate wins
        out += u'\n';
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0)
                out += u',';
            if (cells[c])
                out += quoteCSVField(cellText(*cells[c]));
        }
    }
    // Counts every LF in the output. The header line adds none and each object line adds one, plus
    // any LF inside quoted cells.
    return {out, false, std::max<qsizetype>(0, out.count(u'\n'))};
}

ConversionResult convert(QStringView input, Mode mode, bool firstRowHeader)
{
    // Input of only spaces and tabs gives an empty, non-error result in either mode.
    if (unicode::trimHorizontalWhiteSpace(input).isEmpty())
        return {};
    return mode == Mode::jsonToCSV ? jsonToCSV(input) : csvToJSON(input, firstRowHeader);
}

QString outputHeader(const ConversionResult& result, Mode mode)
{
    // An empty output shows the mode's title; otherwise the count, singular only for exactly 1.
    if (result.text.isEmpty())
        return mode == Mode::jsonToCSV ? QStringLiteral("CSV output") : QStringLiteral("JSON output");
    return QString::number(result.rowCount) + (result.rowCount == 1 ? QStringLiteral(" row") : QStringLiteral(" rows"))
           + QStringLiteral(" converted");
}

QString inputTitle(Mode mode)
{
    return mode == Mode::csvToJSON ? QStringLiteral("INPUT - CSV") : QStringLiteral("INPUT - JSON");
}

QString placeholder(Mode mode)
{
    return mode == Mode::csvToJSON ? QStringLiteral("Paste CSV data here…") : QStringLiteral("Paste JSON array here…");
}

QString modeTitle(Mode mode)
{
    return mode == Mode::csvToJSON ? QStringLiteral("CSV → JSON") : QStringLiteral("JSON → CSV");
}

QString firstRowHeaderLabel() { return QStringLiteral("First row is header"); }

}  // namespace CSVJSON
