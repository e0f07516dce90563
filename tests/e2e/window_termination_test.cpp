// The built program in window mode ended by a stop signal, as a desktop's log-out (SIGTERM), a
// closed terminal (SIGHUP) or Ctrl+C (SIGINT) ends it: no question, the file in hand given up in the
// middle of its encoding with nothing of it left, nothing after it started, config.ini written, and
// the process gone at once. The steps wait for
// what they signal into; whatever still runs 30 seconds after them is killed and reported.
#include "e2e/desktop_session.h"
#include "platform/local_time.h"
#include "support/local_server.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kMainWindow = "^Tarnwick 2\\.5$";
// Enough that collecting and listing them takes the window a few seconds.
constexpr int kImportedNames = 100000;

std::string Read(const std::string& arguments) { return "/usr/bin/python3 \"$read\" " + arguments + "\n"; }

// Waits for a shown window whose title matches `title`, looking often, so that what comes next
// follows it closely; prints "timed out: missed: TITLE" when none comes.
std::string WaitForWindow(const std::string& title) { return "wait_window " + Quote(title) + " > /dev/null\n"; }

// Gives the window titled `title` the keyboard (there is no window manager to do it) and types `keys`.
std::string KeysTo(const std::string& title, const std::string& keys) {
  return "keys_to " + Quote(title) + " " + keys + "\n";
}

// Adds in/a.bmp … of `folder` (the program's current folder) through the toolbar's chooser and the
// file dialog, as a user does.
std::string AddFiles(const std::string& folder, const std::vector<std::string>& names) {
  std::string typed;
  for (const std::string& name : names) typed += "\"in/" + name + "\" ";
  return Read("press 'Add Input Files...' &") + Read("wait dialog 'Add Input Files...'") +
         Read("press 'Add Input File...' &") + Read("wait label 'File name:'") +
         "focus_window '^Select Input Files$' && { xdotool type --delay 10 " + Quote(typed) +
         "; xdotool key Return; }\n" + Read("wait '' " + Quote(folder + "/in/" + names.back())) +
         "wait_closed '^Select Input Files$'\n";
}

// Sends `signal` and notes it in the log.
std::string Send(const std::string& signal) { return "kill -" + signal + " $pid && echo sent " + signal + "\n"; }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each file of a conversion takes a while: enlarged to 4000 × 4000 and written as JPEG 2000.
const std::string kSlowConversion =
    "[General]\r\nUpdate Range = 5\r\n[Output]\r\nFormat = jp2\r\n"
    "[Transform]\r\nDo Image Resize = 1\r\nImage Width = 4000\r\nImage Height = 4000\r\nKeep Aspect Ratio = 0\r\n";

class WindowTermination : public ::testing::Test {
protected:
  void SetUp() override {
    RunCommand("mkdir -p " + Quote(work_.File("in")));
    for (const std::string& name : kNames)
      ASSERT_EQ(RunCommand("convert -size 64x48 gradient:red-blue BMP3:" + Quote(work_.File("in/" + name + ".bmp"))),
                0);
  }

  // The conversion's outputs in in/, beside the sources.
  std::vector<std::string> Outputs() const {
    std::vector<std::string> outputs;
    for (const std::string& name : ListFolder(work_.File("in")))
      if (!name.ends_with(".bmp")) outputs.push_back(name);
    return outputs;
  }

  // The program converts a.bmp … e.bmp one file at a time (one core: no files converted ahead, so
  // the file shown is the file in hand); `steps` run once the second file is shown.
  DesktopSession Convert(const std::string& steps) {
    DesktopRun run;
    run.firstWindow = kMainWindow;
    run.folder = work_.Path();
    run.config = kSlowConversion;
    run.launcher = "taskset -c 0";
    std::vector<std::string> files;
    for (const std::string& name : kNames) files.push_back(name + ".bmp");
    run.steps =
        AddFiles(work_.Path(), files) + KeysTo(kMainWindow, "F5") + WaitForWindow("^Converting \\(2/5\\)$") + steps;
    return RunDesktopSession(run);
  }

  const std::vector<std::string> kNames = {"a", "b", "c", "d", "e"};
  ScratchFolder work_;
};

void ExpectAnOrderlyEnd(const DesktopSession& session) {
  EXPECT_EQ(session.exit, 0) << session.log;
  EXPECT_FALSE(Contains(session.log, "still running")) << session.log;
  EXPECT_FALSE(Contains(session.log, "timed out: ")) << session.log;
  EXPECT_TRUE(session.configExists);
  EXPECT_TRUE(Contains(session.config, "[Window]\r\nIsMaximized = 0\r\n")) << session.config;
}

}  // namespace

TEST_F(WindowTermination, DuringAConversionTheFileInHandIsGivenUpAndNothingAfterIt) {
  const DesktopSession session = Convert(Send("TERM"));
  ExpectAnOrderlyEnd(session);
  EXPECT_TRUE(Contains(session.log, "sent TERM")) << session.log;
  EXPECT_EQ(Outputs(), std::vector<std::string>{"a.jp2"}) << session.log;
  EXPECT_EQ(IdentifySize(work_.File("in/a.jp2")), "4000x4000");
  // The folder the first file chose for its outputs is remembered.
  EXPECT_TRUE(Contains(session.config, "Recent Out Folders = " + work_.File("in/"))) << session.config;
}

// The stop question holds the worker before its next file; the signal answers it and gives up the
// file in hand.
TEST_F(WindowTermination, WhileTheStopQuestionIsOpenTheRunGoesNoFurther) {
  const DesktopSession session = Convert(KeysTo("^Converting", "Escape") + WaitForWindow("^Warning$") +
                                         Read("dump | grep -a '^label|Do you'") + Send("HUP"));
  ExpectAnOrderlyEnd(session);
  EXPECT_NE(session.Find("label", "Do you want to break the conversion?"), nullptr) << session.log;
  EXPECT_EQ(Outputs(), std::vector<std::string>{"a.jp2"}) << session.log;
}

TEST_F(WindowTermination, DuringAnImportTheWindowEndsAtOnce) {
  // Many names for the folder collection to go through: links to the five bitmaps (a file takes
  // only so many links).
  const std::string big = work_.File("in/big");
  ASSERT_EQ(mkdir(big.c_str(), 0755), 0);
  for (int i = 0; i < kImportedNames; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/f%06d.bmp", i);
    const std::string source = work_.File("in/" + kNames[static_cast<size_t>(i) % kNames.size()] + ".bmp");
    ASSERT_EQ(link(source.c_str(), (big + name).c_str()), 0) << name;
  }
  DesktopRun run;
  run.firstWindow = kMainWindow;
  run.folder = work_.Path();
  run.config = "[General]\r\nUpdate Range = 5\r\n";
  run.steps = Read("press 'Add Input Files...' &") + Read("wait dialog 'Add Input Files...'") +
              Read("press 'Add Input Folder...' &") + Read("wait label 'Directory:'") +
              "focus_window '^Select Input Folder$' && { xdotool type --delay 10 " + Quote(big) +
              "; xdotool key Return; }\n" + WaitForWindow("^Importing$") + Send("TERM");
  const DesktopSession session = RunDesktopSession(run);
  ExpectAnOrderlyEnd(session);
  EXPECT_TRUE(Contains(session.log, "sent TERM")) << session.log;
}

// The start-up question of the update check is answered No by the signal: nothing is fetched.
TEST(WindowTerminationAtStart, TheUpdateQuestionIsNoObstacle) {
  LocalServer server({"HTTP/1.0 200 OK\r\n\r\n251"});
  ASSERT_TRUE(server.Ok());
  const int64_t before = LocalSecondsNow();
  DesktopRun run;
  run.environment = "VANTOREL_UPDATE_URL=" + Quote(server.Url());
  run.config = "[General]\r\nUpdate Range = 0\r\nUpdate Date = " + std::to_string(before - 3 * 24 * 3600) + "\r\n";
  run.firstWindow = "^Check for Updates$";
  run.steps = Send("TERM");
  const DesktopSession session = RunDesktopSession(run);
  ExpectAnOrderlyEnd(session);
  EXPECT_EQ(server.Request(), "");
  EXPECT_TRUE(Contains(session.config, "Update Range = 0\r\n")) << session.config;
}

// A script's background job starts with SIGINT ignored: it stays ignored, and SIGHUP still ends it.
TEST(WindowTerminationAtStart, AnIgnoredSignalStaysIgnored) {
  DesktopRun run;
  run.config = "[General]\r\nUpdate Range = 5\r\n";
  run.firstWindow = kMainWindow;
  // The second of waiting is what is tested: an INT that took effect would have ended it by then.
  run.steps = "grep -q '^SigIgn:.*[2367abef]$' /proc/$pid/status && echo 'INT ignored at start'\n" + Send("INT") +
              "sleep 1; kill -0 $pid && echo 'alive after INT'\n" + Send("HUP");
  const DesktopSession session = RunDesktopSession(run);
  ExpectAnOrderlyEnd(session);
  EXPECT_TRUE(Contains(session.log, "INT ignored at start")) << session.log;
  EXPECT_TRUE(Contains(session.log, "alive after INT")) << session.log;
}
