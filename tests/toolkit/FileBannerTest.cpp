#include "support/TestSupport.h"
#include "toolkit/FileBanner.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QWidget>

// Every message schedules its own hide: a second refusal does not prolong the banner of the first, and
// the banner goes when the earliest pending hide comes due.
TEST(FileBanner, HidesWhenTheEarliestPendingLifetimeEnds)
{
    QWidget host;
    host.resize(500, 300);
    host.show();
    FileBanner banner(&host);
    // Spaced widely, so a loaded machine's late timers cannot blur which hide came first.
    const int lifetime = 2000;
    const int gap = 1000;
    QElapsedTimer clock;
    clock.start();
    banner.showMessage(QStringLiteral("first"), lifetime);
    testing_support::drainEvents(gap);
    banner.showMessage(QStringLiteral("second"), lifetime);
    EXPECT_TRUE(banner.isShown());
    EXPECT_EQ(banner.message(), QStringLiteral("second"));
    ASSERT_TRUE(testing_support::waitUntil([&] { return !banner.isShown(); }, 5000));
    EXPECT_LT(clock.elapsed(), gap + lifetime);  // the first one's hide, not the second's

    // The second hide still comes due: a message shown in between is hidden by it, long before its own.
    banner.showMessage(QStringLiteral("third"), 10000);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !banner.isShown(); }, 5000));
    EXPECT_LT(clock.elapsed(), gap + lifetime + 1500);

    // Centred over the host, a fixed distance below its top, once it has come in.
    banner.showMessage(QStringLiteral("placed"), 5000);
    testing_support::drainEvents(FileBanner::animationMs + 100);
    EXPECT_EQ(banner.y(), FileBanner::topOffset);
    EXPECT_NEAR(banner.x() + banner.width() / 2.0, host.width() / 2.0, 1.0);
}
