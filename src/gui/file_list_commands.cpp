/*
 * Creates the tree view over a FileListModel and routes Copy, Delete and Select All to it, each
 * acting only while the view has the focus. Copy joins the selected paths with CR LF, Delete
 * removes the selected rows in one model call and then moves the current row, and a filter on the
 * viewport turns a left double click into the preview or the add-files command. The context menu
 * set by SetContextMenu pops up only over a selection.
 */
#include "gui/file_list_commands.h"

#include "texts/language_table.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeView>

FileListCommands::FileListCommands(QWidget* parent, InputList& entries, const CommandSlots& commands)
    : QObject(parent), slots_(commands), model_(entries) {
  view_ = new QTreeView(parent);
  view_->setModel(&model_);
  view_->header()->setStretchLastSection(false);
  view_->setRootIsDecorated(false);
  view_->setUniformRowHeights(true);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Paths that differ only in their names must look different: a long one loses its middle.
  view_->setTextElideMode(Qt::ElideMiddle);
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  view_->setAccessibleName(QString::fromStdString(LangText("General", "Filename")));
  // The filter goes on the viewport rather than the view, because mouse events over the rows
  // arrive at the viewport.
  view_->viewport()->installEventFilter(this);
  connect(view_, &QWidget::customContextMenuRequested, this, &FileListCommands::ShowContextMenu);
}

void FileListCommands::ConnectTo(CommandSlots& commands) {
  commands.Connect(Command::Copy, [this] { WhenFocused(&FileListCommands::CopyRows); });
  commands.Connect(Command::Delete, [this] { WhenFocused(&FileListCommands::DeleteRows); });
  commands.Connect(Command::SelectAll, [this] { WhenFocused(&FileListCommands::SelectAllRows); });
}

void FileListCommands::WhenFocused(void (FileListCommands::*command)()) {
  if (view_->hasFocus()) (this->*command)();
}

void FileListCommands::CopyRows() {
  QString text;
  // Rows are walked in model order, so the text follows the list's order rather than the order of
  // selecting.
  for (int row = 0; row < model_.rowCount(); ++row)
    if (view_->selectionModel()->isRowSelected(row)) text += model_.PathAt(row) + "\r\n";
  while (text.endsWith('\n') || text.endsWith('\r')) text.chop(1);
  if (text.isEmpty()) return;  // with nothing selected the clipboard keeps what it had
  QApplication::clipboard()->clear();
  QApplication::clipboard()->setText(text);
}

void FileListCommands::DeleteRows() {
  std::vector<int> rows;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows()) rows.push_back(index.row());
  if (rows.empty()) return;
  // The highest selected row minus the count plus one: deleting rows 2, 5 and 7 gives 7 - 3 + 1 =
  // 5, the index the old row 8 has once the three rows are gone.
  int position = *std::max_element(rows.begin(), rows.end()) - static_cast<int>(rows.size()) + 1;
  model_.RemoveRows(std::move(rows));
  // The row that followed the last removed one takes the selection, or the new last row.
  const int left = model_.rowCount();
  if (left == 0) return;
  // When the removed rows were the last ones, position lies past the end and min falls back to the
  // new last row.
  view_->setCurrentIndex(model_.index(std::min(position, left - 1), 0));
}

void FileListCommands::SelectAllRows() {
  if (model_.rowCount() == 0) return;
  view_->clearSelection();
  view_->selectAll();
}

bool FileListCommands::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::MouseButtonDblClick &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    const QModelIndex row = view_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (!row.isValid()) {
      slots_.Run(Command::SelectInputFiles);
      return true;
    }
    // The first click of the pair chose the row; the preview shows it.
    slots_.Run(Command::ShowPreview);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void FileListCommands::ShowContextMenu(const QPoint& position) const {
  if (!contextMenu_ || !view_->selectionModel()->hasSelection()) return;  // nothing to act on
  contextMenu_->popup(view_->viewport()->mapToGlobal(position));
}
