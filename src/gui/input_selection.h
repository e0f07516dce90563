#pragma once
// How files reach the file list: the input chooser with its file and folder dialogs, drops from a
// file manager, and the rows for the entries these and the collections made; the first of them
// chooses the output folder when none is chosen.
#include "gui/command_slots.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

class FileListModel;
class ListCommands;
class OutputBoxes;
class QDropEvent;
class QWidget;

class InputSelection {
public:
  // The dialogs open over `window`.
  InputSelection(QWidget& window, FileListModel& rows, OutputBoxes& outputs, ListCommands& lists)
      : window_(window), rows_(rows), outputs_(outputs), lists_(lists) {}

  void ConnectTo(CommandSlots& commands);
  void OpenInputChooser();
  void SelectInputFiles();
  void SelectInputFolder();

  // Rows for the entries made since the last call (they may come from a background task), at most
  // `most` of them; the first one chooses the output folder when none is chosen. True while more
  // are waiting.
  bool ShowAddedRows(size_t most = SIZE_MAX);

  // A drag from a file manager over the window: taken as a copy when it carries files. True when
  // taken.
  static bool TakeAsCopy(QDropEvent* event);
  // The files and folders of a drop, added in order after the drop has been answered.
  void Drop(QDropEvent* event);
  void DropPaths(const QStringList& paths);

private:
  QWidget& window_;
  FileListModel& rows_;
  OutputBoxes& outputs_;
  ListCommands& lists_;
};
