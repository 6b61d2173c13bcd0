#include "support/TestSupport.h"
#include "toolkit/FileBanner.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <optional>

// Every message schedules its own hide: a second refusal does not prolong the banner of the first, and
// the banner goes when the earliest pending hide comes due. A timer of a hide's length started right
// after a message fires after that message's hide and before any later one's, however late the event
// loop gets to them: what the banner shows then tells which hide came.
TEST(FileBanner, HidesWhenTheEarliestPendingLifetimeEnds)
{
    QWidget host;
    host.resize(500, 300);
    host.show();
    FileBanner banner(&host);
    const int lifetime = 300;
    std::optional<bool> shownAfterFirstHide, shownAfterSecondHide;
    banner.showMessage(QStringLiteral("first"), lifetime);
    testing_support::AfterTimer afterFirst(lifetime, [&] {
        shownAfterFirstHide = banner.isShown();
        // The second hide still comes due: a message shown in between is hidden by it, long before its own.
        banner.showMessage(QStringLiteral("third"), 100 * lifetime);
    });
    banner.showMessage(QStringLiteral("second"), lifetime);
    testing_support::AfterTimer afterSecond(lifetime, [&] { shownAfterSecondHide = banner.isShown(); });
    EXPECT_TRUE(banner.isShown());
    EXPECT_EQ(banner.message(), QStringLiteral("second"));
    ASSERT_TRUE(afterSecond.waitFired());
    EXPECT_EQ(shownAfterFirstHide, false);  // the first one's hide, not the second's
    EXPECT_EQ(shownAfterSecondHide, false);

    // Centred over the host, a fixed distance below its top, once it has come in.
    banner.showMessage(QStringLiteral("placed"), 100 * lifetime);
    EXPECT_TRUE(testing_support::waitUntil([&] { return banner.y() == FileBanner::topOffset; })) << banner.y();
    EXPECT_NEAR(banner.x() + banner.width() / 2.0, host.width() / 2.0, 1.0);
}
