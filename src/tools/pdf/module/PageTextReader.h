#pragma once

#include "tools/pdf/engine/PdfBackend.h"

// Every page's text through QtPdf.
//
// The text library does all its work under one lock for the whole process, and almost all of the time
// goes into building each page's characters, so one thread cannot go faster. A long document is
// therefore read by several copies of this process at once (forked, so they start with the document
// already open): each takes every n-th page, this process reads its own share meanwhile, and the
// shares are put back in page order. A share that a copy could not deliver is read here instead, so
// the result is the same, page for page, either way.
// `processes`: how many processes share a long document; 0 chooses from the idle cores.
std::optional<pdf::PageTexts> readPageTexts(const QString& path, int processes);
