#pragma once
// A progress window whose close box and Escape only ask: the window's own loop decides what a close
// request means (a stop question while its task runs) and closes the window itself.
#include <QCloseEvent>
#include <QDialog>

#include <functional>

class CloseRequestDialog : public QDialog {
public:
  using QDialog::QDialog;
  std::function<void()> onCloseRequest;

protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (onCloseRequest) onCloseRequest();
  }
  void reject() override {
    if (onCloseRequest) onCloseRequest();
  }
};
