#include "platform/memory_file.h"

#include "platform/stop_request.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

// Encoders seek back to fill in headers and seek past the end to leave room; a reused buffer still
// holds the bytes of the previous file, which must never show through a gap.
TEST(MemoryFile, SeeksAndGapsBehaveAsInARealFileOverAReusedBuffer) {
  std::vector<uint8_t> storage(16, 0xEE);  // left over from an earlier file
  MemoryFile file(storage);
  EXPECT_TRUE(file.Bytes().empty());
  ASSERT_TRUE(file.Write("abcd", 4));
  ASSERT_TRUE(file.Seek(3, SEEK_CUR));  // a gap of three bytes
  ASSERT_TRUE(file.Write("ef", 2));
  ASSERT_TRUE(file.Seek(1, SEEK_SET));
  ASSERT_TRUE(file.Write("X", 1));
  EXPECT_EQ(file.Tell(), 2u);
  const std::vector<uint8_t> expected = {'a', 'X', 'c', 'd', 0, 0, 0, 'e', 'f'};
  EXPECT_EQ(std::vector<uint8_t>(file.Bytes().begin(), file.Bytes().end()), expected);

  ASSERT_TRUE(file.Seek(-2, SEEK_END));
  char tail[4] = {};
  EXPECT_EQ(file.Read(tail, 2, 2), 1u);  // whole elements only, as fread
  EXPECT_STREQ(tail, "ef");
  EXPECT_TRUE(file.AtEnd());
  EXPECT_FALSE(file.Seek(-1, SEEK_SET));
  EXPECT_FALSE(file.Incomplete());
}

// A stop asked of the thread's work makes the next write fail, and the file remembers it; outside
// the stopped work the same kind of file takes bytes again.
TEST(MemoryFile, AStopAskedRefusesTheNextWriteAndMarksTheFileIncomplete) {
  std::vector<uint8_t> storage;
  std::atomic<bool> keepGoing = true;
  {
    const StopScope scope(keepGoing);
    MemoryFile file(storage);
    ASSERT_TRUE(file.Write("ab", 2));
    keepGoing = false;
    EXPECT_TRUE(StopAsked());
    EXPECT_FALSE(file.Write("cd", 2));
    EXPECT_TRUE(file.Incomplete());
    EXPECT_EQ(file.Bytes().size(), 2u);
  }
  EXPECT_FALSE(StopAsked());
  MemoryFile after(storage);
  EXPECT_TRUE(after.Write("ef", 2));
  EXPECT_FALSE(after.Incomplete());
}
