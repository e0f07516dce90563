#pragma once
// Collecting a folder, importing a list file and exporting the file list, each through the task
// progress window.
#include "gui/command_slots.h"
#include "gui/task_window.h"

#include <cstdint>
#include <utility>

class FileListModel;

class ListCommands {
public:
  ListCommands(TaskWindowHost host, const FileListModel& rows) : host_(std::move(host)), rows_(rows) {}

  void ConnectTo(CommandSlots& commands);
  // A new count of what the imports collected: the folders of one drop are reported together.
  void StartImports() { importTotal_ = 0; }
  // Collects the job's input root.
  void ImportFolder();
  void ImportInputFiles();
  void ExportInputFiles();

private:
  TaskWindowHost host_;
  const FileListModel& rows_;
  // What the imports since the last start collected.
  int32_t importTotal_ = 0;
};
