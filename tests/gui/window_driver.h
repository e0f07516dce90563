#pragma once
// Stands in for the user at the window's modal dialogs and message boxes in offscreen tests.
#include "gui/main_window.h"
#include "texts/message_boxes.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Records every message box and answers its questions with `yes`, while it lives.
class MessageBoxRecorder {
public:
  explicit MessageBoxRecorder(bool yes = true);
  ~MessageBoxRecorder();
  std::vector<MessageBoxRequest> shown;
  bool yes;
};

// The next file or folder dialog that opens is answered with `path` (an empty path cancels it).
void AnswerNextFileDialog(const QString& path);

// Calls `step` on the shown top-level dialog whose title starts with `title` ("" for any), and
// again every 10 ms until `step` returns true.
void WhenDialogShows(const QString& title, std::function<bool(QWidget*)> step);

// A main window prepared as window mode prepares it, with a fresh job and list.
std::unique_ptr<MainWindow> PreparedMainWindow();

// The input list the window's file list shows.
InputList& Entries(MainWindow& window);

// The text of the main window's status bar.
QString StatusText(const MainWindow& window);
