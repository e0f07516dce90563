// Every output of a console run gets a name of its own, as a user with a real folder meets it:
// sources of one stem, flattened trees, a run repeated over a folder that grows, and input roots
// written in every way a shell lets one write them. Outputs are read back with ImageMagick.
#include "support/images.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class ConsoleOutputsTest : public ::testing::Test {
protected:
  void SetUp() override { RunCommand("mkdir -p " + Quote(dir.File("in")) + " " + Quote(dir.File("out"))); }
  int Run(const std::string& options, std::string* output = nullptr) {
    std::string ignored;
    return RunCommand("cd " + Quote(dir.Path()) + " && XDG_RUNTIME_DIR=" + Quote(dir.Path()) + " " +
                          Quote(VANTOREL_EXE) + " " + options + " 2>&1",
                      output ? output : &ignored);
  }
  // A bitmap `width` pixels wide, so that each output shows which source it came from.
  void Source(const std::string& name, unsigned width) {
    RunCommand("mkdir -p " + Quote(dir.File(name.substr(0, name.find_last_of('/')))));
    SaveBmp(MakeColourful(width, 3), dir.File(name));
  }
  unsigned Width(const std::string& name) { return DecodeWithImageMagick(dir.File(name)).width; }
  // Every file below `folder`, with its bytes, in name order.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> Tree(const std::string& folder) {
    std::string listing;
    RunCommand("cd " + Quote(dir.File(folder)) + " && find . -type f | LC_ALL=C sort", &listing);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (size_t at = 0, end; (end = listing.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string name = listing.substr(at, end - at);
      files.emplace_back(name, ReadBytes(dir.File(folder + "/" + name)));
    }
    return files;
  }
  static bool Has(const std::string& output, const std::string& line) {
    return output.find(line + "\n") != std::string::npos;
  }
  ScratchFolder dir;
};

}  // namespace

// a.bmp, a.dib and a.rle want one a.png: the first in input order has it, the others fail with the
// reason, the run says so and ends with status 2; one thread and two give the same tree.
TEST_F(ConsoleOutputsTest, SourcesOfOneStemNeverShareAnOutput) {
  Source("in/a.bmp", 4);
  Source("in/a.dib", 5);
  Source("in/a.rle", 6);
  Source("in/x/b.bmp", 7);
  Source("in/y/b.bmp", 8);
  for (const char* threads : {"1", "2"}) {
    const std::string out = std::string("out") + threads;
    RunCommand("mkdir " + Quote(dir.File(out)));
    std::string output;
    EXPECT_EQ(Run("-q --summary --threads=" + std::string(threads) + " -i in -o " + out + " -c png", &output), 2)
        << output;
    EXPECT_TRUE(output.starts_with("Converted 3 of 5 files: ")) << output;
    const std::string taken = ": the output name is taken by the output of an earlier file (" + dir.File("in/a.bmp)");
    EXPECT_TRUE(Has(output, "Failed: " + dir.File("in/a.dib") + taken)) << output;
    EXPECT_TRUE(Has(output, "Failed: " + dir.File("in/a.rle") + taken)) << output;
    EXPECT_EQ(Width(out + "/a.png"), 4u);
    // Kept subfolders give each b its own folder.
    EXPECT_EQ(Width(out + "/x/b.png"), 7u);
    EXPECT_EQ(Width(out + "/y/b.png"), 8u);
  }
  EXPECT_EQ(Tree("out1"), Tree("out2"));

  // Flattened, the two b.bmp meet; with rename the later one is numbered instead.
  std::string output;
  EXPECT_EQ(Run("-q --summary --no-subfolders -i in -o out -c png", &output), 2) << output;
  EXPECT_TRUE(Has(output, "Failed: " + dir.File("in/y/b.bmp") +
                              ": the output name is taken by the output of an earlier file (" +
                              dir.File("in/x/b.bmp)")))
      << output;
  EXPECT_EQ(Run("-q --no-subfolders --existing=rename -i in -o out -c png", &output), 0) << output;
  // a.png and b.png of the run before are kept; each source of this run gets the next free number.
  EXPECT_EQ(ListFolder(dir.File("out")), (std::vector<std::string>{"a (2).png", "a (3).png", "a (4).png", "a.png",
                                                                   "b (2).png", "b (3).png", "b.png"}));
  EXPECT_EQ(Width("out/b (2).png"), 7u);
  EXPECT_EQ(Width("out/b (3).png"), 8u);
}

// A second run over a folder that has grown, as scripts run a converter again and again: "skip" and
// "newer" convert only the new source (newer also a changed one), "rename" keeps every earlier output
// and numbers the new ones, "replace" writes everything again. Kept files count as done.
TEST_F(ConsoleOutputsTest, EachChoiceForExistingOutputsOverAGrowingFolder) {
  struct Case {
    const char* choice;
    const char* secondLine;  // the second run's status line on the files
    std::vector<std::string> outputs;
  };
  const Case cases[] = {
      {"replace", "Files converted: 3 of 3", {"a.png", "b.png", "c.png"}},
      {"skip", "Files skipped, their outputs kept: 2", {"a.png", "b.png", "c.png"}},
      {"newer", "Files skipped, their outputs kept: 1", {"a.png", "b.png", "c.png"}},
      {"rename", "Files converted: 3 of 3", {"a (2).png", "a.png", "b (2).png", "b.png", "c.png"}},
  };
  for (const Case& c : cases) {
    RunCommand("rm -rf " + Quote(dir.File("in")) + " " + Quote(dir.File("out")) + " && mkdir " + Quote(dir.File("in")) +
               " " + Quote(dir.File("out")));
    Source("in/a.bmp", 4);
    Source("in/b.bmp", 5);
    const std::string options =
        std::string("--existing=") + c.choice + " --file-timestamp=original -i in -o out -c png";
    std::string output;
    EXPECT_EQ(Run(options, &output), 0) << output;
    Source("in/c.bmp", 6);
    Source("in/b.bmp", 9);  // changed: newer than its output
    EXPECT_EQ(Run(options, &output), 0) << c.choice << output;
    EXPECT_TRUE(Has(output, c.secondLine)) << c.choice << output;
    EXPECT_EQ(ListFolder(dir.File("out")), c.outputs) << c.choice;
    EXPECT_EQ(Width("out/c.png"), 6u) << c.choice;
    const bool bAgain = std::string(c.choice) == "replace" || std::string(c.choice) == "newer";
    EXPECT_EQ(Width("out/b.png"), bAgain ? 9u : 5u) << c.choice;
  }
  std::string report;
  EXPECT_EQ(Run("-d --existing=newer -i in -o out -c png", &report), 0);
  EXPECT_TRUE(Has(report, "Existing Files: newer")) << report;
  EXPECT_TRUE(Has(report, "Skipped: the output is not older than its source")) << report;
}

// The output tree mirrors the input tree below its root however the root is written, also where a
// folder below it has the root's own name.
TEST_F(ConsoleOutputsTest, TheRootIsTakenOffTheStartOfEachPathOnly) {
  Source("in/top.bmp", 4);
  Source("in/backup/in/deep.bmp", 5);
  Source("in/in/twice.bmp", 6);
  ASSERT_EQ(symlink("in", dir.File("linked").c_str()), 0);
  std::vector<std::vector<std::pair<std::string, std::vector<uint8_t>>>> trees;
  for (const std::string& root :
       std::vector<std::string>{"in", "in/", "in//", "./in/../in/", dir.File("in"), "linked", dir.File("linked/")}) {
    const std::string out = "out/" + std::to_string(trees.size());
    RunCommand("mkdir " + Quote(dir.File(out)));
    std::string output;
    EXPECT_EQ(Run("-q -i " + Quote(root) + " -o " + out + " -c png", &output), 0) << root << output;
    trees.push_back(Tree(out));
    EXPECT_EQ(trees.back(), trees.front()) << root;
  }
  std::vector<std::string> names;
  for (const auto& file : trees.front()) names.push_back(file.first);
  EXPECT_EQ(names, (std::vector<std::string>{"./backup/in/deep.png", "./in/twice.png", "./top.png"}));
}
