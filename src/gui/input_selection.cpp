#include "gui/input_selection.h"

#include "batch/add_file.h"
#include "gui/file_filters.h"
#include "gui/file_list_model.h"
#include "gui/input_chooser.h"
#include "gui/list_commands.h"
#include "gui/output_boxes.h"
#include "platform/file_status.h"
#include "platform/paths.h"
#include "settings/settings.h"
#include "texts/language_table.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QResizeEvent>
#include <QTimer>
#include <QUrl>

namespace {

QString DialogText(std::string_view key) { return QString::fromStdString(LangText("Dialog", key)); }

std::string WithSlash(std::string folder) {
  if (!folder.ends_with('/')) folder += '/';
  return folder;
}

// Lets the window repaint between files, as a long run of adds would otherwise freeze it.
void LetWindowBreathe() { QCoreApplication::processEvents(QEventLoop::AllEvents, 2); }

void RequestLayout(QWidget& window) {
  QCoreApplication::postEvent(&window, new QResizeEvent(window.size(), window.size()));
}

}  // namespace

void InputSelection::ConnectTo(CommandSlots& commands) {
  commands.Connect(Command::SelectInputFiles, [this] { OpenInputChooser(); });
}

void InputSelection::OpenInputChooser() {
  InputChooser chooser(&window_);
  const int choice = chooser.exec();
  if (choice == InputChooser::Files) SelectInputFiles();
  if (choice == InputChooser::Folder) SelectInputFolder();
  window_.activateWindow();
}

void InputSelection::SelectInputFiles() {
  const std::vector<FileFilter> filters = InputFileFilters();
  QString first = QtFilterText({filters.front()});
  const QStringList files =
      QFileDialog::getOpenFileNames(&window_, DialogText("Select Input Files"),
                                    QString::fromStdString(job.lastListFile), QtFilterText(filters), &first);
  for (const QString& file : files) {
    AddFile(rows_.Entries(), file.toStdString(), job.inputRoot);
    ShowAddedRows();
    LetWindowBreathe();
  }
  job.lastListFile.clear();
  RequestLayout(window_);
}

void InputSelection::SelectInputFolder() {
  std::string start = job.inputRoot;
  if (start.empty() && !job.lastListFile.empty()) start = FolderPart(job.lastListFile);
  const QString folder =
      QFileDialog::getExistingDirectory(&window_, DialogText("Select Input Folder"), QString::fromStdString(start));
  if (folder.isEmpty() || !IsFolder(folder.toStdString())) return;
  lists_.StartImports();
  job.inputRoot = WithSlash(folder.toStdString());
  lists_.ImportFolder();
}

bool InputSelection::ShowAddedRows(size_t most) {
  const int first = rows_.rowCount();
  if (rows_.ShowNewEntries(most) == 0) return false;
  // With no output folder chosen, the first file chooses one: the folder being collected, or the
  // file's own folder.
  outputs_.ChooseFolderIfNone(job.inputRoot.empty() ? FolderPart(rows_.PathAt(first).toStdString()) : job.inputRoot);
  return rows_.EntriesWaiting();
}

void InputSelection::DropPaths(const QStringList& paths) {
  if (paths.isEmpty()) return;
  lists_.StartImports();  // once per drop, so that its folders are reported together
  for (const QString& path : paths) {
    const std::string local = path.toStdString();
    if (IsFolder(local)) {
      job.inputRoot = WithSlash(local);
      lists_.ImportFolder();
    } else {
      AddFile(rows_.Entries(), local, job.inputRoot);
      ShowAddedRows();
    }
    LetWindowBreathe();
  }
}

// A drop only reads the files, so it is always taken as a copy: a file manager that was offered a
// move (a Shift-drag) would otherwise delete the sources once the drop is done.
bool InputSelection::TakeAsCopy(QDropEvent* event) {
  if (!event->mimeData()->hasUrls() || !(event->possibleActions() & Qt::CopyAction)) return false;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  return true;
}

void InputSelection::Drop(QDropEvent* event) {
  if (!TakeAsCopy(event)) return;
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths.append(url.toLocalFile());  // toLocalFile undoes the percent escapes
  // The file manager waits for the drop to be taken; the import runs after it, with its own window.
  QTimer::singleShot(0, &window_, [this, paths] { DropPaths(paths); });
}
