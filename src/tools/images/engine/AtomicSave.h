#pragma once

#include <QByteArray>
#include <QString>

namespace images {

// Writes the bytes to the path all at once: into a temporary file beside it, then renamed over it. A
// failure at any step leaves whatever was at the path untouched, and answers false so the screen shows
// "Save Failed". A file that is still being read (the source itself, say) is never written into: the
// reader keeps the old file, the path gets the new one.
bool saveAtomically(const QString& path, const QByteArray& bytes);

}  // namespace images
