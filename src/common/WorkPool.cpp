#include "common/WorkPool.h"

namespace common {

namespace {
// Idle workers end after a second, so a program at rest keeps none.
struct ProgramPool : QThreadPool {
    ProgramPool() { setExpiryTimeout(1000); }
};
Q_GLOBAL_STATIC(ProgramPool, programPool)
}  // namespace

QThreadPool& workPool() { return *programPool(); }

}  // namespace common
