// A second window start brings the running copy's window to the front: restored when minimised,
// raised and active, with a dialog open over it on top.
#include "gui/front_request_watch.h"
#include "support/local_server.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>

TEST(FrontRequestWatch, ARequestRestoresAndActivatesTheWindow) {
  ScratchFolder runtime;
  const ScopedEnvironment folder("XDG_RUNTIME_DIR", runtime.Path());
  QWidget window;
  QWidget other;  // the window the user went to meanwhile
  window.show();
  other.show();
  window.showMinimized();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ASSERT_TRUE(window.isMinimized());

  const FrontRequestWatch watch("Front Test", window);
  ASSERT_TRUE(AskRunningCopyToFront("Front Test"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isMinimized() && window.isActiveWindow(); }, 5000));

  // With a dialog open over the window, the dialog is what comes to the front and takes the keyboard.
  QDialog dialog(&window);
  dialog.setWindowModality(Qt::WindowModal);
  dialog.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ASSERT_TRUE(AskRunningCopyToFront("Front Test"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }, 5000));
}
