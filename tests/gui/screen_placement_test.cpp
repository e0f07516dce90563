// A stored window place from another screen layout, another scale factor or a hand-edited
// config.ini still opens the window whole on a screen, at a size the screen can show.
#include "gui/screen_placement.h"
#include "gui/centred_placement.h"
#include "gui/main_window.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include <climits>

// Each case pairs a stored place with the expected result under a 510 × 330 minimum. For example,
// 3000,2000 at 510 × 330 on a 1280 × 1024 screen lands at 1280 − 510 = 770 and 1024 − 330 = 694.
// The INT_MAX and INT_MIN cases must still come back inside the screen.
TEST(ScreenPlacement, AStoredPlaceIsMovedAndShrunkIntoTheScreen) {
  const QSize minimum(510, 330);
  const QSize none(0, 0);
  const QRect screen(0, 0, 1280, 1024);
  struct Case {
    const char* name;
    QPoint position;
    QSize size;
    QSize decoration;
    QRect available;
    QRect placed;
  };
  // At scale 2 the screen is 640 × 512, so the place becomes 640 − 510 = 130 and 512 − 330 = 182.
  // A frame counts against the area, giving 1280 − 510 − 20 = 750, 1024 − 330 − 40 = 654, and a
  // maximum of 1260 × 984. The minimum size wins over a screen smaller than it.
  const Case cases[] = {
      {"inside stays", {40, 50}, {640, 480}, none, screen, {40, 50, 640, 480}},
      {"right and below the screen", {3000, 2000}, {510, 330}, none, screen, {770, 694, 510, 330}},
      {"left and above the screen", {-900, -700}, {600, 400}, none, screen, {0, 0, 600, 400}},
      {"sticking out at the right", {1000, 100}, {510, 330}, none, screen, {770, 100, 510, 330}},
      {"larger than the screen", {10, 10}, {4000, 3000}, none, screen, {0, 0, 1280, 1024}},
      {"the largest numbers", {INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}, none, screen, {0, 0, 1280, 1024}},
      {"the smallest numbers", {INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}, none, screen, {0, 0, 510, 330}},
      {"below the minimum size", {100, 100}, {300, 200}, none, screen, {100, 100, 510, 330}},
      // 1280 × 1024 at QT_SCALE_FACTOR=2: a place saved at scale 1 lies off the 640 × 512 screen.
      {"saved at scale 1, shown at scale 2", {700, 600}, {510, 330}, none, {0, 0, 640, 512}, {130, 182, 510, 330}},
      {"a screen smaller than the minimum", {50, 50}, {510, 330}, none, {0, 0, 400, 300}, {0, 0, 510, 330}},
      {"a second screen to the right", {2000, 100}, {510, 330}, none, {1280, 0, 1920, 1080}, {2000, 100, 510, 330}},
      {"a panel at the top", {20, 0}, {510, 330}, none, {0, 32, 1280, 992}, {20, 32, 510, 330}},
      // The frame lies in the area, not only the window.
      {"with a frame, below the screen", {3000, 2000}, {510, 330}, {20, 40}, screen, {750, 654, 510, 330}},
      {"with a frame, larger than the screen", {0, 0}, {INT_MAX, INT_MAX}, {20, 40}, screen, {0, 0, 1260, 984}},
  };
  // The case name is streamed so that a failure names the case that broke.
  for (const Case& c : cases)
    EXPECT_EQ(InsideArea(c.position, c.size, minimum, c.decoration, c.available), c.placed) << c.name;
}

// Runs stored places through the real window and checks them against the primary screen's
// available area, with the frame included.
TEST(ScreenPlacement, TheMainWindowOpensWholeOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    int x, y, width, height;
  };
  for (const Case& c :
       {Case{3000, 2000, 510, 330}, Case{-5000, 40, 600, 400}, Case{INT_MAX, INT_MAX, INT_MAX, INT_MAX}}) {
    // Each case starts from the default window settings, then overwrites only the four stored
    // geometry fields.
    ResetSettings(DefaultSet::Window);
    settings.window.x = c.x;
    settings.window.y = c.y;
    settings.window.width = c.width;
    settings.window.height = c.height;
    MainWindow window;
    // The checks read the window right after Prepare, without showing it, so the stored place must
    // already be applied by then.
    window.Prepare();
    EXPECT_TRUE(screen.contains(window.frameGeometry())) << c.x << "," << c.y << " " << c.width << "x" << c.height;
    EXPECT_GE(window.width(), MainWindow::kMinimumWidth);
    EXPECT_LE(window.width(), screen.width());
    EXPECT_LE(window.height(), screen.height());
  }
}

TEST(ScreenPlacement, ADialogCentredOverAWindowAtTheScreenEdgeStaysOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget owner;
  // The owner sits at the screen corner, so a 600 × 350 dialog centred on it would start at (510 −
  // 600)/2 = −45 and (330 − 350)/2 = −10, which is off the screen.
  owner.setGeometry(screen.x(), screen.y(), 510, 330);
  QDialog dialog(&owner);
  dialog.resize(600, 350);
  CentreOver(dialog, owner);
  EXPECT_TRUE(screen.contains(QRect(dialog.pos(), dialog.size())));
  // The dialog is pushed exactly to the corner, not just somewhere on the screen.
  EXPECT_EQ(dialog.pos(), screen.topLeft());

  // Where it fits, it is centred.
  owner.setGeometry(screen.x() + 100, screen.y() + 100, 510, 330);
  QDialog small(&owner);
  small.resize(200, 100);
  CentreOver(small, owner);
  // Centring offsets from the owner's corner are (510 − 200)/2 = 155 and (330 − 100)/2 = 115.
  EXPECT_EQ(small.pos(), QPoint(screen.x() + 100 + 155, screen.y() + 100 + 115));
}
