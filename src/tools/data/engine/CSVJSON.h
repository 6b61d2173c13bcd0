#pragma once

#include "common/JsonValue.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

// The CSV ↔ JSON tool: a lenient, quote-aware CSV reader; CSV to a pretty JSON array of objects
// keyed by a header row (or col0, col1, …) with every cell typed; and a JSON array of objects to
// CSV under a header line of every key.
namespace CSVJSON {

enum class Mode { csvToJSON = 0, jsonToCSV = 1 };

struct ConversionResult {
    QString text;  // the output, or the message when `isError`
    bool isError = false;
    // What the output header counts: the objects written (CSV → JSON), or the output's lines after
    // the header line (JSON → CSV), so a cell holding a line break counts twice.
    qsizetype rowCount = 0;
    friend bool operator==(const ConversionResult&, const ConversionResult&) = default;
};

// The rows of a CSV text, walked by user-perceived character: a double quote opens or closes
// quoting wherever it stands and a doubled one inside quotes stands for one; outside quotes a
// comma ends a field and LF, CR or CR LF a row. Rows whose fields are all empty are dropped; an
// unclosed quote runs to the end. Fields are kept exactly as read.
std::vector<QStringList> parseCSV(QStringView text);

// A cell as JSON: empty or null/nil → null; true/yes, false/no (any case) → a Boolean; an optional
// sign and ASCII digits within 64 bits → an integer; a whole C-locale double → a double; anything
// else, NaN and infinity spellings and numbers beyond a double included, → the text itself.
JsonValue typedValue(QStringView cell);

// Errors: "No data found in CSV.", "CSV has no columns.". Forward slashes are written "\/".
ConversionResult csvToJSON(QStringView input, bool firstRowHeader);
// The same output as UTF-8, handed on in pieces while it is written, so that a large result never
// has to be held whole. On an error nothing has been handed on.
struct Streamed {
    QString error;
    qsizetype rowCount = 0;
};
Streamed csvToJSONUtf8(QStringView input, bool firstRowHeader, const std::function<void(QByteArrayView)>& consumer);
// Errors: "Invalid UTF-8 input.", "Invalid JSON: " and the reader's reason, "JSON must be an array
// of objects (e.g. [{…}, {…}])."
ConversionResult jsonToCSV(QStringView input);

// A cell's text before quoting: empty for null, compact JSON for arrays and objects.
QString cellText(const JsonValue& value);
// Quoted, with quotes doubled, when the text holds a comma, a double quote, LF or CR.
QString quoteCSVField(QStringView text);

// Empty for input that is only spaces and tabs; otherwise the conversion in the mode's direction.
ConversionResult convert(QStringView input, Mode mode, bool firstRowHeader);
// "2 rows converted", "1 row converted"; "JSON output" / "CSV output" for an empty text.
QString outputHeader(const ConversionResult& result, Mode mode);
QString inputTitle(Mode mode);    // "INPUT - CSV", "INPUT - JSON"
QString placeholder(Mode mode);   // "Paste CSV data here…", "Paste JSON array here…"
QString modeTitle(Mode mode);     // "CSV → JSON", "JSON → CSV"
QString firstRowHeaderLabel();    // "First row is header"

}  // namespace CSVJSON
