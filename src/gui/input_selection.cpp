// How files reach the file list: the input chooser with its file and folder dialogs, drops from a
// file manager, and the rows for what the collections added; and the choice of the output folder.
#include "batch/add_file.h"
#include "batch/recent_folders.h"
#include "gui/file_filters.h"
#include "gui/input_chooser.h"
#include "gui/main_window.h"
#include "platform/file_status.h"
#include "platform/paths.h"
#include "settings/settings.h"
#include "texts/language_table.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QResizeEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

namespace {

QString DialogText(std::string_view key) { return QString::fromStdString(LangText("Dialog", key)); }

std::string WithSlash(std::string folder) {
  if (!folder.ends_with('/')) folder += '/';
  return folder;
}

// Lets the window repaint between files, as a long run of adds would otherwise freeze it.
void LetWindowBreathe() { QCoreApplication::processEvents(QEventLoop::AllEvents, 2); }

void RequestLayout(QWidget* window) { QCoreApplication::postEvent(window, new QResizeEvent(window->size(), window->size())); }

// A drop only reads the files, so it is always taken as a copy: a file manager that was offered a
// move (a Shift-drag) would otherwise delete the sources once the drop is done.
bool TakeAsCopy(QDropEvent* event) {
  if (!event->mimeData()->hasUrls() || !(event->possibleActions() & Qt::CopyAction)) return false;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  return true;
}

}  // namespace

void MainWindow::OpenInputChooser() {
  InputChooser chooser(this);
  const int choice = chooser.exec();
  if (choice == InputChooser::Files) SelectInputFiles();
  if (choice == InputChooser::Folder) SelectInputFolder();
  activateWindow();
}

void MainWindow::SelectInputFiles() {
  const std::vector<FileFilter> filters = InputFileFilters();
  QString first = QtFilterText({filters.front()});
  const QStringList files = QFileDialog::getOpenFileNames(this, DialogText("Select Input Files"),
                                                          QString::fromStdString(job.sourcePath),
                                                          QtFilterText(filters), &first);
  for (const QString& file : files) {
    AddFile(file.toStdString(), job.inputRoot);
    ShowAddedRows();
    LetWindowBreathe();
  }
  job.sourcePath.clear();
  RequestLayout(this);
}

void MainWindow::SelectInputFolder() {
  std::string start = job.inputRoot;
  if (start.empty() && !job.sourcePath.empty()) start = FolderPart(job.sourcePath);
  const QString folder =
      QFileDialog::getExistingDirectory(this, DialogText("Select Input Folder"), QString::fromStdString(start));
  if (folder.isEmpty() || !IsFolder(folder.toStdString())) return;
  importTotal_ = 0;
  job.inputRoot = WithSlash(folder.toStdString());
  ImportFolder();
}

void MainWindow::SelectOutputFolder() {
  std::string start = job.outputFolder;
  if (const QString shown = outputFolderBox_->currentText(); !shown.isEmpty()) start = FolderPart(shown.toStdString());
  const QString folder =
      QFileDialog::getExistingDirectory(this, DialogText("Select Output Folder"), QString::fromStdString(start));
  if (!folder.isEmpty() && IsFolder(folder.toStdString())) {
    const std::string chosen = WithSlash(folder.toStdString());
    AddRecentOutputFolder(chosen);
    job.outputFolder = chosen;
    FillOutputFolderBox();
  }
  RequestLayout(this);
}

bool MainWindow::ShowAddedRows(size_t most) {
  const std::vector<std::string> paths = addedRows_.Take(most);
  if (paths.empty()) return false;
  QList<QTreeWidgetItem*> rows;
  rows.reserve(static_cast<qsizetype>(paths.size()));
  for (const std::string& path : paths) {
    auto* row = new QTreeWidgetItem(QStringList{QString::fromStdString(path)});
    row->setToolTip(0, row->text(0));  // the whole path, which a narrow list shows shortened
    rows.append(row);
  }
  fileList_->addTopLevelItems(rows);
  // With no output folder chosen, the first file chooses one: the folder being collected, or the
  // file's own folder.
  if (outputFolderBox_->currentText().trimmed().isEmpty()) {
    const std::string folder = job.inputRoot.empty() ? FolderPart(paths.front()) : job.inputRoot;
    if (AddRecentOutputFolder(folder)) {
      job.outputFolder = folder;
      FillOutputFolderBox();
    }
  }
  return !addedRows_.Empty();
}

void MainWindow::DropPaths(const QStringList& paths) {
  if (paths.isEmpty()) return;
  importTotal_ = 0;  // once per drop, so that its folders are reported together
  for (const QString& path : paths) {
    const std::string local = path.toStdString();
    if (IsFolder(local)) {
      job.inputRoot = WithSlash(local);
      ImportFolder();
    } else {
      AddFile(local, job.inputRoot);
      ShowAddedRows();
    }
    LetWindowBreathe();
  }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) { TakeAsCopy(event); }

void MainWindow::dragMoveEvent(QDragMoveEvent* event) { TakeAsCopy(event); }

void MainWindow::dropEvent(QDropEvent* event) {
  if (!TakeAsCopy(event)) return;
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths.append(url.toLocalFile());  // toLocalFile undoes the percent escapes
  // The file manager waits for the drop to be taken; the import runs after it, with its own window.
  QTimer::singleShot(0, this, [this, paths] { DropPaths(paths); });
}
