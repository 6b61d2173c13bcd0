/*
 * Runs the two conversions of the YAML ↔ JSON tool and builds the labels its screen shows. YAML
 * text goes through YAMLParser with common indentation removed, then through the JSON writer with
 * pretty output and sorted keys. JSON text is trimmed, encoded to UTF-8, read by the JSON reader
 * with bare scalars allowed, and handed to YAMLEmitter. convert picks the direction and gives an
 * empty result for blank input, and outputHeader counts the lines of whatever came out.
 */
#include "tools/data/engine/YAMLJSON.h"

#include "common/JsonReader.h"
#include "common/JsonWriter.h"
#include "common/Unicode.h"
#include "tools/data/engine/LargeText.h"
#include "tools/data/engine/YAMLEmitter.h"
#include "tools/data/engine/YAMLParser.h"

namespace YAMLJSON {

Conversion yamlToJSON(QStringView text)
{
    Utf8Output output = yamlToJSONUtf8(text);
    if (!output.error.isEmpty())
        return {output.error, true};
    // Both directions of YAML reading share the UTF-8 path; only a successful result is decoded
    // here, and the bytes are handed over with std::move.
    return {LargeText::fromUtf8(std::move(output.bytes)).text, false};
}

Utf8Output yamlToJSONUtf8(QStringView text)
{
    // Trailing blanks go; leading ones are part of the indentation the parser sets aside.
    QStringView rest = text;
    // Only trailing spaces and tabs are chopped; trailing line breaks stay and become blank,
    // non-significant lines.
    while (!rest.isEmpty() && unicode::isHorizontalWhiteSpace(rest.back().unicode()))
        rest.chop(1);
    const YAMLParser::Result parsed = YAMLParser::parseYAML(rest, {.removeCommonIndentation = true});
    switch (parsed.status) {
    case YAMLParser::Result::Status::noContent:
        return {{}, QStringLiteral("Could not parse YAML. Only basic YAML is supported.")};
    case YAMLParser::Result::Status::tooDeep:
        return {{}, QStringLiteral("Could not parse YAML. Nesting deeper than 49 levels is not supported.")};
    case YAMLParser::Result::Status::ok: break;
    }
    // The writer can still refuse the parsed value, for example a NaN or an infinity, which
    // becomes the serialize error below.
    const json::WriteResult written = json::write(parsed.value, {.pretty = true, .sortKeys = true});
    if (!written.ok())
        return {{}, QStringLiteral("Could not serialize to JSON: ") + *written.error};
    return {written.text, {}};
}

Conversion jsonToYAML(QStringView text)
{
    std::optional<QByteArray> utf8 = LargeText::toUtf8(unicode::trimHorizontalWhiteSpace(text));
    if (!utf8)
        return {QStringLiteral("Invalid UTF-8 input."), true};
    const json::ReadResult read = json::read(*utf8, {.allowFragments = true});
    utf8.reset();  // the values hold their own text; the copy goes before the output grows
    if (!read.ok())
        return {QStringLiteral("Invalid JSON: ") + read.error->message, true};
    return {YAMLEmitter::emitYAML(read.value), false};
}

Conversion convert(QStringView input, Mode mode)
{
    // Blank input gives the default Conversion, with empty text and no error, so outputHeader
    // falls back to "JSON output" or "YAML output".
    if (unicode::trimHorizontalWhiteSpace(input).isEmpty())
        return {};
    return mode == Mode::jsonToYAML ? jsonToYAML(input) : yamlToJSON(input);
}

QString outputHeader(const Conversion& conversion, Mode mode)
{
    const bool json = mode == Mode::yamlToJSON;
    if (conversion.text.isEmpty())
        return json ? QStringLiteral("JSON output") : QStringLiteral("YAML output");
    // A text without line feeds is one line: "a: 1" gives "YAML - 1 line", and "a:\n  b: 1" gives
    // "YAML - 2 lines".
    const qsizetype lines = conversion.text.count(u'\n') + 1;
    return (json ? QStringLiteral("JSON - ") : QStringLiteral("YAML - ")) + QString::number(lines)
           + (lines == 1 ? QStringLiteral(" line") : QStringLiteral(" lines"));
}

QString inputTitle(Mode mode)
{
    return mode == Mode::yamlToJSON ? QStringLiteral("INPUT - YAML") : QStringLiteral("INPUT - JSON");
}

QString placeholder(Mode mode)
{
    return mode == Mode::yamlToJSON ? QStringLiteral("Paste YAML here…") : QStringLiteral("Paste JSON here…");
}

QString modeTitle(Mode mode)
{
    return mode == Mode::yamlToJSON ? QStringLiteral("YAML → JSON") : QStringLiteral("JSON → YAML");
}

}  // namespace YAMLJSON
