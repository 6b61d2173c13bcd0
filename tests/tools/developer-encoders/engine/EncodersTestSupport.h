#pragma once

#include <QString>
#include <QStringView>

#include <ostream>

// Texts in failure messages as readable UTF-8 rather than code-unit dumps.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace encoders_test {
// The text exactly as written: unlike QString::fromUtf16, a leading U+FEFF stays.
inline QString u(const char16_t* text) { return QStringView(text).toString(); }
}  // namespace encoders_test
