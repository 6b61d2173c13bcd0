#pragma once

#include "common/WorkPool.h"

#include <utility>

// Lets go of `value` on a pool thread. When it is the last hold on megabytes (the blocks of a long text,
// the string under them), freeing them takes the UI thread tens of milliseconds; a worker frees them
// while the window goes on answering. Other holds may remain: whichever lets go last frees.
template <typename T>
void releaseOffThread(T&& value)
{
    common::workPool().start([held = std::forward<T>(value)] {});
}
