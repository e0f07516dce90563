// The About window: its lines, its two links, and the ways it closes.
#include "gui/about_window.h"
#include "gui/main_window.h"
#include "gui/recorded_desktop.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

// Geometry as x, y, width, height, so a whole placement is compared in one EXPECT_EQ with a
// readable list on failure.
std::vector<int> Place(const QWidget* widget) {
  const QRect r = widget->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

// Clicks the start of a link's text, where its first letters are drawn.
void ClickLink(QLabel* link) { QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(8, link->height() / 2)); }

}  // namespace

TEST(AboutWindow, ShowsTheBannerTheTitleTheNoticeAndTheLinks) {
  QWidget owner;
  const AboutWindow window(&owner);
  EXPECT_EQ(window.windowTitle(), "About...");
  EXPECT_EQ(window.size(), QSize(360, 240));
  // Equal minimum and maximum sizes fix the window at 360 × 240, so it cannot be resized.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());

  // Labels come in child order: banner, title, notice, the Web label and its link, the E-mail
  // label and its link; banner and title share one accessible name.
  std::vector<std::string> lines;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    lines.push_back(label->accessibleName().toStdString());
    EXPECT_FALSE(label->accessibleName().isEmpty());
  }
  const std::vector<std::string> expected = {"Tarnwick 2.5",
                                             "Tarnwick 2.5",
                                             "Copyright © 2025 Tarnwick Software. All rights reserved.",
                                             "Web:",
                                             "https://tarnwick.example/",
                                             "E-mail:",
                                             "support@tarnwick.example"};
  EXPECT_EQ(lines, expected);

  const QList<QLabel*> labels = window.findChildren<QLabel*>();
  const QPixmap banner = labels[0]->pixmap();
  EXPECT_EQ(banner.size(), QSize(360, 40));
  EXPECT_EQ(Place(labels[0]), std::vector<int>({0, 0, 360, 40}));
  EXPECT_EQ(labels[1]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  // Only the horizontal centre is compared, so the title lines up with the middle of its 320 px
  // band whatever width the label itself takes.
  EXPECT_EQ(labels[1]->geometry().center().x(), QRect(20, 50, 320, 20).center().x());
  EXPECT_EQ(Place(labels[3]), std::vector<int>({80, 100, 60, 20}));
  EXPECT_EQ(Place(window.WebLink()), std::vector<int>({140, 100, 215, 20}));
  EXPECT_EQ(Place(labels[5]), std::vector<int>({80, 120, 50, 20}));
  EXPECT_EQ(Place(window.MailLink()), std::vector<int>({140, 120, 215, 20}));
  EXPECT_EQ(Place(window.OkButton()), std::vector<int>({140, 200, 80, 25}));
  EXPECT_EQ(window.OkButton()->text(), "OK");
  EXPECT_EQ(window.OkButton()->accessibleName(), "OK");

  const QFrame* frame = nullptr;
  // QLabel derives from QFrame, so findChildren<QFrame*> returns the labels too; matching the
  // exact meta-object keeps only the plain QFrame below the banner.
  for (const QFrame* candidate : window.findChildren<QFrame*>())
    if (candidate->metaObject() == &QFrame::staticMetaObject) frame = candidate;
  ASSERT_TRUE(frame);
  EXPECT_EQ(Place(frame), std::vector<int>({0, 40, 360, 150}));
  EXPECT_EQ(frame->frameShadow(), QFrame::Sunken);

  // Blue links, which stay blue under the pointer: the colour is the link's own, not the palette's.
  for (const QLabel* link : {window.WebLink(), window.MailLink()}) {
    EXPECT_TRUE(link->text().contains("color:#0000ff")) << link->text().toStdString();
    EXPECT_TRUE(link->textInteractionFlags() & Qt::LinksAccessibleByMouse);
    // QLabel does not open the links itself; the recorded desktop lists what each click opens.
    EXPECT_FALSE(link->openExternalLinks());
  }
}

TEST(AboutWindow, TheNoticeIsNeverCutShort) {
  QWidget owner;
  const AboutWindow window(&owner);
  const QLabel* notice = window.findChildren<QLabel*>()[2];
  // The notice's whole text must fit its label, and the label must lie within the window's columns
  // 0 to 359.
  EXPECT_LE(notice->fontMetrics().horizontalAdvance(notice->text()), notice->width());
  EXPECT_GE(notice->x(), 0);
  EXPECT_LE(notice->geometry().right(), 359);
}

TEST(AboutWindow, LinksOpenTheSiteAndTheMailProgramAndTheWindowStays) {
  RecordedDesktop desktop;
  QWidget owner;
  AboutWindow window(&owner);
  window.show();
  window.activateWindow();
  // Clicks and keys go to the active window, so the test waits until it is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ClickLink(window.WebLink());
  ClickLink(window.MailLink());
  EXPECT_EQ(desktop.opened, std::vector<std::string>({"https://tarnwick.example/", "mailto:support@tarnwick.example"}));
  EXPECT_TRUE(window.isVisible());
  // A clicked link keeps no focus: Enter still closes the window rather than opening the link again.
  ASSERT_TRUE(QApplication::focusWidget());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(window.isVisible());
  // Enter closed the window without opening a third address.
  EXPECT_EQ(desktop.opened.size(), 2u);
}

TEST(AboutWindow, OkEnterEscapeAndTheCloseBoxCloseIt) {
  // Each way runs on a new window with its own recorded desktop, and none may open an address.
  const std::vector<std::pair<const char*, std::function<void(AboutWindow&)>>> ways = {
      {"OK", [](AboutWindow& w) { QTest::mouseClick(w.OkButton(), Qt::LeftButton); }},
      {"Enter", [](AboutWindow& w) { QTest::keyClick(&w, Qt::Key_Return); }},
      {"Escape", [](AboutWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
      {"close box", [](AboutWindow& w) { w.close(); }},
  };
  for (const auto& [name, close] : ways) {
    RecordedDesktop desktop;
    QWidget owner;
    AboutWindow window(&owner);
    window.show();
    close(window);
    EXPECT_FALSE(window.isVisible()) << name;
    EXPECT_TRUE(desktop.opened.empty()) << name;
  }
}

TEST(AboutWindow, OpensModalAndCentredOverTheMainWindowWithTheFocusOnOk) {
  ResetSettings(DefaultSet::Window);
  MainWindow main;
  main.Prepare();
  main.Run(Command::About);
  // Run(Command::About) leaves the dialog as a child of the main window, so findChild finds it.
  auto* window = dynamic_cast<AboutWindow*>(main.findChild<QDialog*>());
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowModality(), Qt::WindowModal);
  EXPECT_EQ(window->frameGeometry().center(), main.frameGeometry().center());
  EXPECT_EQ(window->focusWidget(), window->OkButton());
  const QPointer<AboutWindow> alive(window);
  QTest::keyClick(window, Qt::Key_Return);
  // Closing schedules the window's deletion; delivering the deferred deletes here lets the guarded
  // pointer show it is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
}

TEST(AboutWindow, TabReachesEachLinkAndEnterOpensIt) {
  RecordedDesktop desktop;
  QWidget owner;
  AboutWindow window(&owner);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // From OK, three Tabs visit the Web link, the mail link and OK again; Enter on a link opens it
  // and leaves the window open.
  window.OkButton()->setFocus();
  const std::vector<QWidget*> stops = {window.WebLink(), window.MailLink(), window.OkButton()};
  for (QWidget* stop : stops) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), stop) << stop->accessibleName().toStdString();
    if (stop != window.OkButton()) QTest::keyClick(stop, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
  }
  EXPECT_EQ(desktop.opened, std::vector<std::string>({"https://tarnwick.example/", "mailto:support@tarnwick.example"}));
  // Shift+Tab goes back the same way, one link at a time.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), window.MailLink());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), window.WebLink());
}
