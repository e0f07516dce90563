#pragma once
// The file list's rows: one per entry of the input list, in its order, showing the full path. The
// input list is the only store of the files; the rows follow it as ShowNewEntries lets them, so that
// a collection adding on its own thread fills the list in portions the window can draw.
#include <QAbstractTableModel>

#include <cstddef>
#include <cstdint>
#include <vector>

class InputList;

class FileListModel : public QAbstractTableModel {
public:
  explicit FileListModel(InputList& entries, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Rows for at most `most` of the entries added since the last call, in order; the number of rows
  // it added.
  int ShowNewEntries(size_t most = SIZE_MAX);
  // Entries not shown yet.
  bool EntriesWaiting() const;
  QString PathAt(int row) const;
  // The list the rows show, which the collections fill.
  InputList& Entries() const { return entries_; }
  // Removes the rows and their entries in one pass over the list, however many and wherever they are.
  void RemoveRows(std::vector<int> rows);
  // No rows and no entries.
  void Clear();

private:
  InputList& entries_;
  int shown_ = 0;
};
