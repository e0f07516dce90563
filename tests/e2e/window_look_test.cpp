// The built program's window on a real X server scaled to 200 %, as a desktop meets it: a stored
// place far off the screen and a size no screen has still open the window whole on the screen; the
// window carries the program's icon and the class its desktop entry names; Alt and a menu's letter
// open the menu.
#include "e2e/desktop_session.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string Match(const std::string& text, const char* pattern) {
  std::smatch found;
  return std::regex_search(text, found, std::regex(pattern)) ? found[1].str() : "";
}

const char* const kMainWindow = "'^Tarnwick 2\\.5$'";

}  // namespace

TEST(WindowOnScreen, AtTwiceTheScaleAWindowStoredOffTheScreenOpensWholeWithItsIconAndClass) {
  DesktopRun run;
  run.firstWindow = "^Tarnwick 2\\.5$";
  run.environment = "QT_SCALE_FACTOR=2";
  run.config = "[Window]\r\nX = 3000\r\nY = 2000\r\nWidth = 2147483647\r\nHeight = 2147483647\r\n";
  run.steps = std::string(
                  "xdotool getwindowgeometry $window\n"
                  "xprop -id $window WM_CLASS\n"
                  "xprop -id $window -f _NET_WM_ICON 32c ' = $0 x $1\\n' _NET_WM_ICON\n"
                  "keys_to ") +
              kMainWindow +
              " alt+f\n"
              "/usr/bin/python3 \"$read\" wait 'menu item' New showing\n"
              "/usr/bin/python3 \"$read\" values\n"
              "xdotool key Escape\n"
              "/usr/bin/python3 \"$read\" wait 'menu item' New '!showing'\n"
              "keys_to " +
              kMainWindow + " alt+x\n";
  const DesktopSession session = RunDesktopSession(run);
  ASSERT_EQ(session.exit, 0) << session.log;

  // The 1280 × 1024 screen is 640 × 512 at this scale; the window and the room kept for a frame
  // fill it, and the X server holds twice the numbers.
  EXPECT_EQ(Match(session.log, R"(Position: (-?\d+,-?\d+))"), "0,0") << session.log;
  EXPECT_EQ(Match(session.log, R"(Geometry: (\d+x\d+))"), "1240x944") << session.log;
  EXPECT_NE(session.config.find("Width = 620\r\nHeight = 472\r\nX = 0\r\nY = 0\r\n"), std::string::npos)
      << session.config;

  // The class is the one the desktop entry names.
  const std::vector<uint8_t> entry = ReadBytes(std::string(TESTS_SOURCE_DIR) + "/../assets/app/vantorel.desktop");
  const std::string entryClass = Match({entry.begin(), entry.end()}, R"(\nStartupWMClass=(\S+)\n)");
  EXPECT_EQ(entryClass, "vantorel");
  EXPECT_EQ(Match(session.log, R"(WM_CLASS\(STRING\) = (.*)\n)"), "\"" + entryClass + "\", \"" + entryClass + "\"")
      << session.log;
  EXPECT_GE(std::atoi(Match(session.log, R"(_NET_WM_ICON\(CARDINAL\) = (\d+) x \d+)").c_str()), 32) << session.log;

  // Alt+F opened the File menu: its items were on the screen, named without their marks.
  bool newShown = false;
  std::istringstream lines(session.log);
  for (std::string line; std::getline(lines, line);)
    newShown = newShown || (line.starts_with("value|menu item|New|") && line.find("showing") != std::string::npos);
  EXPECT_TRUE(newShown) << session.log;
}
