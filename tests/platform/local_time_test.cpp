#include "platform/local_time.h"
#include "support/time_zone.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(LocalTime, NowIsTheLocalClockCountedAsSeconds) {
  {
    const TimeZone zone("XYZ-3");  // three hours east of UTC, no daylight saving time
    EXPECT_NEAR(LocalSecondsNow(), std::time(nullptr) + 3 * 3600, 2);
    EXPECT_NEAR(LocalSecondsToUtc(LocalSecondsNow()), std::time(nullptr), 2);
  }
  const TimeZone zone("UTC");
  EXPECT_NEAR(LocalSecondsNow(), std::time(nullptr), 2);
}

TEST(LocalTime, TheOffsetIsTheOneInForceAtThatDate) {
  // New York's rules written out, so that no time zone database is needed.
  const TimeZone zone("EST5EDT,M3.2.0,M11.1.0");
  // 2023-01-15 12:00 and 2023-07-15 12:00 on the local clock: winter time, then summer time.
  EXPECT_EQ(LocalSecondsToUtc(1673784000), 1673784000 + 5 * 3600);
  EXPECT_EQ(LocalSecondsToUtc(1689422400), 1689422400 + 4 * 3600);
}
