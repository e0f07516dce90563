// File names that hold terminal commands reach the console as visible escapes: the debug lines on
// standard output and the warnings on standard error.
#include "support/images.h"
#include "support/other_user.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct HostileName {
  std::string source;  // as the file system holds it, without ".bmp"
  std::string shown;   // as the console prints it
};

// In byte order, the order the run visits them.
const HostileName kNames[] = {
    {"\x1b[2Jclear", "\\x1b[2Jclear"},  // clears the screen
    {"\x1b[31mred", "\\x1b[31mred"},    // colours what follows
    {"\x1b"
     "]0;owned\x07",
     "\\x1b]0;owned\\a"},  // sets the window title
    {"bare\x9b"
     "2J",
     "bare\\x9b2J"},                   // a C1 introducer as a lone byte
    {"café Ünïcode", "café Ünïcode"},  // accents stay
    {"csi\xc2\x9b"
     "2J",
     "csi\\u009b2J"},           // the same introducer as valid UTF-8
    {"ok\rgone", "ok\\rgone"},  // returns to the line's start
};

bool HasRawControls(const std::string& text) {
  for (const char c : text)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == '\x7f' || c == '\x9b') return true;
  return false;
}

class ConsoleNamesTest : public ::testing::Test {
protected:
  int Run(const std::string& command, std::string* output) {
    return RunCommand("cd " + Quote(dir.Path()) + " && XDG_RUNTIME_DIR=" + Quote(dir.Path()) + " " + command, output);
  }
  ScratchFolder dir;
};

}  // namespace

TEST_F(ConsoleNamesTest, DebugLinesShowControlCharactersInNamesAsEscapes) {
  RunCommand("mkdir " + Quote(dir.File("in")) + " " + Quote(dir.File("out")));
  for (const HostileName& name : kNames) SaveBmp(MakeColourful(6, 4), dir.File("in/" + name.source + ".bmp"));

  std::string output;
  ASSERT_EQ(Run(Quote(VANTOREL_EXE) + " -q -d -i in -o out -c png", &output), 0) << output;
  EXPECT_FALSE(HasRawControls(output)) << output;
  size_t from = 0;
  for (const HostileName& name : kNames) {
    const std::string lines = "Processing: " + dir.Path() + "/in/" + name.shown + ".bmp\n" +
                              "Saving As: " + dir.Path() + "/out/" + name.shown + ".png\nOK\n";
    const size_t at = output.find(lines, from);
    EXPECT_NE(at, std::string::npos) << name.shown << "\n" << output;
    if (at != std::string::npos) from = at + lines.size();
    // Only the printing is escaped: the output keeps the source's own name. ImageMagick reads a
    // copy, as it takes brackets and escapes in a name for something else.
    WriteBytes(dir.File("witness.png"), ReadBytes(dir.File("out/" + name.source + ".png")));
    EXPECT_EQ(IdentifySize(dir.File("witness.png")), "6x4") << name.shown;
  }
}

TEST_F(ConsoleNamesTest, TheInputLineOfTheReportIsEscapedToo) {
  std::string output;
  EXPECT_EQ(Run(Quote(VANTOREL_EXE) + " -q -d -i " + Quote("\x1b[2Jgone\r.bmp"), &output), 1);
  EXPECT_EQ(output, "Input: \\x1b[2Jgone\\r.bmp\nError: Invalid input file\n");
}

// Root reads every folder, so the run drops to an ordinary user to meet a folder it cannot read.
TEST_F(ConsoleNamesTest, AWarningAboutASkippedFolderEscapesItsName) {
  std::string asUser;
  if (geteuid() == 0) {
    asUser = kAsOtherUser;
    if (const std::string why = WhyNoOtherUser({VANTOREL_EXE, dir.Path()}); !why.empty()) GTEST_SKIP() << why;
  }
  const std::string locked = "\x1b]0;owned\x07\x1b[2J";
  RunCommand("mkdir -p " + Quote(dir.File("in/" + locked)) + " " + Quote(dir.File("out")));
  SaveBmp(MakeColourful(6, 4), dir.File("in/a.bmp"));
  chmod(dir.File("in/" + locked).c_str(), 0);
  chmod(dir.Path().c_str(), 0777);
  chmod(dir.File("out").c_str(), 0777);

  const std::string run = asUser + Quote(VANTOREL_EXE) + " -q -i " + Quote(dir.File("in")) + " -o out -c png";
  std::string output;
  EXPECT_EQ(Run("sh -c " + Quote(run + " 2>warnings.txt"), &output), 2) << output;
  const std::vector<uint8_t> bytes = ReadBytes(dir.File("warnings.txt"));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "Skipped (cannot be read): " + dir.File("in/") + "\\x1b]0;owned\\a\\x1b[2J/\n");
  chmod(dir.File("in/" + locked).c_str(), 0700);  // so that the scratch folder can go
}
