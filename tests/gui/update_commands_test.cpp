// The update check from the main window: the window waits without freezing, and the start-up check
// asks when its time has come.
#include "app/program.h"
#include "gui/main_window.h"
#include "gui/recorded_desktop.h"
#include "platform/local_time.h"
#include "settings/settings.h"
#include "support/local_server.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <string>
#include <vector>

namespace {

constexpr int64_t kDay = 24 * 60 * 60;
const std::string kAskToCheck = "Check for Updates: Do you want to check for updates?";
const std::string kNewUpdate =
    "New Update: A new version of Tarnwick is available! Are you ready to download it right now?";

}  // namespace

TEST(UpdateCommands, TheWindowWaitsDisabledButAliveAndKeepsACloseForAfterwards) {
  LocalServer server({"HTTP/1.0 200 OK\r\n\r\n251"}, LocalServer::Mode::Held);
  ASSERT_TRUE(server.Ok());
  const ScopedEnvironment url("VANTOREL_UPDATE_URL", server.Url());
  RecordedDesktop desktop(true);
  ResetSettings(DefaultSet::Window);
  MainWindow window;
  window.Prepare();

  // Runs while the server holds its answer: only a loop that goes on turning gets here.
  bool ranDuringTheWait = false, disabled = false, stayedOpen = false;
  QTimer::singleShot(0, &window, [&] {
    ranDuringTheWait = true;
    disabled = !window.isEnabled();
    window.close();
    stayedOpen = window.isVisible();
    server.Release();
  });
  window.Run(Command::CheckForNewVersion);

  EXPECT_TRUE(ranDuringTheWait);
  EXPECT_TRUE(disabled);
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(window.isEnabled());
  EXPECT_EQ(desktop.Boxes(), std::vector<std::string>{kNewUpdate});
  EXPECT_EQ(desktop.opened, std::vector<std::string>{"https://tarnwick.example/vantorel/"});
  EXPECT_NE(server.Request().find("User-Agent: " + ProgramTitle() + "\r\n"), std::string::npos);
  // The close asked for during the wait comes through once the check is over.
  QCoreApplication::processEvents();
  EXPECT_FALSE(window.isVisible());
}

TEST(UpdateCommands, TheStartUpCheckAsksOnlyWhenItsTimeHasCome) {
  struct Case {
    const char* name;
    int32_t range;
    int64_t daysAgo;
    const char* runKeyword;
    bool asked;
  };
  const Case cases[] = {
      {"a week, eight days ago", 1, 8, "", true},
      {"a week, six days ago", 1, 6, "", false},
      {"never", 5, 400, "", false},
      {"screenshot mode", 0, 400, "T", false},
  };
  for (const Case& c : cases) {
    RecordedDesktop desktop(false);
    ResetSettings(DefaultSet::Window);
    settings.general.updateRange = c.range;
    const int64_t before = LocalSecondsNow();
    settings.general.updateDate = static_cast<int32_t>(before - c.daysAgo * kDay);
    const int32_t stored = settings.general.updateDate;
    job.runKeyword = c.runKeyword;
    MainWindow window;
    window.Prepare();
    EXPECT_EQ(desktop.Boxes(), c.asked ? std::vector<std::string>{kAskToCheck} : std::vector<std::string>{}) << c.name;
    if (c.asked) {
      EXPECT_GE(settings.general.updateDate, before) << c.name;
      EXPECT_LE(settings.general.updateDate, LocalSecondsNow()) << c.name;
    } else {
      EXPECT_EQ(settings.general.updateDate, stored) << c.name;
    }
  }
  job.runKeyword.clear();
}

// Everyone who works offline would meet the scheduled check's error once a month: only the check
// the user asks for tells that the server could not be reached.
TEST(UpdateCommands, OnlyTheUsersCheckReportsAnUnreachableServer) {
  const ScopedEnvironment url("VANTOREL_UPDATE_URL",
                              "http://127.0.0.1:" + std::to_string(LocalServer::ClosedPort()) + "/files/vantorel.dat");
  RecordedDesktop desktop(true);
  ResetSettings(DefaultSet::Window);
  settings.general.updateRange = 0;
  settings.general.updateDate = static_cast<int32_t>(LocalSecondsNow() - 2 * kDay);
  MainWindow window;
  window.Prepare();  // asks, is answered Yes, and cannot connect
  EXPECT_EQ(desktop.Boxes(), std::vector<std::string>{kAskToCheck});

  window.Run(Command::CheckForNewVersion);
  EXPECT_EQ(desktop.Boxes(), (std::vector<std::string>{kAskToCheck, "Error: Internet connection problems!"}));
}
