/*
 * Helpers that read a QTreeView's rows, count, current row and selection through its model, and
 * fill a main window's file list; ListPaths adds every path to the input list first, then asks the
 * model once to show the new entries.
 */
#include "file_list_rows.h"

#include "batch/input_list.h"
#include "gui/file_list_commands.h"

#include <QItemSelectionModel>
#include <QTreeView>

QStringList RowTexts(const QTreeView* list) {
  QStringList rows;
  for (int row = 0; row < list->model()->rowCount(); ++row) rows.append(list->model()->index(row, 0).data().toString());
  return rows;
}

int RowCount(const QTreeView* list) { return list->model()->rowCount(); }

void SelectRow(QTreeView* list, int row) {
  // Select without Clear adds to the existing selection, so repeated calls build a scattered one;
  // Rows takes in the whole row.
  list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

int SelectedRowCount(const QTreeView* list) { return static_cast<int>(list->selectionModel()->selectedRows().size()); }

QString CurrentRowText(const QTreeView* list) { return list->currentIndex().data().toString(); }

void ListPaths(MainWindow& window, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) window.Rows().Model().Entries().Add(path, "");
  window.Rows().Model().ShowNewEntries();
}
