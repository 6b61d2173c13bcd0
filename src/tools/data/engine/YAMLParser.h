#pragma once

#include "common/JsonValue.h"

#include <QString>
#include <QStringView>

// The reader of the YAML ↔ JSON tool: the basic YAML people paste (block mappings and sequences
// nested by indentation, comments, blank lines, plain and quoted scalars, one-line flow sequences and
// mappings) into a value the JSON writer can write. It is lenient: a line it cannot place is
// skipped, an unclosed flow collection is empty, an unreadable scalar is text. It fails only on a
// text without a significant line, and on a document nested deeper than the emitter writes.
//
// Lines end at line feeds; a carriage return right before one is dropped, so CR LF text reads like
// LF text. Indentation is the count of leading spaces (a tab ends it). White space, where trimmed,
// is the tab and the space separators (Zs). Double-quoted texts, keys and items are read with the
// escapes \\ \" \n \t \r and \uXXXX in one left-to-right pass; single-quoted texts only turn \" \n
// and \t into what they stand for.
namespace YAMLParser {

// Values nest at most this deep (the top-level collection is at depth 0), like the emitter writes.
inline constexpr int maxDepth = 49;

struct Result {
    enum class Status { ok, noContent, tooDeep };
    Status status = Status::noContent;
    JsonValue value;  // a mapping (object) or a sequence (array) when `ok`
};

struct Options {
    // Read the text as if the indentation common to all its significant lines were not there, and
    // the first line's leading white space neither: a paste that is indented as a whole reads whole.
    bool removeCommonIndentation = false;
};

Result parseYAML(QStringView text, Options options = {});

// One scalar: quoted text, null, a Boolean, a 64-bit integer, a double, or text (cut before " #").
JsonValue parseScalar(QStringView text);
// "[a, b]" as a sequence of scalars split at every comma; empty unless bracketed.
JsonValue parseFlowSequence(QStringView text);
// "{a: 1, b: 2}" as a mapping of scalars; pieces without ": " are skipped; empty unless braced.
JsonValue parseFlowMapping(QStringView text);

}  // namespace YAMLParser
