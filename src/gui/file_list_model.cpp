#include "gui/file_list_model.h"

#include "batch/input_list.h"
#include "texts/language_table.h"

#include <algorithm>
#include <climits>

FileListModel::FileListModel(InputList& entries, QObject* parent) : QAbstractTableModel(parent), entries_(entries) {}

int FileListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

int FileListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant FileListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shown_) return {};
  // The tooltip holds the whole path, which a narrow list shows shortened.
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return PathAt(index.row());
  return {};
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return QString::fromStdString(LangText("General", "Filename"));
  return {};
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // The flags a list row has always had, which screen readers report with each cell.
  return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled |
         Qt::ItemIsDropEnabled;
}

int FileListModel::ShowNewEntries(size_t most) {
  const size_t listed = std::min<size_t>(entries_.Size(), INT_MAX);
  const int added = static_cast<int>(std::min(listed - static_cast<size_t>(shown_), most));
  if (added <= 0) return 0;
  beginInsertRows({}, shown_, shown_ + added - 1);
  shown_ += added;
  endInsertRows();
  return added;
}

bool FileListModel::EntriesWaiting() const { return entries_.Size() > static_cast<size_t>(shown_); }

QString FileListModel::PathAt(int row) const {
  return QString::fromStdString(entries_.PathAt(static_cast<size_t>(row)));
}

void FileListModel::RemoveRows(std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::erase_if(rows, [this](int row) { return row < 0 || row >= shown_; });
  if (rows.empty()) return;
  const std::vector<size_t> positions(rows.begin(), rows.end());
  // One reset for the lot: a signal per row or per run of rows would have the view and every
  // persistent index follow each one, a pass over all rows every time.
  beginResetModel();
  entries_.RemoveAt(positions);
  shown_ -= static_cast<int>(positions.size());
  endResetModel();
}

void FileListModel::Clear() {
  beginResetModel();
  entries_.Clear();
  shown_ = 0;
  endResetModel();
}
