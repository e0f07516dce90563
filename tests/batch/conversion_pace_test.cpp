// The pace of a run on a clock the test sets: the file in hand counted in part from the time the
// files before it took per byte, and the time left as the console and the window show it.
#include "batch/conversion_pace.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using TimePoint = ConversionPace::TimePoint;

TEST(ConversionPace, TheFileInHandMovesAtThePaceOfTheFilesBeforeIt) {
  const TimePoint start{};
  ConversionPace pace(start);
  EXPECT_EQ(pace.Done(start + 1s), 0);
  pace.Started(1, 1000, start);
  EXPECT_EQ(pace.Done(start + 3s), 0);  // the first file has no pace to go by
  pace.Started(2, 4000, start + 2s);    // 1000 bytes took 2 s: this one should take 8 s
  EXPECT_DOUBLE_EQ(pace.Done(start + 4s), 1.25);
  EXPECT_DOUBLE_EQ(pace.Done(start + 100s), 1.95);  // late, but never whole
  pace.Started(2, 9999, start + 50s);               // seen again: nothing changes
  EXPECT_DOUBLE_EQ(pace.Done(start + 4s), 1.25);
  // Files 3 and 4 went by between two looks: they count at the average size seen, 2500 bytes, so the
  // 4 files before took 12 s for 10000 bytes, and the fifth, of 3000 bytes, should take 3.6 s.
  pace.Started(5, 3000, start + 12s);
  EXPECT_NEAR(pace.Done(start + 12s + 1800ms), 4.5, 1e-9);
}

TEST(ConversionPace, TimeLeftFollowsThePaceSoFar) {
  struct Case {
    double done;
    int32_t total;
    std::chrono::milliseconds elapsed;
    std::optional<std::chrono::seconds> left;
  } cases[] = {
      {0, 10, 5000ms, std::nullopt},  // nothing done yet
      {2, 10, 0ms, std::nullopt},
      {2, 10, 4000ms, 16s},
      {2.5, 4, 5000ms, 3s},
      {1, 3, 1001ms, 3s},  // rounded up: "0:00 left" only at the end
      {4, 4, 9000ms, 0s},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeLeft(c.done, c.total, c.elapsed), c.left) << c.done << " " << c.total;
}

TEST(DurationText, MinutesAndSecondsWithHoursFromTheFirstHour) {
  EXPECT_EQ(DurationText(0s), "0:00");
  EXPECT_EQ(DurationText(59s), "0:59");
  EXPECT_EQ(DurationText(754s), "12:34");
  EXPECT_EQ(DurationText(3599s), "59:59");
  EXPECT_EQ(DurationText(3600s), "1:00:00");
  EXPECT_EQ(DurationText(90061s), "25:01:01");
}

}  // namespace
