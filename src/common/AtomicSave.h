#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes to the path all at once: into a temporary file beside it, then renamed over it. A
// failure at any step leaves whatever was at the path untouched and answers false, so the screen can
// say "Save Failed" instead of reporting a save that did not happen. A file that is still being read
// (the source itself, say) is never written into: the reader keeps the old file, the path gets the new.
// `failure`, when given, receives the system's reason on failure ("No space left on device").
bool saveFileAtomically(const QString& path, const QByteArray& bytes, QString* failure = nullptr);
