#pragma once

#include "tools/pdf/engine/PdfBackend.h"

// Every page's text through QtPdf.
std::optional<pdf::PageTexts> readPageTexts(const QString& path);
