#pragma once

#include "tools/pdf/engine/PdfBackend.h"

#include <QString>

namespace pdf {

// The text shown for a document: each page that yields text, in order, with "\n\n--- Page <N> ---\n\n"
// in front of it whenever text came before. Line ends inside a page become LF.
QString joinPageTexts(const QList<std::optional<QString>>& pages);

}  // namespace pdf
