#pragma once

#include <QString>
#include <QStringView>

namespace LineNumbers {

// Every line prefixed with its number, right-aligned in a column as wide as the largest number, and
// two spaces. The empty text gives the empty text.
QString numberedText(QStringView text);

// "Numbered output" for the empty text, else "<n> lines" (that word for every n).
QString header(QStringView text);

}  // namespace LineNumbers
