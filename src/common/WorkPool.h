#pragma once

#include <QThreadPool>

namespace common {

// The threads the program's own background work runs on: results worked out, pictures decoded and
// exported, large texts let go of. Qt's painter hands its larger fills to Qt's shared pool and waits
// for them on the UI thread, so long work queued there would hold up the window's painting; ours
// never takes those threads.
QThreadPool& workPool();

// Hands the memory freed by a large piece of work back to the system, on a pool thread. The C
// library keeps what a worker freed (a parsed document of hundreds of megabytes, say) for that
// worker's next allocations, so without this the program would stay that large after the work.
void returnFreedMemory();

}  // namespace common
