#pragma once
// While the main window waits for something it cannot show, such as the update server's answer, the
// pointer shows that the program is busy and the status bar says what it waits for. Both are put
// back as they were when the wait ends.
#include <QString>

class QLabel;

class BusyWait {
public:
  BusyWait(QLabel& status, const QString& text);
  ~BusyWait();
  BusyWait(const BusyWait&) = delete;
  BusyWait& operator=(const BusyWait&) = delete;

private:
  QLabel& status_;
  QString before_;
};
