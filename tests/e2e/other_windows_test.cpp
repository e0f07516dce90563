// The converter search, the About window, the uninstall page ("-U"), screenshot mode ("-T") and the
// update check, each used as a user would on a real X server.
#include "e2e/desktop_session.h"
#include "platform/local_time.h"
#include "support/local_server.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kMainWindow = "^Tarnwick 2\\.5$";
// Gives the main window the keyboard (there is no window manager to do it) and ends the program.
constexpr const char* kCloseMainWindow = "keys_to '^Tarnwick 2\\.5$' alt+x\n";
const std::string kConfig = "[General]\r\nUpdate Range = 5\r\n[Window]\r\nX = 100\r\nY = 100\r\n";

// Runs the shell lines `input` once the window titled `title` has the keyboard; skips them when it
// does not get it.
std::string In(const std::string& title, const std::string& input) {
  return "focus_window " + Quote(title) + " && {\n" + input + "\n}\n";
}

std::string CheckClosed(const std::string& title) { return "wait_closed " + Quote(title) + "\n"; }

std::string Press(const std::string& name) { return "/usr/bin/python3 \"$read\" press " + Quote(name) + "\n"; }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(OtherWindows, TheConverterSearchOpensTheFindPathOnEnterAndEscapeClosesIt) {
  const std::string search = "^Find a File Converter$";
  DesktopRun run;
  run.firstWindow = kMainWindow;
  run.config = kConfig;
  run.steps =
      Press("Find a File Converter...") +
      In(search,
         "xdotool type --delay 20 '.bmp '; xdotool key Tab; xdotool type --delay 20 'J-P-G'; xdotool key Return") +
      CheckClosed(search) +
      // Symbols only: the warning, and the window stays with its texts.
      Press("Find a File Converter...") +
      In(search, "xdotool type --delay 20 '%%'; xdotool key Tab; xdotool type --delay 20 'png'; xdotool key Return") +
      In("^Warning$", "/usr/bin/python3 \"$read\" dump | grep -a '^label|Please'\nxdotool key Return") +
      CheckClosed("^Warning$") +
      // Back in the window, the texts are still there: letters added to "From" search with "To" as it was.
      In(search, "xdotool key shift+Tab End; xdotool type --delay 20 'tga'; xdotool key Return") + CheckClosed(search) +
      Press("Find a File Converter...") + In(search, "xdotool type --delay 20 'bmp'; xdotool key Escape") +
      CheckClosed(search) + kCloseMainWindow;
  const DesktopSession session = RunDesktopSession(run);
  EXPECT_EQ(session.exit, 0) << session.log;
  EXPECT_EQ(session.opened, "https://tarnwick.example/find/bmp-JPG/\nhttps://tarnwick.example/find/tga-png/\n")
      << session.log;
  EXPECT_NE(session.Find("label", "Please, fill all required fields and try again!"), nullptr) << session.log;
  EXPECT_FALSE(Contains(session.log, "still open")) << session.log;
  EXPECT_FALSE(Contains(session.log, "timed out: ")) << session.log;
}

TEST(OtherWindows, TheAboutWindowsLinksOpenAndEnterClosesIt) {
  const std::string about = "^About\\.\\.\\.$";
  DesktopRun run;
  run.firstWindow = kMainWindow;
  run.config = kConfig;
  // The links are clicked where their text is drawn, as a user would, each once the address before
  // it has reached the opener.
  const std::string click =
      "clicked=0\n"
      "for link in 'https://tarnwick.example/' 'support@tarnwick.example'; do\n"
      "  place=$(/usr/bin/python3 \"$read\" dump | grep -a \"^label|$link|\" | cut -d'|' -f3)\n"
      "  xdotool mousemove $(( ${place%%,*} + 10 )) $(( $(echo $place | cut -d, -f2) + 10 )) click 1\n"
      "  clicked=$((clicked + 1)); wait_lines \"$opened\" $clicked\n"
      "done";
  run.steps = Press("About...") + In(about, "/usr/bin/python3 \"$read\" dump\n" + click) +
              In(about, "xdotool key Return") + CheckClosed(about) + kCloseMainWindow;
  const DesktopSession session = RunDesktopSession(run);
  EXPECT_EQ(session.exit, 0) << session.log;
  EXPECT_EQ(session.opened, "https://tarnwick.example/\nmailto:support@tarnwick.example\n") << session.log;
  const AccessibleNode* dialog = session.Find("dialog", "About...");
  const AccessibleNode* main = session.Find("frame", "Tarnwick 2.5");
  ASSERT_TRUE(dialog && main) << session.log;
  EXPECT_EQ(dialog->width, 360);
  EXPECT_EQ(dialog->height, 240);
  EXPECT_EQ(dialog->x + 180, main->x + main->width / 2);
  EXPECT_EQ(dialog->y + 120, main->y + main->height / 2);
  for (const char* line :
       {"Tarnwick 2.5", "Copyright © 2025 Tarnwick Software. All rights reserved.", "Web:", "E-mail:"})
    EXPECT_NE(session.Find("label", line), nullptr) << line;
  EXPECT_NE(session.Find("push button", "OK"), nullptr);
  EXPECT_FALSE(Contains(session.log, "still open")) << session.log;
}

TEST(OtherWindows, TheUninstallPageOpensTheMakersPageOnlyWhileCheckedAndLeavesTheConfigurationAlone) {
  // The page ends the program; the opener runs on as a process of its own, so an address is waited for.
  const std::string unchecked =
      "/usr/bin/python3 \"$read\" wait 'check box' 'Full Uninstall - Visit Uninstall Center' '!checked'\n";
  struct Case {
    const char* keys;
    std::string steps;
    const char* opened;
    bool withConfig;
  };
  for (const Case& c : {Case{"Return", "keys_to '^Uninstall$' Return\nwait_lines \"$opened\" 1\n",
                             "https://tarnwick.example/vantorel/uninstall.html\n", true},
                        Case{"space, Return",
                             "keys_to '^Uninstall$' space\n" + unchecked + "keys_to '^Uninstall$' Return\n", "", false},
                        Case{"Escape", "keys_to '^Uninstall$' Escape\n", "", false}}) {
    DesktopRun run;
    run.arguments = "-U";
    run.firstWindow = "^Uninstall$";
    run.config = c.withConfig ? kConfig : "";
    run.steps = "xdotool getwindowgeometry $window\n" + c.steps + "wait_ended\n";
    const DesktopSession session = RunDesktopSession(run);
    EXPECT_EQ(session.exit, 0) << session.log;
    EXPECT_EQ(session.opened, c.opened) << c.keys << "\n" << session.log;
    EXPECT_TRUE(Contains(session.log, "Position: 490,462 ")) << session.log;  // centred on 1280 × 1024
    EXPECT_TRUE(Contains(session.log, "Geometry: 300x100")) << session.log;
    EXPECT_EQ(session.configExists, c.withConfig);
    if (c.withConfig) {
      EXPECT_EQ(session.config, kConfig);
    }
  }
}

TEST(OtherWindows, ScreenshotModeWritesThePictureAndItsThumbnail) {
  ScratchFolder scratch;
  const std::string folder = scratch.File("Bildschirm Übersicht");
  RunCommand("mkdir -p " + Quote(folder));
  DesktopRun run;
  run.arguments = "-T " + Quote(folder);
  DesktopSession session = RunDesktopSession(run);
  EXPECT_EQ(session.exit, 0) << session.log;
  EXPECT_FALSE(session.configExists);
  EXPECT_EQ(ListFolder(folder), std::vector<std::string>({"vantorel1.jpg", "vantorel1x.jpg"}));
  std::string identified;
  RunCommand("/usr/bin/identify -format '%f %m %wx%h %Q\\n' " + Quote(folder + "/vantorel1.jpg") + " " +
                 Quote(folder + "/vantorel1x.jpg"),
             &identified);
  // Without a window manager the window has no frame: the capture is the window itself, 510 × 330.
  EXPECT_EQ(identified, "vantorel1.jpg JPEG 510x330 90\nvantorel1x.jpg JPEG 180x116 90\n");

  run.arguments = "-T " + Quote(scratch.File("missing"));
  session = RunDesktopSession(run);
  EXPECT_EQ(session.exit, 1) << session.log;
  EXPECT_FALSE(FileExists(scratch.File("missing")));
}

TEST(OtherWindows, TheStartUpCheckAsksFetchesAndOffersTheNewVersion) {
  LocalServer server({"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n251\r\n"});
  ASSERT_TRUE(server.Ok());
  const int64_t before = LocalSecondsNow();
  DesktopRun run;
  run.environment = "VANTOREL_UPDATE_URL=" + Quote(server.Url());
  run.config = "[General]\r\nUpdate Range = 1\r\nUpdate Date = " + std::to_string(before - 8 * 24 * 3600) + "\r\n";
  run.firstWindow = "^Check for Updates$";
  run.steps = "/usr/bin/python3 \"$read\" dump | grep -a '^label|Do you'\n" + Press("Yes") +
              In("^New Update$", "/usr/bin/python3 \"$read\" dump | grep -a '^label|A new'") + Press("Yes") +
              "wait_lines \"$opened\" 1\n" + CheckClosed("^New Update$") + kCloseMainWindow;
  const DesktopSession session = RunDesktopSession(run);
  EXPECT_EQ(session.exit, 0) << session.log;
  EXPECT_NE(session.Find("label", "Do you want to check for updates?"), nullptr) << session.log;
  EXPECT_NE(session.Find("label", "A new version of Tarnwick is available! Are you ready to download it right now?"),
            nullptr)
      << session.log;
  EXPECT_EQ(session.opened, "https://tarnwick.example/vantorel/\n") << session.log;
  EXPECT_TRUE(Contains(server.Request(), "GET /files/vantorel.dat HTTP/1.0\r\n")) << server.Request();
  // "Update Date" is now, in the configuration saved at the end.
  const size_t key = session.config.find("Update Date = ");
  ASSERT_NE(key, std::string::npos) << session.config;
  const int64_t stored = std::stoll(session.config.substr(key + 14));
  EXPECT_GE(stored, before);
  EXPECT_LE(stored, LocalSecondsNow());
}
