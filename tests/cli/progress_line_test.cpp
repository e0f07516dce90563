// The progress line's texts and pace, on a clock the test moves and a sink that records.
#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

class ProgressLineTest : public ::testing::Test {
protected:
  ProgressLine::TimePoint now{};
  std::vector<std::string> drawn;
  ProgressLine line{[this] { return now; }, [this](std::string_view text) { drawn.emplace_back(text); }};
};

TEST_F(ProgressLineTest, APhaseShowsNothingBeforeItsFirstQuarterSecond) {
  line.Converting(0, 10);
  now += 249ms;
  line.Converting(3, 10);
  EXPECT_TRUE(drawn.empty());
  line.Erase();  // nothing drawn, nothing to erase
  EXPECT_TRUE(drawn.empty());

  // Erasing ends the phase: the next one starts quiet again.
  line.Collecting(5);
  now += 250ms;
  line.Collecting(6);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0], "Collecting: 6 files found, 0:00 elapsed");
  line.Erase();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1], "");
}

TEST_F(ProgressLineTest, ChangesAtMostFourTimesASecondHoweverOftenItIsTold) {
  for (int i = 0; i <= 600; ++i) {
    line.Converting(i, 600);
    now += 5ms;  // 3 seconds in all
  }
  // Changes at 0.25 s, 0.5 s, …, 3 s.
  EXPECT_EQ(drawn.size(), 12u);
}

TEST_F(ProgressLineTest, ATextThatWouldNotChangeIsNotDrawnAgain) {
  line.Collecting(7);
  now += 300ms;
  line.Collecting(7);
  now += 300ms;
  line.Collecting(7);  // still 0:00
  now += 500ms;
  line.Collecting(7);
  EXPECT_EQ(drawn, (std::vector<std::string>{"Collecting: 7 files found, 0:00 elapsed",
                                             "Collecting: 7 files found, 0:01 elapsed"}));
}

struct TextCase {
  std::chrono::milliseconds elapsed;
  int32_t done;
  int32_t total;
  const char* text;
};

TEST_F(ProgressLineTest, SaysFilesDoneRateElapsedAndRemainingTime) {
  const TextCase cases[] = {
      {1s, 0, 20, "Converting: 0 of 20 files, 0:01 elapsed"},  // no rate without a file done
      {2s, 5, 20, "Converting: 5 of 20 files, 2.5 files/s, 0:02 elapsed, 0:06 left"},
      {4s, 3, 10, "Converting: 3 of 10 files, 45.0 files/min, 0:04 elapsed, 0:10 left"},  // 9.33 s rounds up
      {2500ms, 500, 2000, "Converting: 500 of 2000 files, 200 files/s, 0:02 elapsed, 0:08 left"},
      {3723s, 100, 200, "Converting: 100 of 200 files, 1.6 files/min, 1:02:03 elapsed, 1:02:03 left"},
      {10s, 30, 30, "Converting: 30 of 30 files, 3.0 files/s, 0:10 elapsed, 0:00 left"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    ProgressLine fresh{[this] { return now; }, [this](std::string_view text) { drawn.emplace_back(text); }};
    drawn.clear();
    fresh.Converting(0, c.total);
    now += c.elapsed;
    fresh.Converting(c.done, c.total);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], c.text);
  }
}

}  // namespace
