#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

struct ReplaceResult {
    QString text;
    std::int64_t count = 0;
};

// Replaces every occurrence of `find` in `input`, left to right. Canonically equivalent text
// matches; case is ignored unless `caseSensitive`. The search resumes after each inserted
// replacement, so a replacement is never searched again and occurrences never overlap.
ReplaceResult replaceAll(QStringView input, QStringView find, QStringView replacement, bool caseSensitive);

// "Preview" while nothing is searched, else "<n> replacement(s)" or "No matches".
QString replacementHeader(QStringView find, std::int64_t count);
