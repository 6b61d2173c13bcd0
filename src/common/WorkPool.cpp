#include "common/WorkPool.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace common {

namespace {
// Idle workers end after a second, so a program at rest keeps none.
struct ProgramPool : QThreadPool {
    ProgramPool() { setExpiryTimeout(1000); }
};
Q_GLOBAL_STATIC(ProgramPool, programPool)
}  // namespace

QThreadPool& workPool() { return *programPool(); }

void returnFreedMemory()
{
#if defined(__GLIBC__)
    workPool().start([] { malloc_trim(0); });
#endif
}

}  // namespace common
