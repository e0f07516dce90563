// The update check from the window. The server is asked off the interface thread, so that the
// window goes on painting while it waits (up to the fetch's limit); meanwhile it takes no input.
#include "gui/busy_wait.h"
#include "gui/held_close.h"
#include "gui/main_window.h"
#include "platform/local_time.h"
#include "texts/language_table.h"
#include "update/update_check.h"
#include "update/version_fetch.h"

#include <QEventLoop>
#include <QThread>

#include <memory>

namespace {

// Holds the main window still while a fetch runs: disabled, and a close kept until the wait is
// over.
class WaitingWindow {
public:
  explicit WaitingWindow(QWidget* window) : window_(window), heldClose_(window) { window_->setEnabled(false); }
  ~WaitingWindow() { window_->setEnabled(true); }
  WaitingWindow(const WaitingWindow&) = delete;
  WaitingWindow& operator=(const WaitingWindow&) = delete;

private:
  QWidget* window_;
  HeldClose heldClose_;
};

VersionFetch FetchWhileWindowWaits(MainWindow* window) {
  return [window](const std::string& url, const std::string& userAgent) {
    const WaitingWindow waiting(window);
    const BusyWait busy(*window, QString::fromStdString(LangText("General", "Checking")));
    std::string text;
    QEventLoop loop;
    const std::unique_ptr<QThread> fetcher(QThread::create([&] { text = FetchVersionText(url, userAgent); }));
    QObject::connect(fetcher.get(), &QThread::finished, &loop, &QEventLoop::quit);
    fetcher->start();
    loop.exec();
    fetcher->wait();  // the loop ends early only when the application quits
    return text;
  };
}

}  // namespace

void MainWindow::CheckForNewVersion() { CheckForUpdates(FetchWhileWindowWaits(this), CheckOrigin::User); }

void MainWindow::ScheduledUpdateCheck() { ::ScheduledUpdateCheck(LocalSecondsNow(), FetchWhileWindowWaits(this)); }
