/*
 * Tests the update check against a LocalServer that answers, holds the connection, or is replaced
 * by a closed port, with the fixture recording message boxes and opened addresses through the
 * presenter and shell-opener hooks. Each case points the update address variable at the server,
 * runs CheckForUpdates with a short fetch limit, and compares the boxes, the opened addresses and
 * the request's user agent. Scheduled checks are driven through the settings' update range and
 * date, with ScheduledUpdateCheck given a fixed now and a counting fetcher.
 */
#include "update/update_check.h"
#include "platform/shell_open.h"
#include "settings/settings.h"
#include "support/local_server.h"
#include "texts/language_table.h"
#include "texts/message_boxes.h"
#include "update/version_fetch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the held-connection cases short instead of waiting out the program's own limit.
constexpr std::chrono::milliseconds kShortLimit{200};
// Seconds in a day, 86400, matching dates stored as seconds.
constexpr int64_t kDay = 24 * 60 * 60;
// A success status line with no headers; the body follows at once.
const std::string kHeaders = "HTTP/1.0 200 OK\r\n\r\n";

// Records every message box and every address handed to the desktop; questions get `answer`.
class UpdateCheck : public ::testing::Test {
protected:
  // The expected titles and texts are the built-in language texts, so the table must be loaded
  // first.
  void SetUp() override {
    LoadLanguageTable();
    SetMessageBoxPresenter([this](const MessageBoxRequest& request) {
      shown.push_back(request);
      // Plain boxes return false; a question returns the fixture's answer.
      return request.yesNo && answer;
    });
    SetShellOpener([this](const std::string& target) { opened.push_back(target); });
  }
  // Both hooks capture this fixture, so they are cleared before it goes away.
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    SetShellOpener(nullptr);
  }

  // The box titles in order, with the text after a colon.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> boxes;
    for (const MessageBoxRequest& box : shown) boxes.push_back(box.title + ": " + box.text);
    return boxes;
  }

  bool answer = true;
  std::vector<MessageBoxRequest> shown;
  std::vector<std::string> opened;
};

// The real fetcher with the short limit, in the shape CheckForUpdates takes.
std::string ShortFetch(const std::string& url, const std::string& userAgent) {
  return FetchVersionText(url, userAgent, kShortLimit);
}

const std::string kConnectionError = "Error: Internet connection problems!";
const std::string kNoUpdate = "No Update: There is no update of Tarnwick yet. You're using the most recent version.";
const std::string kNewUpdate =
    "New Update: A new version of Tarnwick is available! Are you ready to download it right now?";

}  // namespace

// An empty variable counts as unset and gives the built-in address; any other value is used as it
// stands.
TEST_F(UpdateCheck, TheAddressIsTheMakersUnlessTheEnvironmentNamesAnother) {
  {
    const ScopedEnvironment unset("VANTOREL_UPDATE_URL", "");
    EXPECT_EQ(UpdateInformationUrl(), "http://tarnwick.example/files/vantorel.dat");
  }
  const ScopedEnvironment mirror("VANTOREL_UPDATE_URL", "http://mirror.example:8080/v.dat");
  EXPECT_EQ(UpdateInformationUrl(), "http://mirror.example:8080/v.dat");
}

TEST_F(UpdateCheck, EachAnswerOfTheServerGetsItsMessage) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    LocalServer::Mode mode;
    bool answer;
    std::string box;
    std::vector<std::string> opened;
  };
  // The server's text is read as a number against 250: 251, "  251xyz" and $FF (255) are newer,
  // while 250, 249 and 25 are not. Text with no number, an error status, an empty body or silence
  // all give the connection error, and only a Yes to a newer version opens the download page.
  const Case cases[] = {
      {"newer, Yes",
       {kHeaders + "251"},
       LocalServer::Mode::Answer,
       true,
       kNewUpdate,
       {"https://tarnwick.example/vantorel/"}},
      {"newer with spaces and text, Yes",
       {kHeaders + "  251xyz"},
       LocalServer::Mode::Answer,
       true,
       kNewUpdate,
       {"https://tarnwick.example/vantorel/"}},
      {"newer, No", {kHeaders + "300"}, LocalServer::Mode::Answer, false, kNewUpdate, {}},
      {"hexadecimal, read as the command line reads numbers",
       {kHeaders + "$FF"},
       LocalServer::Mode::Answer,
       false,
       kNewUpdate,
       {}},
      {"the same", {kHeaders + "250"}, LocalServer::Mode::Answer, true, kNoUpdate, {}},
      {"older", {kHeaders + "249"}, LocalServer::Mode::Answer, true, kNoUpdate, {}},
      {"two digits", {kHeaders + "25"}, LocalServer::Mode::Answer, true, kNoUpdate, {}},
      {"garbage", {kHeaders + "abc"}, LocalServer::Mode::Answer, true, kConnectionError, {}},
      {"error page", {"HTTP/1.0 404 Not Found\r\n\r\n<html>"}, LocalServer::Mode::Answer, true, kConnectionError, {}},
      {"only headers", {kHeaders}, LocalServer::Mode::Answer, true, kConnectionError, {}},
      {"silent", {}, LocalServer::Mode::Held, true, kConnectionError, {}},
  };
  for (const Case& c : cases) {
    // A fresh server per case, so the request checked below is that case's own.
    LocalServer server(c.pieces, c.mode);
    ASSERT_TRUE(server.Ok());
    const ScopedEnvironment url("VANTOREL_UPDATE_URL", server.Url());
    answer = c.answer;
    // Earlier cases' boxes and addresses are cleared so each case compares only its own.
    shown.clear();
    opened.clear();
    CheckForUpdates(ShortFetch, CheckOrigin::User);
    EXPECT_EQ(Boxes(), std::vector<std::string>{c.box}) << c.name;
    EXPECT_EQ(opened, c.opened) << c.name;
    // Each request carries a User-Agent naming version 2.5, whatever the answer was.
    EXPECT_NE(server.Request().find("\r\nUser-Agent: Tarnwick 2.5\r\n"), std::string::npos) << c.name;
  }
  // A refused connection.
  const ScopedEnvironment refused(
      "VANTOREL_UPDATE_URL", "http://127.0.0.1:" + std::to_string(LocalServer::ClosedPort()) + "/files/vantorel.dat");
  // A closed port refuses at once, unlike the held connection that runs into the limit.
  shown.clear();
  CheckForUpdates(ShortFetch, CheckOrigin::User);
  EXPECT_EQ(Boxes(), std::vector<std::string>{kConnectionError});
}

// The schedule runs for everyone, also offline: only what it found is worth a message.
TEST_F(UpdateCheck, AScheduledCheckThatReadsNoVersionStaysQuiet) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    LocalServer::Mode mode;
    std::vector<std::string> boxes;
  };
  // Unlike the user's check, garbage, silence and a refusal show no box; only a version that was
  // read speaks.
  const Case cases[] = {
      {"newer", {kHeaders + "251"}, LocalServer::Mode::Answer, {kNewUpdate}},
      {"the same", {kHeaders + "250"}, LocalServer::Mode::Answer, {kNoUpdate}},
      {"garbage", {kHeaders + "abc"}, LocalServer::Mode::Answer, {}},
      {"silent", {}, LocalServer::Mode::Held, {}},
  };
  // No to every question, so the newer-version case shows its question but opens nothing.
  answer = false;
  for (const Case& c : cases) {
    LocalServer server(c.pieces, c.mode);
    ASSERT_TRUE(server.Ok());
    const ScopedEnvironment url("VANTOREL_UPDATE_URL", server.Url());
    shown.clear();
    CheckForUpdates(ShortFetch, CheckOrigin::Schedule);
    EXPECT_EQ(Boxes(), c.boxes) << c.name;
  }
  const ScopedEnvironment refused(
      "VANTOREL_UPDATE_URL", "http://127.0.0.1:" + std::to_string(LocalServer::ClosedPort()) + "/files/vantorel.dat");
  shown.clear();
  CheckForUpdates(ShortFetch, CheckOrigin::Schedule);
  EXPECT_EQ(Boxes(), std::vector<std::string>{});

  // At start-up: the question, a Yes, and nothing after it.
  ResetSettings(DefaultSet::Window);
  // Range 0 with date 0 makes the check due, so the start-up question comes first.
  settings.general.updateRange = 0;
  settings.general.updateDate = 0;
  answer = true;
  // The address still names the closed port, so after the Yes the fetch fails quietly and the
  // question is the only box.
  ScheduledUpdateCheck(1'750'000'000, ShortFetch);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Check for Updates: Do you want to check for updates?"});
}

TEST_F(UpdateCheck, TheQuestionIsAnIconedYesNoBox) {
  LocalServer server({kHeaders + "251"});
  const ScopedEnvironment url("VANTOREL_UPDATE_URL", server.Url());
  // The newer-version message is a question box, not an information box.
  CheckForUpdates(ShortFetch, CheckOrigin::User);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].yesNo);
  EXPECT_EQ(shown[0].icon, MessageIcon::Question);
}

// Ranges 0 to 4 give 1, 7, 30, 90 and 180 days, 5 gives never, and any other value, negative or
// large, falls back to 30.
TEST(UpdateSchedule, IntervalInDaysForEachRange) {
  const std::vector<std::pair<int32_t, std::optional<int>>> cases = {
      {0, 1}, {1, 7}, {2, 30}, {3, 90}, {4, 180}, {5, std::nullopt}, {6, 30}, {-1, 30}, {1000, 30}};
  for (const auto& [range, days] : cases) EXPECT_EQ(UpdateIntervalDays(range), days) << range;
}

TEST_F(UpdateCheck, TheScheduledCheckAsksOnceTheIntervalHasPassed) {
  // A fixed now keeps the day arithmetic exact.
  constexpr int64_t now = 1'750'000'000;
  struct Case {
    int32_t range;
    int64_t lastCheck;  // "Update Date"
    bool answer;
    bool asked;
    bool checked;
  };
  // A check is due only when more than the interval has passed: for range 1, 7 days and 1 second
  // is due, exactly 7 days is not. The date moves to now whenever the question was asked, even on
  // a No, and a fetch happens only on Yes; range 9 behaves as 30 days.
  const Case cases[] = {
      {1, now - 8 * kDay, false, true, false},  // asked; No still moves the date
      {1, now - 8 * kDay, true, true, true},      {1, now - 7 * kDay - 1, true, true, true},
      {1, now - 7 * kDay, true, false, false},  // exactly a week: not yet
      {1, now - 6 * kDay, true, false, false},    {0, now - kDay - 1, true, true, true},
      {0, now - kDay, true, false, false},        {2, now - 31 * kDay, false, true, false},
      {2, now - 29 * kDay, true, false, false},   {3, now - 91 * kDay, false, true, false},
      {3, now - 89 * kDay, false, false, false},  {4, now - 181 * kDay, false, true, false},
      {4, now - 179 * kDay, false, false, false}, {5, 0, true, false, false},  // never, however long ago
      {9, now - 31 * kDay, false, true, false},   {9, now - 29 * kDay, false, false, false},
      {1, now + 30 * kDay, true, false, false},  // a date in the future waits
  };
  for (const Case& c : cases) {
    ResetSettings(DefaultSet::Window);
    settings.general.updateRange = c.range;
    // Dates are stored in 32 bits; these values fit.
    settings.general.updateDate = static_cast<int32_t>(c.lastCheck);
    answer = c.answer;
    shown.clear();
    int fetches = 0;
    // The fetcher counts calls and answers 250, the same version, so a completed check ends on the
    // no-update box.
    ScheduledUpdateCheck(now, [&fetches](const std::string&, const std::string&) {
      ++fetches;
      return std::string("250");
    });
    const std::string trace =
        "range " + std::to_string(c.range) + ", days ago " + std::to_string((now - c.lastCheck) / kDay);
    ASSERT_EQ(shown.empty(), !c.asked) << trace;
    if (c.asked) {
      EXPECT_EQ(Boxes().front(), "Check for Updates: Do you want to check for updates?") << trace;
      EXPECT_TRUE(shown[0].yesNo);
      EXPECT_EQ(shown[0].icon, MessageIcon::Question);
    }
    EXPECT_EQ(fetches, c.checked ? 1 : 0) << trace;
    if (c.checked) {
      EXPECT_EQ(Boxes().back(), kNoUpdate) << trace;
    }
    // Asked means the date moved to now; otherwise it stays as it was.
    EXPECT_EQ(settings.general.updateDate, c.asked ? now : c.lastCheck) << trace;
  }
}
