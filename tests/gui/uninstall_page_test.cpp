// The uninstall page of "-U": the box, Next, and the close box.
#include "gui/uninstall_page.h"
#include "gui/recorded_desktop.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

// The address each opening case expects the recorded desktop to receive; it is only compared,
// never opened.
const std::string kUninstallPage = "https://tarnwick.example/vantorel/uninstall.html";

}  // namespace

// A page built with defaults: no parent, a fixed size, fixed places for its two controls, and
// accessible names that match the visible texts.
TEST(UninstallPage, StandsAloneCentredOnTheScreenWithTheBoxChecked) {
  const UninstallPage page;
  EXPECT_EQ(page.parentWidget(), nullptr);
  EXPECT_EQ(page.windowTitle(), "Uninstall");
  EXPECT_EQ(page.size(), QSize(300, 100));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The page is centred on the full primary screen geometry, not the available area. On 1920 ×
  // 1080 at 0,0 that is (1920 − 300)/2 = 810 and (1080 − 100)/2 = 490.
  EXPECT_EQ(page.pos(), QPoint(screen.x() + (screen.width() - 300) / 2, screen.y() + (screen.height() - 100) / 2));
  EXPECT_TRUE(page.VisitBox()->isChecked());
  EXPECT_EQ(page.VisitBox()->text(), "Full Uninstall - Visit Uninstall Center");
  EXPECT_EQ(page.VisitBox()->geometry(), QRect(30, 20, 250, 20));
  EXPECT_EQ(page.NextButton()->text(), "Next");
  EXPECT_EQ(page.NextButton()->geometry(), QRect(200, 60, 80, 25));
  EXPECT_EQ(page.VisitBox()->accessibleName(), page.VisitBox()->text());
  EXPECT_EQ(page.NextButton()->accessibleName(), "Next");
}

// Each case acts on a freshly shown page and lists the addresses it must open: none unless Next or
// Enter is used with the box checked.
TEST(UninstallPage, NextOpensTheMakersPageOnlyWhileTheBoxIsChecked) {
  struct Case {
    const char* name;
    std::function<void(UninstallPage&)> act;
    std::vector<std::string> opened;
  };
  // Enter works like Next. The close box and Escape both hide the page without opening anything.
  const Case cases[] = {
      {"Next", [](UninstallPage& p) { QTest::mouseClick(p.NextButton(), Qt::LeftButton); }, {kUninstallPage}},
      {"Enter", [](UninstallPage& p) { QTest::keyClick(&p, Qt::Key_Return); }, {kUninstallPage}},
      {"unchecked, Next",
       [](UninstallPage& p) {
         // Clicking the checked box once clears it, so the following Next opens nothing.
         QTest::mouseClick(p.VisitBox(), Qt::LeftButton);
         QTest::mouseClick(p.NextButton(), Qt::LeftButton);
       },
       {}},
      {"unchecked and checked again, Next",
       [](UninstallPage& p) {
         // Pressing Space twice toggles the box off and back on, so Next opens the page again.
         QTest::keyClick(p.VisitBox(), Qt::Key_Space);
         QTest::keyClick(p.VisitBox(), Qt::Key_Space);
         QTest::mouseClick(p.NextButton(), Qt::LeftButton);
       },
       {kUninstallPage}},
      {"close box", [](UninstallPage& p) { p.close(); }, {}},
      {"Escape", [](UninstallPage& p) { QTest::keyClick(&p, Qt::Key_Escape); }, {}},
  };
  for (const Case& c : cases) {
    // A fresh recorder is made per case, before the page, so each case's openings start empty. Its
    // presenters are removed when it leaves scope at the end of the iteration.
    RecordedDesktop desktop;
    UninstallPage page;
    page.show();
    c.act(page);
    // Every case must end with the page hidden, whichever way it was left.
    EXPECT_FALSE(page.isVisible()) << c.name;
    EXPECT_EQ(desktop.opened, c.opened) << c.name;
  }
}
