#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Builds a font file from the tables of an installed OpenType or TrueType face, changed in two ways:
// the substitutions that draw two or more characters as one sign (the features liga, clig, dlig, hlig
// and calt: "!=" as "≠", "->" as an arrow) have no lookups left, so every character is drawn by its
// own glyph; and the family is renamed, so the changed face sits beside the installed one instead of
// taking its place. Everything else, outlines, metrics and the other features, stays as it was.
namespace OpenTypeFont {

// `tables` maps each four-letter tag to the table's bytes. The face's family (its typographic family,
// else its family) is replaced by `newFamily` wherever it occurs in the family, full, unique and
// PostScript names, there without spaces. Returns the whole font, or nothing where the tables cannot be
// read as a font.
QByteArray withoutLigatures(const QMap<QByteArray, QByteArray>& tables, const QString& newFamily);

// The same steps on single tables, for the tests and the fuzz target: the GSUB table with the joining
// features emptied, and the naming table with the family renamed; nothing where the table is malformed.
QByteArray gsubWithoutLigatures(const QByteArray& gsub);
QByteArray renamedNameTable(const QByteArray& name, const QString& newFamily);

}  // namespace OpenTypeFont
