#pragma once

#include "tools/pdf/engine/PdfBackend.h"

// Every page's text through Poppler, in the order the page draws it, one page at a time in this
// thread. Nothing when the file cannot be opened (damaged, not a PDF, password needed, missing).
std::optional<pdf::PageTexts> readPageTexts(const QString& path);
