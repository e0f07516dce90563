#pragma once
// The "Convert" command: what the user set up is checked in a fixed order, the job is prepared, and
// the conversion runs in its progress window.
#include "gui/command_slots.h"

#include <QString>

class InputList;
class OutputBoxes;
class QLabel;
class QMainWindow;

class ConversionCommands {
public:
  ConversionCommands(QMainWindow& window, QLabel& status, const InputList& inputs, OutputBoxes& outputs)
      : window_(window), status_(status), inputs_(inputs), outputs_(outputs) {}

  void ConnectTo(CommandSlots& commands);
  void StartConversion();

private:
  void ShowStatus(const QString& text);

  QMainWindow& window_;
  QLabel& status_;
  const InputList& inputs_;
  OutputBoxes& outputs_;
};
