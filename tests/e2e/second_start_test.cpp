// A second start in window mode while the window runs: the single-instance rule holds, the second
// copy says so, and the running window comes to the front, above a window that covered it.
#include "e2e/desktop_session.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// top_window prints the topmost of the two windows' names, quoted, as the X server stacks them.
constexpr const char* kTopWindowFunction =
    "top_window() { xwininfo -root -children | grep -m1 -oE '\"(Tarnwick 2\\.5|Cover)\"'; }\n"
    "window_on_top() { [ \"$(top_window)\" = \"\\\"Tarnwick 2.5\\\"\" ]; }\n";
// Prints "top NAME".
constexpr const char* kTopWindow = "echo top $(top_window)\n";

}  // namespace

TEST(SecondStart, TheRunningWindowComesToTheFrontAndTheSecondCopySaysSo) {
  ScratchFolder scratch;
  ASSERT_EQ(RunCommand("convert -size 700x500 xc:orange " + Quote(scratch.File("cover.png"))), 0);
  DesktopRun run;
  run.config = "[General]\r\nUpdate Range = 5\r\n";
  run.firstWindow = "^Tarnwick 2\\.5$";
  // The running copy is asked to come to the front and does so in its own time: the second look
  // waits for it.
  run.steps = std::string(kTopWindowFunction) + "display -geometry +300+300 -title Cover " +
              Quote(scratch.File("cover.png")) + " & cover=$!\n" + "wait_window '^Cover$' > /dev/null\n" + kTopWindow +
              Quote(VANTOREL_EXE) +
              " 2>&1; echo second copy: $?\n"
              "wait_until window_on_top || timed_out 'the window stays behind'\n" +
              kTopWindow + "kill $cover\n" + "keys_to '^Tarnwick 2\\.5$' alt+x\n";
  const DesktopSession session = RunDesktopSession(run);
  EXPECT_EQ(session.exit, 0) << session.log;
  const size_t before = session.log.find("top \"Cover\"");
  const size_t said = session.log.find(
      "vantorel: Tarnwick 2.5 is already running; its window is brought to the front.\n"
      "second copy: 1\n");
  const size_t after = session.log.find("top \"Tarnwick 2.5\"");
  EXPECT_NE(before, std::string::npos) << session.log;
  EXPECT_NE(said, std::string::npos) << session.log;
  EXPECT_NE(after, std::string::npos) << session.log;
  EXPECT_TRUE(before < said && said < after) << session.log;
  EXPECT_TRUE(session.configExists);
  EXPECT_FALSE(Contains(session.log, "still running")) << session.log;
}
