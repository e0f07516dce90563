// The update check from the window. The server is asked off the interface thread, so that the
// window goes on painting while it waits (up to the fetch's limit); meanwhile it takes no input.
#include "gui/main_window.h"
#include "platform/local_time.h"
#include "update/update_check.h"
#include "update/version_fetch.h"

#include <QEvent>
#include <QEventLoop>
#include <QThread>

#include <memory>

namespace {

// Holds the main window still while a fetch runs: disabled, and a close request (the close box, a
// termination signal) kept until the wait is over, since closing now would end the event loop the
// wait runs in.
class WaitingWindow : public QObject {
public:
  explicit WaitingWindow(QWidget* window) : window_(window) {
    window_->setEnabled(false);
    window_->installEventFilter(this);
  }
  ~WaitingWindow() override {
    window_->removeEventFilter(this);
    window_->setEnabled(true);
    if (closeRequested_) QMetaObject::invokeMethod(window_, [window = window_] { window->close(); }, Qt::QueuedConnection);
  }
  WaitingWindow(const WaitingWindow&) = delete;
  WaitingWindow& operator=(const WaitingWindow&) = delete;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || event->type() != QEvent::Close) return false;
    closeRequested_ = true;
    event->ignore();
    return true;
  }

private:
  QWidget* window_;
  bool closeRequested_ = false;
};

VersionFetch FetchWhileWindowWaits(QWidget* window) {
  return [window](const std::string& url, const std::string& userAgent) {
    const WaitingWindow waiting(window);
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
