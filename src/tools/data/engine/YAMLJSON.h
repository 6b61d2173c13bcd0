#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The two conversions of the YAML ↔ JSON tool and the texts its screen shows around them.
namespace YAMLJSON {

enum class Mode { yamlToJSON = 0, jsonToYAML = 1 };

struct Conversion {
    QString text;  // the output, or the message of the error panel
    bool isError = false;
    friend bool operator==(const Conversion&, const Conversion&) = default;
};

// Pretty JSON with sorted keys. An indented paste is read as a whole: the indentation common to
// its significant lines is set aside. Errors: "Could not parse YAML. Only basic YAML is supported.",
// "Could not parse YAML. Nesting deeper than 49 levels is not supported.", "Could not serialize to
// JSON: " and the writer's reason (a NaN or an infinity).
Conversion yamlToJSON(QStringView text);
// The same output as UTF-8, for writing it out without a UTF-16 copy; `error` set on failure.
struct Utf8Output {
    QByteArray bytes;
    QString error;
};
Utf8Output yamlToJSONUtf8(QStringView text);
// Block YAML from JSON (a bare scalar accepted). Errors: "Invalid UTF-8 input.", "Invalid JSON: "
// and the reader's reason.
Conversion jsonToYAML(QStringView text);

// Empty for input that is only spaces and tabs; otherwise the conversion in the mode's direction.
Conversion convert(QStringView input, Mode mode);
// "JSON - 3 lines", "YAML - 1 line", or "JSON output" / "YAML output" for an empty text.
QString outputHeader(const Conversion& conversion, Mode mode);
// "INPUT - YAML" / "INPUT - JSON", "Paste YAML here…" / "Paste JSON here…", the segment titles.
QString inputTitle(Mode mode);
QString placeholder(Mode mode);
QString modeTitle(Mode mode);  // "YAML → JSON", "JSON → YAML"

}  // namespace YAMLJSON
