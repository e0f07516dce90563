// The Edit commands on the file list: copy the selected paths, delete the selected rows, select all.
#include "batch/input_list.h"
#include "gui/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QTreeWidget>

void MainWindow::CopyRows() {
  if (fileList_->topLevelItemCount() == 0) return;
  QString text;
  for (int row = 0; row < fileList_->topLevelItemCount(); ++row) {
    const QTreeWidgetItem* item = fileList_->topLevelItem(row);
    if (item->isSelected()) text += item->text(0) + "\r\n";
  }
  while (text.endsWith('\n') || text.endsWith('\r')) text.chop(1);
  if (text.isEmpty()) return;  // with nothing selected the clipboard keeps what it had
  QApplication::clipboard()->clear();
  QApplication::clipboard()->setText(text);
}

void MainWindow::DeleteRows() {
  if (fileList_->topLevelItemCount() == 0) return;
  int position = -1;
  while (!fileList_->selectedItems().isEmpty()) {
    QTreeWidgetItem* first = nullptr;
    for (int row = 0; row < fileList_->topLevelItemCount() && !first; ++row)
      if (fileList_->topLevelItem(row)->isSelected()) first = fileList_->topLevelItem(row), position = row;
    inputList.Remove(first->text(0).toStdString());
    delete first;
  }
  // The row that followed the last removed one takes the selection, or the new last row.
  const int rows = fileList_->topLevelItemCount();
  if (position < 0 || rows == 0) return;
  if (position == rows) position = rows - 1;
  fileList_->setCurrentItem(fileList_->topLevelItem(position));
}

void MainWindow::SelectAllRows() {
  if (fileList_->topLevelItemCount() == 0) return;
  fileList_->clearSelection();
  fileList_->selectAll();
}
