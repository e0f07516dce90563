#include "batch/input_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Paths(const InputList& list) {
  std::vector<std::string> paths;
  for (const InputEntry& entry : list) paths.push_back(entry.path + "@" + entry.relativeSubfolder);
  return paths;
}

}  // namespace

// Each path once, in the order of adding; removing one moves the others up, and each of them is still
// found by its path afterwards.
TEST(InputList, EachPathOnceThroughAddsAndRemoves) {
  InputList list;
  for (const char* path : {"/a", "/b", "/c", "/d"}) EXPECT_TRUE(list.Add(path, "s/"));
  EXPECT_FALSE(list.Add("/b", "other/"));  // the first entry stays as it was
  list.Remove("/b");
  list.Remove("/missing");
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"/a@s/", "/c@s/", "/d@s/"}));
  for (const char* path : {"/a", "/c", "/d"}) EXPECT_FALSE(list.Add(path, "")) << path;
  EXPECT_TRUE(list.Add("/b", ""));
  list.Remove("/a");
  list.Remove("/d");
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"/c@s/", "/b@"}));
  EXPECT_FALSE(list.Add("/b", ""));
  EXPECT_FALSE(list.Add("/c", ""));
  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_TRUE(list.Add("/c", ""));
  EXPECT_EQ(list.Size(), 1u);
}
