/*
 * Runs the list commands through RunTaskWindow, which shows the task progress window and runs a
 * given lambda with a BatchProgress. Folder collection and list import add to the file list's
 * entry list, with the bar's length counted beforehand. Export copies the shown paths first and
 * then writes them in the task. importTotal_ is passed in and the returned count is stored back,
 * so the imports after one StartImports add up to one count. job.lastListFile is set by import and
 * export alike, and it decides where the next list dialog opens.
 */
#include "gui/list_commands.h"

#include "batch/folder_collection.h"
#include "batch/list_collection.h"
#include "batch/list_export.h"
#include "gui/file_filters.h"
#include "gui/file_list_model.h"
#include "platform/file_status.h"
#include "platform/folder_entries.h"
#include "platform/paths.h"
#include "settings/settings.h"
#include "texts/format_template.h"
#include "texts/language_table.h"
#include "texts/message_boxes.h"

#include <QFile>
#include <QFileDialog>
#include <QMainWindow>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// Captions for the list dialogs come from the "Dialog" group of the language table.
QString DialogText(std::string_view key) { return QString::fromStdString(LangText("Dialog", key)); }

// The list dialogs open where the last list or converted file was, at "list.txt".
QString ListDialogStart() { return QString::fromStdString(FolderPart(job.lastListFile) + "list.txt"); }

// The bar of a list import runs to the number of line feeds plus one, as far as a bar can count.
int LineFeedsPlusOne(const std::string& path) {
  // Reads 64 KiB blocks and counts '\n' in each. For example, "a\nb\n" has two line feeds and
  // gives 3.
  QFile file(QString::fromStdString(path));
  int64_t count = 1;
  // A file that cannot be opened still gives a bar of one step.
  if (!file.open(QIODevice::ReadOnly)) return 1;
  // The cap is checked only between blocks, so the count can pass INT_MAX by up to one block's
  // line feeds. The clamp at the return brings it back.
  while (!file.atEnd() && count < INT_MAX) {
    const QByteArray block = file.read(1 << 16);
    if (block.isEmpty()) break;
    count += std::count(block.begin(), block.end(), '\n');
  }
  return static_cast<int>(std::min<int64_t>(count, INT_MAX));
}

// Only the last path segment is checked, so "/a.b/list" has no extension and becomes
// "/a.b/list.txt".
bool HasExtension(const QString& path) { return path.section('/', -1).contains('.'); }

}  // namespace

void ListCommands::ConnectTo(CommandSlots& commands) {
  commands.Connect(Command::ImportInputFiles, [this] { ImportInputFiles(); });
  commands.Connect(Command::ExportInputFiles, [this] { ExportInputFiles(); });
}

void ListCommands::ImportFolder() {
  // The number of entries SortedFolderEntries returns for the input root sets the bar's length.
  const int entries = static_cast<int>(SortedFolderEntries(job.inputRoot).size());
  importTotal_ = RunTaskWindow(host_, TaskUse::FolderImport, entries, importTotal_,
                               [&list = rows_.Entries(), root = job.inputRoot](BatchProgress& progress) {
                                 FolderCollectionTask(list, root, progress);
                               });
}

void ListCommands::ImportInputFiles() {
  const std::vector<FileFilter> filters = ListFileFilters();
  // The first list filter is the one preselected in the dialog.
  QString first = QtFilterText({filters.front()});
  const QString chosen = QFileDialog::getOpenFileName(&host_.window, DialogText("Import Input Files"),
                                                      ListDialogStart(), QtFilterText(filters), &first);
  const std::string path = chosen.toStdString();
  // A cancelled dialog gives an empty name. An empty or absent file ends the command before any
  // job state changes.
  if (chosen.isEmpty() || !IsNonEmptyFile(path)) return;
  // A list import starts its own count instead of adding to a drop's earlier folders.
  importTotal_ = 0;
  job.lastListFile = path;
  job.inputRoot.clear();  // entries of a list have no subfolder
  importTotal_ = RunTaskWindow(
      host_, TaskUse::ListImport, LineFeedsPlusOne(path), importTotal_,
      [&list = rows_.Entries(), path](BatchProgress& progress) { ListCollectionTask(list, path, progress); });
}

void ListCommands::ExportInputFiles() {
  // An empty file list only warns. No dialog opens.
  if (rows_.rowCount() == 0) {
    ShowWarning(LangText("Msg", "Empty input files"));
    return;
  }
  const std::vector<FileFilter> filters = ListFileFilters();
  QString first = QtFilterText({filters.front()});
  // The program asks about replacing a list itself, with its own words.
  QString chosen = QFileDialog::getSaveFileName(&host_.window, DialogText("Export Input Files"), ListDialogStart(),
                                                QtFilterText(filters), &first, QFileDialog::DontConfirmOverwrite);
  if (chosen.isEmpty()) return;
  // "list" becomes "list.txt", while "list.csv" is kept as chosen.
  if (!HasExtension(chosen)) chosen += ".txt";
  const std::string path = chosen.toStdString();
  // Only an existing non-empty file asks before being replaced. An empty or absent file is written
  // without asking.
  if (IsNonEmptyFile(path) &&
      !AskYesNo(LangText("Msg", "Warning"), LangText("Msg", "Ask overwrite file"), MessageIcon::Warning))
    return;
  // The paths are copied out of the model on this thread, so the task works only on its own
  // strings.
  std::vector<std::string> rows;
  rows.reserve(static_cast<size_t>(rows_.rowCount()));
  for (int row = 0; row < rows_.rowCount(); ++row) rows.push_back(rows_.PathAt(row).toStdString());
  job.lastListFile = path;
  int32_t leftOut = 0;  // written by the task, read once it has ended
  // The final status picks its message from leftOut. For example, 10 exported with none left out
  // shows "Export complete" with 10. If 2 were left out, the "Export left out" text gets 10 and 2.
  const auto status = [&leftOut](int32_t total) {
    if (leftOut == 0) return FormatTemplate(LangText("Msg", "Export complete"), std::to_string(total));
    return FormatTemplate(LangText("Msg", "Export left out"), std::to_string(total), std::to_string(leftOut));
  };
  // Counted before the call: its arguments may be made in any order, the moving lambda first.
  const int count = static_cast<int>(rows.size());
  // Exports start from 0 and their total is not kept, so they never add to importTotal_.
  RunTaskWindow(
      host_, TaskUse::ListExport, count, 0,
      [rows = std::move(rows), path, &leftOut](BatchProgress& progress) {
        ListExportTask(progress, rows, path, leftOut);
      },
      status);
}
