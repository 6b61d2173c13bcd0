#include "platform/SingleInstance.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

TEST(SingleInstance, SecondClaimWakesTheFirstAndTheLockDiesWithItsHolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("farrowby.socket");
    auto first = std::make_unique<SingleInstance>(path);
    ASSERT_TRUE(first->claim());
    QSignalSpy woken(first.get(), &SingleInstance::activationRequested);

    SingleInstance second(path);
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(testing_support::waitUntil([&] { return woken.count() == 1; }));

    // Once the first is gone (as after a crash), the next start runs on its own.
    first.reset();
    SingleInstance third(path);
    EXPECT_TRUE(third.claim());
}
