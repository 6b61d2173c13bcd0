#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

// Faults made on purpose, each in a case of its own; ctest expects the sanitizers' report from each, so
// the test programs' sanitizer settings are known to be in force and the leak suppressions known to
// leave a leak in our own code visible wherever Qt called it from.

namespace {

// Kept out of the optimiser's sight so the allocation is made and the pointer dropped.
void* volatile sink = nullptr;

__attribute__((noinline)) void leakFromATimer() { sink = std::malloc(1234); sink = nullptr; }
__attribute__((noinline)) void leakFromAKeyPress() { sink = std::malloc(2345); sink = nullptr; }

class LeakingField : public QWidget
{
protected:
    void keyPressEvent(QKeyEvent*) override { leakFromAKeyPress(); }
};

__attribute__((noinline)) int* addressOfALocal()
{
    int local = 7;
    int* volatile address = &local;
    return address;
}

}  // namespace

TEST(SanitizerProbe, LeakInATimerSlot)
{
    bool fired = false;
    QTimer::singleShot(0, qApp, [&] {
        leakFromATimer();
        fired = true;
    });
    ASSERT_TRUE(testing_support::waitUntil([&] { return fired; }));
}

TEST(SanitizerProbe, LeakInAnEventHandler)
{
    LeakingField field;
    QTest::keyClick(&field, Qt::Key_A);
}

TEST(SanitizerProbe, UseOfAStackFrameAfterItsReturn)
{
    int* dangling = addressOfALocal();
    EXPECT_EQ(*dangling, 7);
}
