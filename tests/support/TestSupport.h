#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <functional>

namespace testing_support {

// Runs the event loop until `done` holds or `timeoutMs` passes; returns whether it held.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 3000);
// Lets queued calls and zero-time timers run.
void drainEvents(int ms = 0);

}  // namespace testing_support
