// What a console run costs follows what it keeps, not the size of its input: a list file's lines
// are read as a stream, and a folder reached by ever more paths through links is walked a bounded
// number of times. Peak memory is what /usr/bin/time measures of the program itself.
#include "support/images.h"
#include "support/link_ladder.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class ConsoleInputBounds : public ::testing::Test {
protected:
  struct Outcome {
    int status;
    std::string output;  // standard output; warnings go to warnings.txt
    long peakMb;
  };

  // Runs the program with `arguments` in the scratch folder, with a lock folder of its own.
  Outcome Run(const std::string& arguments) {
    Outcome outcome{};
    outcome.status =
        RunCommand("(cd " + Quote(dir.Path()) + " && XDG_RUNTIME_DIR=" + Quote(dir.Path()) +
                       " /usr/bin/time -f %M -o peak.txt " + Quote(VANTOREL_EXE) + " " + arguments + " 2>warnings.txt)",
                   &outcome.output);
    // A failed command's line comes first; the figure, in KB, is the last line.
    std::ifstream peak(dir.File("peak.txt"));
    std::string last;
    for (std::string line; std::getline(peak, line);) last = line;
    if (!last.empty() && last.find_first_not_of("0123456789") == std::string::npos)
      outcome.peakMb = std::stol(last) / 1024;
    return outcome;
  }

  std::vector<std::string> Warnings() const {
    std::vector<std::string> lines;
    std::ifstream in(dir.File("warnings.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  ScratchFolder dir;
};

// `head`, then `unit` `count` times, then `tail`, written a block at a time.
void WriteRepeated(const std::string& path, const std::string& head, const std::string& unit, size_t count,
                   const std::string& tail) {
  std::ofstream out(path, std::ios::binary);
  out << head;
  std::string block;
  for (size_t i = 0; i < 4096; ++i) block += unit;
  for (; count >= 4096; count -= 4096) out << block;
  for (; count > 0; --count) out << unit;
  out << tail;
}

std::string Utf16Le(const std::string& ascii) {
  std::string wide;
  for (const char c : ascii) wide += std::string{c, '\0'};
  return wide;
}

}  // namespace

// Before, 25 MB of line feeds took 1.4 GB and 100 MB ended the run with an allocation failure.
TEST_F(ConsoleInputBounds, AListCostsMemoryForItsEntriesNotItsLines) {
  constexpr size_t kListBytes = 25 << 20;
  constexpr long kMostMb = 50;  // a run of one small file takes about 10 MB
  SaveBmp(MakeColourful(12, 8), dir.File("a.bmp"));
  struct Case {
    const char* name;
    std::string head, unit;
    size_t count;
    std::string tail;
  } cases[] = {
      {"line feeds", "", "\n", kListBytes, "a.bmp\n"},
      {"one line longer than any path", "", "x", kListBytes, "\na.bmp\n"},
      {"spaces before the path", "", " ", kListBytes, "a.bmp\n"},
      {"UTF-16 CR LF", "\xFF\xFE", Utf16Le("\r\n"), kListBytes / 4, Utf16Le("a.bmp\r\n")},
      {"the same file on a million lines", "", "a.bmp\n", 1 << 20, ""},
  };
  RunCommand("mkdir " + Quote(dir.File("out")));
  for (const Case& c : cases) {
    WriteRepeated(dir.File("list.txt"), c.head, c.unit, c.count, c.tail);
    RunCommand("rm -f " + Quote(dir.File("out/a.png")));
    const Outcome run = Run("-q -i list.txt -o out -c png");
    EXPECT_EQ(run.status, 0) << c.name << ": " << run.output;
    EXPECT_EQ(IdentifySize(dir.File("out/a.png")), "12x8") << c.name;
    EXPECT_GT(run.peakMb, 0) << c.name;
    EXPECT_LT(run.peakMb, kMostMb) << c.name;
  }
}

// Each level links twice to the next: 16 levels make 65,536 paths to the last one's bitmap. Each
// folder is walked through two paths; the others are named, and the run is not complete.
TEST_F(ConsoleInputBounds, FoldersJoinedByLinksAreWalkedABoundedNumberOfTimes) {
  constexpr int kLevels = 16;
  SaveBmp(MakeColourful(12, 8), dir.File("x.bmp"));
  ASSERT_TRUE(MakeLinkLadder(dir.Path(), kLevels, "x.bmp", ReadBytes(dir.File("x.bmp"))));
  RunCommand("mkdir " + Quote(dir.File("out")));
  const Outcome run = Run("-i in -o out -c png");
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("Import complete, new files added: 2\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Files converted: 2 of 2\n"), std::string::npos) << run.output;
  std::string deepest = "out/";
  for (int level = 1; level < kLevels; ++level) deepest += "a/";
  EXPECT_EQ(IdentifySize(dir.File(deepest + "a/x.png")), "12x8");
  EXPECT_EQ(IdentifySize(dir.File(deepest + "b/x.png")), "12x8");

  const std::vector<std::string> warnings = Warnings();
  ASSERT_EQ(warnings.size(), 2u * (kLevels - 1));
  const std::string prefix = "Skipped (folder already collected through 2 other paths): " + dir.File("in/");
  for (const std::string& line : warnings) EXPECT_TRUE(line.starts_with(prefix)) << line;
  EXPECT_EQ(warnings.back(), prefix + "b/b/");
}
