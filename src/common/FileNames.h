#pragma once

#include <QString>
#include <QStringView>

namespace common {

// The longest file name the file systems we meet accept, in bytes of the name as stored.
inline constexpr qsizetype maxFileNameBytes = 255;

// The name a tool proposes for what it saves: the stem with the suffix after it, the stem cut at a whole
// character where the two together would be longer than a file name may be, so that the proposal can
// be saved as it stands.
QString fittedFileName(QStringView stem, QStringView suffix);

}  // namespace common
