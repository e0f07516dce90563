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

// Each path once, in the order of adding; removing entries moves the others up, and each of them is
// still found by its path afterwards.
TEST(InputList, EachPathOnceThroughAddsAndRemoves) {
  InputList list;
  for (const char* path : {"/a", "/b", "/c", "/d"}) EXPECT_TRUE(list.Add(path, "s/"));
  EXPECT_FALSE(list.Add("/b", "other/"));  // the first entry stays as it was
  list.RemoveAt(std::vector<size_t>{1});
  list.RemoveAt({});
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"/a@s/", "/c@s/", "/d@s/"}));
  for (const char* path : {"/a", "/c", "/d"}) EXPECT_FALSE(list.Add(path, "")) << path;
  EXPECT_TRUE(list.Add("/b", ""));
  list.RemoveAt(std::vector<size_t>{0, 2});  // "/a" and "/d"
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"/c@s/", "/b@"}));
  EXPECT_EQ(list.PathAt(1), "/b");
  EXPECT_FALSE(list.Add("/b", ""));
  EXPECT_FALSE(list.Add("/c", ""));
  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_TRUE(list.Add("/c", ""));
  EXPECT_EQ(list.Size(), 1u);
}

// Removing several entries at once, at either end and in runs, keeps the rest in order and findable.
TEST(InputList, RemovingManyAtOnceKeepsTheRestInOrder) {
  const std::vector<std::pair<std::vector<size_t>, std::string>> cases = {
      {{0}, "bcdef"}, {{5}, "abcde"}, {{0, 1, 2, 3, 4, 5}, ""}, {{1, 3, 5}, "ace"}, {{0, 1, 4}, "cdf"}};
  for (const auto& [positions, left] : cases) {
    InputList list;
    for (const char name : std::string("abcdef")) list.Add(std::string(1, name), "");
    list.RemoveAt(positions);
    std::string paths;
    for (const InputEntry& entry : list) paths += entry.path;
    EXPECT_EQ(paths, left);
    for (const char name : std::string("abcdef"))
      EXPECT_EQ(list.Add(std::string(1, name), ""), left.find(name) == std::string::npos) << left << " " << name;
  }
}
