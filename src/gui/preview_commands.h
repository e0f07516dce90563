#pragma once
// "Show Preview" (Converter menu, Ctrl+P, a double click on a row of the file list): opens the
// preview window on the chosen file and keeps it up to date while it is open, as the chosen row, the
// output format box or the preferences change. Conversions run on the preview's own thread; each
// change asks for a new one, and only the latest is shown.
#include "gui/command_slots.h"
#include "gui/preview_worker.h"

#include <QObject>

#include <cstdint>

class FileListCommands;
class OutputBoxes;
class PreviewWindow;

class PreviewCommands : public QObject {
public:
  // The preview window opens over `window`.
  PreviewCommands(QWidget& window, FileListCommands& rows, OutputBoxes& outputs);
  ~PreviewCommands() override;

  void ConnectTo(CommandSlots& commands);
  // Shows the window, in front, on the chosen file.
  void Open();
  // Asks for the chosen file's preview again when the window is open: the settings changed. Several
  // changes at once (a click changes the selection and the current row) ask once.
  void Refresh();

  // Whether the window shows the answer to every change so far: no request is queued or converting.
  bool Answered() const { return !refreshQueued_ && shown_ == latest_; }

  PreviewWorker& Worker() { return worker_; }
  // Null until first opened.
  PreviewWindow* Window() const { return window_; }

protected:
  // A hidden preview window wants no picture: its conversion stops at once.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The chosen row: the current one when it is selected, else the first selected one; with none
  // selected, the current row or else the first; -1 for an empty list.
  int ChosenRow() const;
  void RequestPreview();
  void Receive(const PreviewResult& result);

  QWidget& mainWindow_;
  FileListCommands& rows_;
  OutputBoxes& outputs_;
  PreviewWindow* window_ = nullptr;  // owned by the main window
  uint64_t latest_ = 0;              // the request whose result is wanted; 0 for none
  uint64_t shown_ = 0;               // the request whose result is shown
  bool refreshQueued_ = false;
  PreviewWorker worker_;
};
