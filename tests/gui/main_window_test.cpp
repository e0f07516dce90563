/*
 * Checks how the main window takes its geometry from the settings and gives it back. It tests
 * opening hidden until Prepare, the 510 by 330 minimum, opening maximised, and centring the
 * defaults on the primary screen. At exit, StoreSettingsAtExit takes the window's show state and
 * frame. A normal window writes its geometry, a minimised one leaves the settings untouched, and a
 * maximised one sets only the flag. The settings are global, so values written in one step are
 * still there for the next.
 */
#include "gui/main_window.h"
#include "app/window_state.h"
#include "gui/desktop_size.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace {

// Resets to the window defaults, then overwrites the stored position, size and maximised flag (0
// or 1).
void SetGeometry(int x, int y, int width, int height, int8_t maximized) {
  ResetSettings(DefaultSet::Window);
  settings.window.x = x;
  settings.window.y = y;
  settings.window.width = width;
  settings.window.height = height;
  settings.window.isMaximized = maximized;
}

}  // namespace

TEST(MainWindow, OpensHiddenAtTheStoredGeometryWithTheProgramTitle) {
  SetGeometry(40, 50, 640, 480, 0);
  MainWindow window;
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "Tarnwick 2.5");
  window.Prepare();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.pos(), QPoint(40, 50));
  EXPECT_EQ(window.size(), QSize(640, 480));
  EXPECT_EQ(window.ShowState(), WindowShow::Normal);
}

// The stored 300 by 200 is raised to the 510 by 330 minimum, and a later resize below it is held
// there too.
TEST(MainWindow, NeverSmallerThanItsMinimum) {
  SetGeometry(100, 100, 300, 200, 0);
  MainWindow window;
  window.Prepare();
  EXPECT_EQ(window.size(), QSize(510, 330));
  window.resize(100, 100);
  EXPECT_EQ(window.size(), QSize(510, 330));
}

TEST(MainWindow, OpensMaximisedWhenStoredSo) {
  SetGeometry(100, 100, 510, 330, 1);
  MainWindow window;
  window.Prepare();
  EXPECT_TRUE(window.isMaximized());
  EXPECT_EQ(window.ShowState(), WindowShow::Maximized);
}

// The end of window mode as the program does it: the real window's state into the settings, then
// the file.
TEST(MainWindow, TheEndKeepsWhatEachWindowStateCallsFor) {
  // The three windows run in order on the same global settings. The maximised step relies on the
  // 70 and 700 written by the normal step.
  ScratchFolder folder;
  const std::string config = folder.File("config.ini");

  SetGeometry(10, 20, 600, 400, 0);
  MainWindow normal;
  normal.Prepare();
  normal.move(70, 80);
  normal.resize(700, 500);
  StoreSettingsAtExit(normal.ShowState(), normal.Frame());
  EXPECT_EQ(settings.window.isMaximized, 0);
  EXPECT_EQ(settings.window.x, 70);
  EXPECT_EQ(settings.window.y, 80);
  EXPECT_EQ(settings.window.width, 700);
  EXPECT_EQ(settings.window.height, 500);

  // Minimised: the file's geometry from the save before stays as it was.
  ASSERT_TRUE(SaveConfiguration(config));
  const std::vector<uint8_t> before = ReadBytes(config);
  MainWindow minimised;
  minimised.showMinimized();
  minimised.move(5, 5);
  ASSERT_EQ(minimised.ShowState(), WindowShow::Minimized);
  StoreSettingsAtExit(minimised.ShowState(), minimised.Frame());
  ASSERT_TRUE(SaveConfiguration(config));
  EXPECT_EQ(ReadBytes(config), before);

  // Maximised: flagged, the normal geometry kept for the next start.
  MainWindow maximised;
  maximised.showMaximized();
  StoreSettingsAtExit(maximised.ShowState(), maximised.Frame());
  // Only the flag changes. x and width still hold the normal window's 70 and 700.
  EXPECT_EQ(settings.window.isMaximized, 1);
  EXPECT_EQ(settings.window.x, 70);
  EXPECT_EQ(settings.window.width, 700);
}

TEST(MainWindow, CentredDefaultsUseThePrimaryScreen) {
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  ASSERT_GT(screen.width(), 510);
  ASSERT_GT(screen.height(), 330);
  // The provider is set only for the reset and cleared right after, so later resets keep their own
  // defaults. On a 1920 by 1080 screen the expected corner is x 705 = (1920 - 510) / 2 and y 375 =
  // (1080 - 330) / 2.
  SetDesktopSizeProvider(PrimaryDesktopSize);
  ResetSettings(DefaultSet::Window);
  SetDesktopSizeProvider(nullptr);
  EXPECT_EQ(settings.window.x, (screen.width() - 510) / 2);
  EXPECT_EQ(settings.window.y, (screen.height() - 330) / 2);
}
