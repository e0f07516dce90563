#include "gui/help_commands.h"

#include "app/program.h"
#include "gui/about_window.h"
#include "gui/busy_wait.h"
#include "gui/centred_placement.h"
#include "gui/converter_search_window.h"
#include "gui/task_wait.h"
#include "platform/local_time.h"
#include "platform/program_data.h"
#include "platform/shell_open.h"
#include "texts/language_table.h"
#include "texts/maker.h"
#include "update/update_check.h"
#include "update/version_fetch.h"

#include <QThread>
#include <QWidget>

#include <memory>

namespace {

// Holds the main window still while a fetch runs: disabled, the status bar included.
class DisabledWindow {
public:
  explicit DisabledWindow(QWidget& window) : window_(window) { window_.setEnabled(false); }
  ~DisabledWindow() { window_.setEnabled(true); }
  DisabledWindow(const DisabledWindow&) = delete;
  DisabledWindow& operator=(const DisabledWindow&) = delete;

private:
  QWidget& window_;
};

// The update check from the window. The server is asked off the interface thread, so that the
// window goes on painting while it waits (up to the fetch's limit); meanwhile it takes no input.
VersionFetch FetchWhileWindowWaits(QWidget& window, QLabel& status) {
  return [&window, &status](const std::string& url, const std::string& userAgent) {
    const DisabledWindow disabled(window);
    TaskWait wait(window);
    const BusyWait busy(status, QString::fromStdString(LangText("General", "Checking")));
    std::string text;
    const std::unique_ptr<QThread> fetcher(QThread::create([&] { text = FetchVersionText(url, userAgent); }));
    QObject::connect(fetcher.get(), &QThread::finished, &wait, &TaskWait::End);
    fetcher->start();
    wait.Run();
    fetcher->wait();  // the wait ends early only when the application quits
    return text;
  };
}

// A window of its own, modal to the main window; the command returns at once.
template <typename Window>
void OpenOver(QWidget& mainWindow) {
  auto* window = new Window(&mainWindow);
  window->setAttribute(Qt::WA_DeleteOnClose);
  CentreOver(*window, mainWindow);
  window->open();
}

}  // namespace

void HelpCommands::ConnectTo(CommandSlots& commands) {
  commands.Connect(Command::Manual, [] { ShellOpen(ProgramDataPath("vantorel.html")); });
  commands.Connect(Command::SendFeedback, [] {
    ShellOpen("mailto:" + std::string(MakerSupportAddress) + "?subject=" + ProgramTitle() + " Feedback");
  });
  commands.Connect(Command::VisitHomepage, [] { ShellOpen(std::string(MakerProgramPage)); });
  commands.Connect(Command::CheckForNewVersion, [this] { CheckForNewVersion(); });
  commands.Connect(Command::About, [this] { About(); });
  commands.Connect(Command::CustomConverter, [this] { CustomConverter(); });
}

void HelpCommands::CheckForNewVersion() { CheckForUpdates(FetchWhileWindowWaits(window_, status_), CheckOrigin::User); }

void HelpCommands::ScheduledUpdateCheck() {
  ::ScheduledUpdateCheck(LocalSecondsNow(), FetchWhileWindowWaits(window_, status_));
}

void HelpCommands::About() { OpenOver<AboutWindow>(window_); }

void HelpCommands::CustomConverter() { OpenOver<ConverterSearchWindow>(window_); }
