#pragma once
// A progress window whose close box and Escape only ask: the window's own loop decides what a close
// request means (a stop question while its task runs) and closes the window itself. At the end of
// window mode (window_ending.h) it is told instead: it stops its task as a confirmed stop does and
// closes without waiting for anyone once the task has ended.
#include <QCloseEvent>
#include <QDialog>

#include <functional>

class CloseRequestDialog : public QDialog {
public:
  using QDialog::QDialog;
  std::function<void()> onCloseRequest;
  std::function<void()> onEnding;

protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (onCloseRequest) onCloseRequest();
  }
  void reject() override {
    if (onCloseRequest) onCloseRequest();
  }
};
