#pragma once
// While the main window waits for a task in an event loop of its own (a progress window, the update
// check), closing it would end that loop under the task's feet: a close that comes meanwhile (the
// end a stop signal asks for) is held, and goes through once this ends.
#include <QObject>

class QWidget;

class HeldClose : public QObject {
public:
  explicit HeldClose(QWidget* window);
  ~HeldClose() override;
  HeldClose(const HeldClose&) = delete;
  HeldClose& operator=(const HeldClose&) = delete;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* window_;
  bool closeRequested_ = false;
};
