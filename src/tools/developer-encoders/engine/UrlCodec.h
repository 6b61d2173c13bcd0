#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// Percent-encoding text for URLs in two strengths, and strict percent-decoding.
namespace UrlCodec {

enum class Mode { encode, decode };
enum class EncodingStyle { queryValue, fullEncode };
inline constexpr std::array<Mode, 2> allModes{Mode::encode, Mode::decode};
inline constexpr std::array<EncodingStyle, 2> allStyles{EncodingStyle::queryValue, EncodingStyle::fullEncode};

// Segment titles: "Encode", "Decode"; "Query Value", "Full Encode".
QString rawValue(Mode mode);
QString rawValue(EncodingStyle style);
// The line beside the style picker.
QString styleDescription(EncodingStyle style);
// The input panel's placeholder in that mode.
QString inputPlaceholder(Mode mode);

// Every character outside the style's allowed set is written as its UTF-8 bytes, each as "%XX"
// with upper-case digits. Full Encode keeps only the unreserved characters (letters, digits,
// - . _ ~); Query Value also keeps ! $ & ' ( ) * + , ; = : @ / ?, so a URL keeps its structure.
// A lone surrogate is written as U+FFFD.
QString encode(QStringView text, EncodingStyle style);

// Each "%XX" (either case) becomes its byte and every other character its UTF-8 bytes; the bytes
// must then be well-formed UTF-8. A "+" stays a "+". No value when a "%" is not followed by two
// hexadecimal digits, the bytes are not UTF-8, or the text holds a lone surrogate.
std::optional<QString> decode(QStringView text);

struct Conversion {
    QString output;
    // "-" for no input; "<n> chars" after encoding ("-" for 0); "Decoded", or "Invalid
    // percent-encoding" when decoding failed and the output is the input unchanged.
    QString header;
    bool failed = false;
};
Conversion convert(QStringView text, Mode mode, EncodingStyle style);

}  // namespace UrlCodec
