/*
 * Stands in for the user in window tests. Message boxes go to a recorder that installs itself as
 * the presenter for its lifetime. Modal dialogs are answered by timers, parented to qApp, that
 * poll every 10 ms until the awaited dialog shows. A timer that never finds its dialog keeps
 * polling for the rest of the run. The remaining helpers reach into a window prepared from default
 * window settings.
 */
#include "window_driver.h"

#include "gui/file_list_commands.h"

#include "batch/input_list.h"
#include "settings/settings.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>

MessageBoxRecorder::MessageBoxRecorder(bool answer) : yes(answer) {
  SetMessageBoxPresenter([this](const MessageBoxRequest& request) {
    shown.push_back(request);
    // Only a yes/no question can get true, and only when `yes` is set; a plain notice always gets
    // false.
    return request.yesNo && yes;
  });
}

// The presenter lambda captures `this`, so leaving it installed would call into a destroyed
// recorder.
MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxPresenter(nullptr); }

void WhenDialogShows(const QString& title, std::function<bool(QWidget*)> step) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, title, step] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (!widget->isVisible() || !qobject_cast<QDialog*>(widget) || !widget->windowTitle().startsWith(title)) continue;
      // Only the first matching dialog is tried per tick; when `step` returns false it is tried
      // again 10 ms later.
      if (step(widget)) timer->deleteLater();
      return;
    }
  });
  timer->start(10);
}

void AnswerNextFileDialog(const QString& path) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, path] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    // Deleted on the first file dialog found, so later file dialogs are left unanswered.
    timer->deleteLater();
    if (path.isEmpty()) return dialog->reject();
    // What a user types into the name field, then Enter.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
    QMetaObject::invokeMethod(dialog, "accept");
  });
  timer->start(10);
}

InputList& Entries(MainWindow& window) { return window.Rows().Model().Entries(); }

std::unique_ptr<MainWindow> PreparedMainWindow() {
  ResetSettings(DefaultSet::Window);
  auto window = std::make_unique<MainWindow>();
  window->Prepare();
  // Lets events queued during Prepare run before the test looks at the window.
  QCoreApplication::processEvents();
  return window;
}

// Takes the first QLabel child found under the status bar.
QString StatusText(const MainWindow& window) { return window.statusBar()->findChild<QLabel*>()->text(); }
