#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

// The letter-case styles of the Case Converter. Words are separated only by space, tab, line feed,
// "_" and "-"; every other character (punctuation, carriage return, no-break space) belongs to a word.
// All mappings are the full, locale-independent Unicode ones of common/Unicode.h.

// Upper-cases the first character of every word and lower-cases the rest; separators stay in place.
QString titleCase(QStringView text);
// The words lower-cased and run together, each after the first starting with a capital.
QString camelCase(QStringView text);
// The words lower-cased and joined by `joiner` ("_" for snake_case, "-" for kebab-case).
QString joinLowercasedWords(QStringView text, QStringView joiner);

struct CaseVariant {
    QString label;
    std::function<QString(QStringView)> transform;
};

// UPPERCASE, lowercase, Title Case, camelCase, snake_case and kebab-case, in that order.
const std::vector<CaseVariant>& caseVariantTable();
