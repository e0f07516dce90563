// The progress line of a console run: drawn on standard error only when that is a terminal (a
// pseudo-terminal here, through on_terminal.py), redrawn in place, and gone at the end; with the
// streams redirected, or switched off, not a byte of either stream changes.
#include "support/images.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

const std::string kOnTerminal = std::string(TESTS_SOURCE_DIR) + "/e2e/on_terminal.py";

// The rows a terminal shows after `bytes`: a character overwrites the cell at the cursor, "\r" goes
// back to the row's start, "\n" on to the next row, and ESC [ K clears the row from the cursor on; a
// title (ESC ] … BEL) changes no row. Nothing else may come.
std::vector<std::string> Screen(const std::string& bytes) {
  std::vector<std::string> rows(1);
  size_t column = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      rows.emplace_back();
      column = 0;
    } else if (bytes.compare(i, 2, "\x1b]") == 0 && bytes.find('\a', i) != std::string::npos) {
      i = bytes.find('\a', i);  // the window's title
    } else if (bytes.compare(i, 3, "\x1b[K") == 0) {
      rows.back().resize(std::min(rows.back().size(), column));
      i += 2;
    } else {
      EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "control byte " << int(c);
      std::string& row = rows.back();
      if (row.size() <= column) row.resize(column + 1, ' ');
      row[column++] = c;
    }
  }
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

// The texts drawn, in order: each "\r TEXT ESC[K" with a text.
std::vector<std::string> Drawn(const std::string& bytes) {
  std::vector<std::string> texts;
  static const std::regex draw("\r([^\r\n\x1b]+)\x1b\\[K");
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), draw); it != std::sregex_iterator(); ++it)
    texts.push_back((*it)[1]);
  return texts;
}

class ConsoleProgressTest : public ::testing::Test {
protected:
  static constexpr int kFiles = 24;

  // One bitmap under many names, so that a run long enough to watch costs little to set up: about
  // two seconds of compressing 2000 × 1500 pixels at zlib level 9, one file at a time, on a fast machine.
  void SetUp() override {
    RunCommand("mkdir " + Quote(dir.File("in")) + " " + Quote(dir.File("out")));
    SaveBmp(MakeColourful(2000, 1500), dir.File("in/a00.bmp"));
    for (int i = 1; i < kFiles; ++i) {
      const std::string name = "in/a" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".bmp";
      RunCommand("ln " + Quote(dir.File("in/a00.bmp")) + " " + Quote(dir.File(name)));
    }
  }

  // Runs the program with `options` in the scratch folder, standard output into stdout.txt and
  // standard error into stderr.txt, or with `columns` on a terminal of that width whose bytes go into
  // tty.bin (standard output too when `stdoutToo`).
  int Run(const std::string& options, int columns = 0, bool stdoutToo = false) {
    const std::string program = "XDG_RUNTIME_DIR=" + Quote(dir.Path()) + " " + Quote(VANTOREL_EXE) +
                                " -i in -o out -c png --png-compression=zlib9 --threads=1 " + options +
                                (stdoutToo ? "" : " >stdout.txt") + (columns ? "" : " 2>stderr.txt");
    const std::string command = columns == 0 ? "{ " + program + "; }"
                                             : "/usr/bin/python3 " + Quote(kOnTerminal) + " " +
                                                   std::to_string(columns) + " tty.bin" +
                                                   (stdoutToo ? " --stdout-too" : "") + " -- sh -c " + Quote(program);
    return RunCommand("cd " + Quote(dir.Path()) + " && " + command);
  }
  std::string Text(const std::string& name) const {
    const std::vector<uint8_t> bytes = ReadBytes(dir.File(name));
    return {bytes.begin(), bytes.end()};
  }

  ScratchFolder dir;
};

const std::string kStatusLines =
    "Tarnwick 2.5\n"
    "Copyright (c) 2025 Tarnwick Software. All rights reserved.\n"
    "https://tarnwick.example/\n"
    " \n"
    "Preparing...\n"
    "Importing...\n"
    "Import complete, new files added: 24\n"
    "Converting...\n"
    "Conversion complete\n"
    "Files converted: 24 of 24\n";

TEST_F(ConsoleProgressTest, OnATerminalOneLineIsRedrawnInPlaceAndErasedAtTheEnd) {
  ASSERT_EQ(Run("", 80), 0);
  EXPECT_EQ(Text("stdout.txt"), kStatusLines);
  const std::string tty = Text("tty.bin");
  // Nothing but redraws of one line, the last of them its erasure: no line break, nothing left.
  EXPECT_TRUE(std::regex_match(tty, std::regex("(\r[^\r\n\x1b]*\x1b\\[K)+"))) << tty;
  EXPECT_TRUE(tty.ends_with("\r\x1b[K")) << tty;
  EXPECT_TRUE(Screen(tty).empty());

  const std::vector<std::string> drawn = Drawn(tty);
  ASSERT_GE(drawn.size(), 2u) << tty;
  static const std::regex converting(
      "Converting: (\\d+) of 24 files, \\d+(\\.\\d)? files/(s|min), \\d+:\\d\\d elapsed, \\d+:\\d\\d left");
  int before = 0;
  for (const std::string& text : drawn) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(text, match, converting)) << text;
    const int done = std::stoi(match[1]);
    EXPECT_GE(done, before) << text;
    EXPECT_LT(done, kFiles) << text;  // the line is gone before the run ends
    before = done;
  }
  EXPECT_GT(before, 0);
}

TEST_F(ConsoleProgressTest, ALineWiderThanTheTerminalIsCutSoThatItNeverWraps) {
  ASSERT_EQ(Run("", 30), 0);
  const std::vector<std::string> drawn = Drawn(Text("tty.bin"));
  ASSERT_FALSE(drawn.empty());
  for (const std::string& text : drawn) {
    EXPECT_EQ(text.size(), 29u) << text;
    EXPECT_TRUE(text.starts_with("Converting: ")) << text;
  }
}

// Output on the same terminal, debug lines from the worker included, scrolls above the line: the
// screen at the end holds exactly the run's lines.
TEST_F(ConsoleProgressTest, LinesOnTheSameTerminalGoAboveTheLineAndNothingOfItStays) {
  ASSERT_EQ(Run("-d", 80, true), 0);
  const std::string tty = Text("tty.bin");
  EXPECT_FALSE(Drawn(tty).empty());
  ASSERT_EQ(Run("-d --no-progress"), 0);
  std::vector<std::string> expected = TextLines(Text("stdout.txt"));
  EXPECT_EQ(Screen(tty), expected);
  EXPECT_TRUE(expected.back().starts_with("Converted 24 of 24 files: ")) << expected.back();  // the summary
}

TEST_F(ConsoleProgressTest, QuietOrSwitchedOffDrawsNothing) {
  for (const char* options : {"--no-progress", "--NO-PROGRESS -q", "-q"}) {
    SCOPED_TRACE(options);
    ASSERT_EQ(Run(options, 80), 0);
    EXPECT_EQ(Text("tty.bin"), "");
  }
  EXPECT_EQ(Text("stdout.txt"), "");  // quiet
}

// Redirected, standard error gets its warnings and nothing else, and standard output its lines, byte
// for byte the same with the line switched on or off. A folder reached through a third path gives a
// warning.
TEST_F(ConsoleProgressTest, RedirectedStreamsGetNotAByteMore) {
  RunCommand("cd " + Quote(dir.Path()) + " && mkdir target && cp in/a00.bmp target/t.bmp && ln -s ../target in/l1 && " +
             "ln -s ../target in/l2 && ln -s ../target in/l3");
  const std::string skipped = "Skipped (folder already collected through 2 other paths): " + dir.File("in/l3/") + "\n";
  std::string texts[2][2];
  const char* options[] = {"", "--no-progress"};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Run(options[i]), 2) << options[i];
    texts[i][0] = Text("stdout.txt");
    texts[i][1] = Text("stderr.txt");
  }
  EXPECT_EQ(texts[0][0], texts[1][0]);
  EXPECT_EQ(texts[0][1], texts[1][1]);
  EXPECT_EQ(texts[0][1], skipped);
  EXPECT_NE(texts[0][0].find("Files converted: 26 of 26\n"), std::string::npos) << texts[0][0];

  // The same run on a terminal draws its line around the warning, which stays.
  EXPECT_EQ(Run("", 80), 2);
  EXPECT_EQ(Screen(Text("tty.bin")), std::vector<std::string>{skipped.substr(0, skipped.size() - 1)});
}

}  // namespace
