// The progress line of a console run: drawn on standard error only when that is a terminal (a
// pseudo-terminal here, through on_terminal.py, or a tmux pane) that nothing else writes to unseen,
// redrawn in place, and gone at the end, however the run ends and however narrow the terminal has
// become; with the streams redirected, or switched off, not a byte of either stream changes.
#include "support/images.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <string>
#include <vector>

namespace {

const std::string kOnTerminal = std::string(TESTS_SOURCE_DIR) + "/e2e/on_terminal.py";

// The rows a terminal that never reflows shows after `bytes`: a character overwrites the cell at the
// cursor, "\r" goes back to the row's start, "\n" on to the next row, and ESC [ J clears the screen
// from the cursor on (the cursor is always on the last row here); a title (ESC ] … BEL) changes no
// row. Nothing else may come.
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
    } else if (bytes.compare(i, 3, "\x1b[J") == 0) {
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

// The texts drawn, in order: each "\r TEXT ESC[J \r" with a text.
std::vector<std::string> Drawn(const std::string& bytes) {
  std::vector<std::string> texts;
  static const std::regex draw("\r([^\r\n\x1b]+)\x1b\\[J\r");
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

  // The program's command line in the scratch folder, with `options`.
  std::string Program(const std::string& options) const {
    return "XDG_RUNTIME_DIR=" + Quote(dir.Path()) + " " + Quote(VANTOREL_EXE) +
           " -i in -o out -c png --png-compression=zlib9 --threads=1 " + options;
  }
  // Runs the program with `options` in the scratch folder, standard output into stdout.txt and
  // standard error into stderr.txt, or with `columns` on a terminal of that width whose bytes go into
  // tty.bin; there standard output goes where `output` sends it, and `terminal` holds more options of
  // on_terminal.py ("--stdout-too" to put standard output, or what reads it, on the terminal).
  int Run(const std::string& options, int columns = 0, const std::string& output = " >stdout.txt",
          const std::string& terminal = "") {
    const std::string program = Program(options) + output;
    const std::string command = columns == 0
                                    ? "{ " + program + " 2>stderr.txt; }"
                                    : "/usr/bin/python3 " + Quote(kOnTerminal) + " " + std::to_string(columns) +
                                          " tty.bin " + terminal + " -- sh -c " + Quote(program);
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
  EXPECT_TRUE(std::regex_match(tty, std::regex("(\r[^\r\n\x1b]+\x1b\\[J\r|\r\x1b\\[J)+"))) << tty;
  EXPECT_TRUE(tty.ends_with("\r\x1b[J")) << tty;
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
  ASSERT_EQ(Run("-d", 80, "", "--stdout-too"), 0);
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

// Standard output into a pipe, whose reader writes to the same terminal whenever it likes, leaves the
// line out; into /dev/null, which reaches no terminal, it does not.
TEST_F(ConsoleProgressTest, StandardOutputIntoAPipeToTheSameTerminalGetsNoLine) {
  const struct {
    const char* output;
    bool drawn;
    std::vector<std::string> screen;
  } cases[] = {{" | cat", false, TextLines(kStatusLines)}, {" >/dev/null", true, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    ASSERT_EQ(Run("", 80, c.output, "--stdout-too"), 0);
    const std::string tty = Text("tty.bin");
    EXPECT_EQ(!Drawn(tty).empty(), c.drawn) << tty;
    EXPECT_EQ(Screen(tty), c.screen);
  }
}

// Ended by a stop signal, by abort() (here sent as SIGABRT) or by the terminal's quit key, the run
// erases its line first and still dies by the signal.
TEST_F(ConsoleProgressTest, ARunEndedWhileTheLineShowsErasesItFirst) {
  for (const int signal : {SIGTERM, SIGABRT, SIGQUIT}) {
    SCOPED_TRACE(signal);
    const std::string when = "--signal " + std::to_string(signal) + " --when 'Converting: '";
    EXPECT_EQ(Run("", 80, " >stdout.txt", when), 128 + signal);
    const std::string tty = Text("tty.bin");
    EXPECT_FALSE(Drawn(tty).empty()) << tty;
    EXPECT_TRUE(tty.ends_with("\r\x1b[J")) << tty;
    EXPECT_TRUE(Screen(tty).empty()) << tty;
    EXPECT_EQ(Text("stdout.txt").find("Conversion complete"), std::string::npos);
  }
}

// A private tmux server, a terminal that reflows its rows when narrowed as most terminals users have
// do; killed with the test.
class TmuxServer {
public:
  explicit TmuxServer(const ScratchFolder& dir)
      : tmux_("tmux -S " + Quote(dir.File("tmux.socket")) + " -f /dev/null ") {}
  ~TmuxServer() { RunCommand(Command("kill-server 2>/dev/null")); }
  TmuxServer(const TmuxServer&) = delete;
  TmuxServer& operator=(const TmuxServer&) = delete;
  // The shell command that gives the server `command`.
  std::string Command(const std::string& command) const { return tmux_ + command; }

private:
  std::string tmux_;
};

// A line drawn for 40 columns takes two rows once the terminal is narrowed to 25; neither row may
// stay, on the screen or in the scrollback.
TEST_F(ConsoleProgressTest, NarrowingAReflowingTerminalWhileTheLineShowsLeavesNoPieceOfIt) {
  const TmuxServer tmux(dir);
  // The pane outlives the run until its rows are read.
  const std::string run =
      "cd " + Quote(dir.Path()) + " && " + Program("") + "; echo $? >status.txt; tmux wait-for -S ended; sleep 60";
  ASSERT_EQ(RunCommand(tmux.Command("new-session -d -x 40 -y 24 " + Quote("sh -c " + Quote(run)))), 0);
  const std::string showsLine = tmux.Command("capture-pane -p") + " | grep -q 'Converting: '";
  ASSERT_EQ(RunCommand("for i in $(seq 1200); do sleep 0.05; " + showsLine + " && exit 0; done; exit 1"), 0)
      << "the line never showed";
  ASSERT_EQ(RunCommand(tmux.Command("resize-window -x 25")), 0);
  ASSERT_EQ(RunCommand("timeout 120 " + tmux.Command("wait-for ended")), 0);
  EXPECT_EQ(Text("status.txt"), "0\n");

  // Every row since the pane started, the rows a line was wrapped over joined again.
  std::string rows;
  ASSERT_EQ(RunCommand(tmux.Command("capture-pane -p -J -S -"), &rows), 0);
  std::vector<std::string> screen = TextLines(rows);
  while (!screen.empty() && screen.back().empty()) screen.pop_back();
  EXPECT_EQ(screen, TextLines(kStatusLines)) << rows;
}

}  // namespace
