#pragma once
// The end of window mode that a stop signal asks for (see termination_signal.h): nothing is asked,
// open dialogs are cancelled, a running task gives up the item in hand, and the main window
// closes, so that the settings are saved as at any other end.
class QWidget;

// True from WindowModeEnd::Now until that object ends.
bool WindowModeEnding();

class WindowModeEnd {
public:
  explicit WindowModeEnd(QWidget& mainWindow) : mainWindow_(mainWindow) {}
  ~WindowModeEnd();
  WindowModeEnd(const WindowModeEnd&) = delete;
  WindowModeEnd& operator=(const WindowModeEnd&) = delete;

  // Marks the end, answers every open message box No and cancels every other open dialog, each of
  // which returns to the code that opened it; tells the progress windows, which stop their task
  // giving up the item in hand, and close; then closes the main window. A close of the main window that
  // comes while a progress window or the update check waits is held until then (TaskWait).
  void Now();

private:
  QWidget& mainWindow_;
};
