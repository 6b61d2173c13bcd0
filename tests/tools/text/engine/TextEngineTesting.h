#pragma once

#include <QString>

// Expected texts written as UTF-16 literals, so the test says exactly which code units it means.
inline QString u(const char16_t* text) { return QString::fromUtf16(text); }
