/*
 * Forwards the images tool's atomic save to the shared implementation.
 */
#include "tools/images/engine/AtomicSave.h"

#include "common/AtomicSave.h"

namespace images {

bool saveAtomically(const QString& path, const QByteArray& bytes) { return saveFileAtomically(path, bytes); }

}  // namespace images
