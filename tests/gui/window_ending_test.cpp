// A stop signal (SIGTERM, SIGHUP, SIGINT) ends window mode without a question: a running task ends
// after its item in hand, open questions are answered No, the progress windows close by themselves
// and then the main window. The signals are raised for real; a pipe among the sources holds the
// worker on one file, so the signal certainly arrives while that file is in hand.
#include "gui/window_ending.h"
#include "batch/input_list.h"
#include "gui/desktop_services.h"
#include "gui/input_selection.h"
#include "gui/task_window.h"
#include "gui/termination_signal.h"
#include "platform/local_time.h"
#include "settings/settings.h"
#include "support/images.h"
#include "support/local_server.h"
#include "support/test_files.h"
#include "window_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Calls `step` every 10 ms until it returns true.
void Repeatedly(std::function<bool()> step) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
    if (step()) timer->deleteLater();
  });
  timer->start(10);
}

bool AnyWindowTitled(const QString& part) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && widget->windowTitle().contains(part)) return true;
  return false;
}

// The window as window mode runs it: the desktop's real message boxes, and the stop signals taken.
class WindowEndingTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Taken as a desktop session starts the program, whatever the test runner left ignored.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) inherited_.emplace_back(signal, std::signal(signal, SIG_DFL));
    window_ = PreparedMainWindow();
    end_ = std::make_unique<WindowModeEnd>(*window_);
    signal_ = std::make_unique<TerminationSignal>([this] { end_->Now(); });
  }
  void TearDown() override {
    signal_.reset();
    end_.reset();
    window_.reset();
    for (const auto& [signal, handler] : inherited_) std::signal(signal, handler);
  }

  // Sources a.bmp, b.bmp, … in the scratch folder, the one named `slow` large enough to take a
  // while as png at zlib level 9, so that a signal or a question certainly comes while it is
  // converted; the window converts into out/ as png.
  void ListSources(const std::vector<std::string>& names, const std::string& slow) {
    RunCommand("mkdir -p " + Quote(folder_.File("out")));
    for (const std::string& name : names) {
      const unsigned side = name == slow ? 4000 : 8;
      SaveBmp(MakeColourful(side, side), folder_.File(name));
      Entries(*window_).Add(folder_.File(name), "");
    }
    window_->OutputFolderBox()->addItem(QString::fromStdString(folder_.File("out/")));
    window_->OutputFolderBox()->setCurrentIndex(window_->OutputFolderBox()->count() - 1);
    window_->OutputFormatBox()->setCurrentIndex(window_->OutputFormatBox()->findText("PNG", Qt::MatchStartsWith));
    settings.output.pngCompression = 3;
  }

  ScratchFolder folder_;
  DesktopServices desktop_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<WindowModeEnd> end_;
  std::unique_ptr<TerminationSignal> signal_;  // one at a time: reset before making another
  std::vector<std::pair<int, void (*)(int)>> inherited_;
};

}  // namespace

// The file in hand is given up in the middle; the files before it stay.
TEST_F(WindowEndingTest, ASignalDuringAConversionGivesUpTheFileInHandAndClosesEverything) {
  ListSources({"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp"}, "c.bmp");
  bool raised = false;
  Repeatedly([&] {
    if (!raised && AnyWindowTitled("(3/5)")) {
      raised = raise(SIGTERM) == 0;
      return false;
    }
    return raised && WindowModeEnding();
  });
  window_->Run(Command::Convert);  // returns once the conversion window has closed itself

  EXPECT_TRUE(WindowModeEnding());
  EXPECT_EQ(ListFolder(folder_.File("out")), (std::vector<std::string>{"a.png", "b.png"}));
  QCoreApplication::processEvents();  // the close held while the window waited for the run
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(WindowEndingTest, ASignalWhileTheStopQuestionIsOpenAnswersItAndGoesNoFurther) {
  ListSources({"a.bmp", "b.bmp", "c.bmp"}, "b.bmp");
  bool asked = false, raised = false;
  Repeatedly([&] {
    if (!asked && AnyWindowTitled("(2/3)")) {
      // The user closes the progress window: the question comes, the worker holds before the next
      // file. Queued, so that this step is free to run again while the question waits.
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle().contains("(2/3)"))
          QMetaObject::invokeMethod(widget, &QWidget::close, Qt::QueuedConnection);
      asked = true;
      return false;
    }
    if (!raised && qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      raised = raise(SIGHUP) == 0;
      return false;
    }
    return raised && WindowModeEnding();
  });
  window_->Run(Command::Convert);
  EXPECT_TRUE(asked);
  EXPECT_EQ(ListFolder(folder_.File("out")), std::vector<std::string>{"a.png"});
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  QCoreApplication::processEvents();
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(WindowEndingTest, ASignalDuringAnImportStopsItAfterTheItemInHand) {
  std::atomic<int> items = 0, atSignal = -1;
  bool raised = false;
  Repeatedly([&] {
    if (raised || items < 3) return false;
    atSignal = items.load();
    raised = raise(SIGINT) == 0;
    return true;
  });
  const TaskWindowHost host{*window_, window_->Status(),
                            [this](size_t most) { return window_->Input().ShowAddedRows(most); }};
  RunTaskWindow(host, TaskUse::FolderImport, 1000, 0, [&](BatchProgress& progress) {
    while (progress.KeepGoing() && items < 1000) {
      ++items;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  EXPECT_TRUE(WindowModeEnding());
  ASSERT_GE(atSignal, 3);
  EXPECT_LT(items, 1000);
  EXPECT_FALSE(AnyWindowTitled("Import Progress"));  // no lingering over an end nobody watches
  QCoreApplication::processEvents();
  EXPECT_FALSE(window_->isVisible());
}

// The start-up question of the update check is answered No; nothing is fetched.
TEST_F(WindowEndingTest, ASignalWhileTheStartUpQuestionIsOpenEndsTheStart) {
  LocalServer server({"HTTP/1.0 200 OK\r\n\r\n251"});
  const ScopedEnvironment url("VANTOREL_UPDATE_URL", server.Url());
  MainWindow window;
  WindowModeEnd end(window);
  signal_.reset();
  signal_ = std::make_unique<TerminationSignal>([&end] { end.Now(); });
  settings.general.updateRange = 0;
  settings.general.updateDate = static_cast<int32_t>(LocalSecondsNow() - 2 * 24 * 3600);
  bool raised = false;
  Repeatedly([&] {
    if (raised) return true;
    if (AnyWindowTitled("Check for Updates")) raised = raise(SIGTERM) == 0;
    return false;
  });
  window.Prepare();
  EXPECT_TRUE(raised);
  EXPECT_TRUE(WindowModeEnding());
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(AnyWindowTitled("Check for Updates"));
  EXPECT_EQ(server.Request(), "");
  signal_.reset();
}

// A stop signal the parent left ignored (nohup) stays ignored; the others still end the window.
TEST_F(WindowEndingTest, AnInheritedIgnoreStays) {
  signal_.reset();
  std::signal(SIGHUP, SIG_IGN);
  signal_ = std::make_unique<TerminationSignal>([this] { end_->Now(); });
  raise(SIGHUP);
  QCoreApplication::processEvents();
  EXPECT_FALSE(WindowModeEnding());
  raise(SIGTERM);
  QCoreApplication::processEvents();
  EXPECT_TRUE(WindowModeEnding());
  EXPECT_FALSE(window_->isVisible());
  signal_.reset();
  EXPECT_EQ(std::signal(SIGHUP, SIG_DFL), SIG_IGN);  // put back as it was
}
