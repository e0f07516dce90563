/*
 * Checks the summary that a run ends with. The first line gives the files converted out of the
 * total, with the bytes read and written, then counts of kept outputs and failures. Each failed
 * file then gets its own Failed line.
 */
#include "cli/summary_lines.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(SummaryLines, TotalsThenEachFailedFileWithItsReason) {
  EXPECT_EQ(SummaryLines({.converted = 20, .sourceBytes = 3'100'000, .outputBytes = 1'200'000}, 20),
            Lines{"Converted 20 of 20 files: 3.1 MB read, 1.2 MB written"});
  // 1,249,000 bytes prints as 1.2 MB. A failure with an empty reason prints without a trailing
  // colon.
  EXPECT_EQ(SummaryLines({.converted = 18,
                          .sourceBytes = 3'100'000,
                          .outputBytes = 1'249'000,
                          .failed = {{"/in/a b.bmp", "not a bitmap, or damaged"}, {"/in/c.bmp", ""}}},
                         20),
            (Lines{"Converted 18 of 20 files: 3.1 MB read, 1.2 MB written; 2 failed",
                   "Failed: /in/a b.bmp: not a bitmap, or damaged", "Failed: /in/c.bmp"}));
  // Byte counts of zero print as "0 bytes" rather than in MB.
  EXPECT_EQ(SummaryLines({.failed = {{"/x.bmp", "disk full"}}}, 1),
            (Lines{"Converted 0 of 1 files: 0 bytes read, 0 bytes written; 1 failed", "Failed: /x.bmp: disk full"}));
  // Files whose outputs were kept are counted, not listed.
  EXPECT_EQ(SummaryLines({.converted = 1, .skipped = 3, .failed = {{"/y.bmp", "disk full"}}}, 5),
            (Lines{"Converted 1 of 5 files: 0 bytes read, 0 bytes written; 3 skipped, their outputs kept; 1 failed",
                   "Failed: /y.bmp: disk full"}));
}

}  // namespace
