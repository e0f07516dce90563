// The window tests' waits: on an X server of their own, each wait comes back once its condition
// holds and, when it never does, gives up after the limit, saying what it waited for.
#include "support/session_prelude.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs `steps` after the prelude, with a 200 × 100 window titled "Cover" shown (its id in $cover)
// and $empty an empty file; returns what they printed. A wait meant to give up is given a limit of
// one second; the others keep the generous one, as a busy machine may need it.
std::string RunSteps(const std::string& steps) {
  ScratchFolder scratch;
  RunCommand("convert -size 200x100 xc:orange " + Quote(scratch.File("cover.png")));
  WriteBytes(scratch.File("empty"), {});
  const std::string script = SourcePrelude(TESTS_SOURCE_DIR) + "export XDG_RUNTIME_DIR=" + Quote(scratch.Path()) +
                             "\n" + "empty=" + Quote(scratch.File("empty")) +
                             "\n"
                             "start_display 640x480\n"
                             "display -title Cover " +
                             Quote(scratch.File("cover.png")) +
                             " & viewer=$!\n"
                             "wait_window '^Cover$' > /dev/null\n"
                             "cover=$(xdotool search --onlyvisible --name '^Cover$')\n" +
                             steps + "\nkill $viewer $server; wait\n";
  WriteBytes(scratch.File("steps.sh"), {script.begin(), script.end()});
  std::string output;
  RunCommand("bash " + Quote(scratch.File("steps.sh")) + " 2>/dev/null", &output);
  return output;
}

}  // namespace

TEST(SessionPrelude, WaitsComeBackOnceTheirConditionHoldsAndElseSayWhatTheyWaitedFor) {
  struct Case {
    const char* steps;
    const char* printed;
  };
  for (const Case& c : {
           Case{"wait_window '^Cover$' | grep -qx \"$cover\"; echo $?", "0\n"},
           Case{"WAIT_LIMIT=1 wait_window '^Nothing$'; echo $?", "timed out: missed: ^Nothing$\n1\n"},
           Case{"focus_window '^Cover$'; echo $?; [ \"$(xdotool getwindowfocus -f)\" = \"$cover\" ] && echo focused",
                "0\nfocused\n"},
           Case{"WAIT_LIMIT=1 keys_to '^Nothing$' Return; echo $?", "timed out: missed: ^Nothing$\n1\n"},
           Case{"WAIT_LIMIT=1 wait_closed '^Cover$'; echo $?", "timed out: still open: ^Cover$\n1\n"},
           Case{"kill $viewer; wait_closed '^Cover$'; echo $?", "0\n"},
           Case{"pid=$viewer; WAIT_LIMIT=1 wait_ended; echo $?", "timed out: the program still runs\n1\n"},
           Case{"pid=$viewer; kill $pid; wait_ended; echo $?", "0\n"},
           Case{"WAIT_LIMIT=1 wait_lines \"$empty\" 1 || echo 1", "timed out: fewer than 1 lines in "},
           Case{"(sleep 0.3; echo line >> \"$empty\") & wait_lines \"$empty\" 1; echo $?", "0\n"},
       }) {
    const std::string printed = RunSteps(c.steps);
    EXPECT_TRUE(printed.starts_with(c.printed)) << c.steps << "\n" << printed;
  }
}
