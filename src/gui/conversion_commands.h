#pragma once
// The "Convert" command: what the user set up is checked in a fixed order, the job is prepared, and
// the conversion runs in its progress window.
#include "gui/command_slots.h"

#include <QString>

class InputList;
class OutputBoxes;
class PreviewWorker;
class QLabel;
class QMainWindow;

class ConversionCommands {
public:
  // The preview pauses while a conversion is checked and runs.
  ConversionCommands(QMainWindow& window, QLabel& status, const InputList& inputs, OutputBoxes& outputs,
                     PreviewWorker& preview)
      : window_(window), status_(status), inputs_(inputs), outputs_(outputs), preview_(preview) {}

  void ConnectTo(CommandSlots& commands);
  void StartConversion();

private:
  void ShowStatus(const QString& text);

  QMainWindow& window_;
  QLabel& status_;
  const InputList& inputs_;
  OutputBoxes& outputs_;
  PreviewWorker& preview_;
};
