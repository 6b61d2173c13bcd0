#include "common/JsonReader.h"
#include "tools/data/engine/CSVJSON.h"

#include <cstddef>
#include <cstdint>

// The reader over any text, and both conversions. Rows always hold a non-empty field; CSV → JSON
// gives an array of as many objects as it counts; and rows written back as CSV read back the same
// (for ASCII text, where no combining mark can join a separator).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<QStringList> rows = CSVJSON::parseCSV(text);
    QStringList lines;
    for (const QStringList& row : rows) {
        bool someText = false;
        QStringList fields;
        for (const QString& field : row) {
            someText = someText || !field.isEmpty();
            fields.append(CSVJSON::quoteCSVField(field));
        }
        if (row.isEmpty() || !someText)
            __builtin_trap();
        lines.append(fields.join(u','));
    }
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii && CSVJSON::parseCSV(lines.join(u'\n')) != rows)
        __builtin_trap();

    for (const bool header : {true, false}) {
        const CSVJSON::ConversionResult json = CSVJSON::csvToJSON(text, header);
        if (json.isError || json.text.isEmpty())
            continue;
        const json::ReadResult read = json::read(json.text.toUtf8());
        if (!read.ok() || !read.value.isArray() || qsizetype(read.value.toArray().size()) != json.rowCount)
            __builtin_trap();
        const CSVJSON::ConversionResult csv = CSVJSON::jsonToCSV(json.text);
        if (csv.isError || csv.rowCount < json.rowCount)
            __builtin_trap();
    }
    CSVJSON::jsonToCSV(text);
    return 0;
}
