// A window start that cannot have its lock says why in an error box: started from a menu, nobody
// reads its standard error, and a window that never shows would look like a start that failed for
// nothing.
#include "e2e/desktop_session.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

TEST(StartRefusal, AWindowStartWithoutALockSaysWhyInAnErrorBox) {
  ScratchFolder scratch;
  // The runtime folder is open to others, and what should be this user's folder in the temporary
  // folder is a plain file: there is nowhere to put the lock.
  const std::string ownFolder = scratch.File("tmp/vantorel-" + std::to_string(geteuid()));
  ASSERT_EQ(RunCommand("cd " + Quote(scratch.Path()) + " && mkdir -m 0755 open && mkdir -m 1777 tmp && echo x > " +
                       Quote(ownFolder)),
            0);
  DesktopRun run;
  run.environment = "XDG_RUNTIME_DIR=" + Quote(scratch.File("open")) + " TMPDIR=" + Quote(scratch.File("tmp"));
  run.firstWindow = "^Error$";
  run.steps = "/usr/bin/python3 \"$read\" dump\n/usr/bin/python3 \"$read\" press OK\n";
  const DesktopSession session = RunDesktopSession(run);
  EXPECT_EQ(session.exit, 1) << session.log;
  EXPECT_NE(session.Find("label", "The lock file that keeps a second copy from starting cannot be made: " + ownFolder +
                                      ": not a folder"),
            nullptr)
      << session.log;
  EXPECT_EQ(session.Find("frame", "Tarnwick 2.5"), nullptr) << "the main window opened";
  EXPECT_EQ(session.log.find("still running"), std::string::npos) << session.log;
  EXPECT_FALSE(FileExists(ownFolder + "/Tarnwick 2.5.lock"));
}
