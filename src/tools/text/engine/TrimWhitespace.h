#pragma once

#include <QString>
#include <QStringView>

namespace TrimWhitespace {

struct Result {
    QString text;
    qint64 trimmed = 0;  // kept lines that lost white space
    qint64 blank = 0;    // lines dropped because nothing but white space was in them
};

// Removes spaces and tabs (every space separator, the no-break space among them) at both ends of each
// line and drops the lines left empty. Carriage returns and other controls are kept.
Result trimLines(QStringView text);

// "Trimmed output" for the empty text, else "<t> trimmed · <b> blank removed".
QString header(QStringView text, const Result& result);

}  // namespace TrimWhitespace
