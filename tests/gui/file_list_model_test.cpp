// The file list's rows over the input list: shown in portions as entries come, and removed many at a
// time in one change of the list, however the selection is scattered.
#include "gui/file_list_model.h"
#include "batch/input_list.h"
#include "file_list_rows.h"
#include "gui/file_list_commands.h"
#include "window_driver.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <string>
#include <vector>

namespace {

QStringList Shown(const FileListModel& rows) {
  QStringList texts;
  for (int row = 0; row < rows.rowCount(); ++row) texts.append(rows.index(row, 0).data().toString());
  return texts;
}

}  // namespace

TEST(FileListModel, RowsFollowTheListInPortionsWithTheWholePathAsTooltip) {
  InputList entries;
  FileListModel rows(entries);
  for (const char* path : {"/a/1.bmp", "/a/2.bmp", "/a/3.bmp"}) entries.Add(path, "");
  EXPECT_EQ(rows.rowCount(), 0);  // not before the window asks
  EXPECT_EQ(rows.ShowNewEntries(2), 2);
  EXPECT_TRUE(rows.EntriesWaiting());
  EXPECT_EQ(rows.ShowNewEntries(), 1);
  EXPECT_FALSE(rows.EntriesWaiting());
  EXPECT_EQ(rows.ShowNewEntries(), 0);
  EXPECT_EQ(Shown(rows), (QStringList{"/a/1.bmp", "/a/2.bmp", "/a/3.bmp"}));
  EXPECT_EQ(rows.index(2, 0).data(Qt::ToolTipRole).toString(), "/a/3.bmp");
  EXPECT_EQ(rows.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Filename");
  rows.Clear();
  EXPECT_EQ(rows.rowCount(), 0);
  EXPECT_TRUE(entries.Empty());
}

// Each case removes rows from a list of ten: the view hears of one change, never of a row at a time.
TEST(FileListModel, RemovingRowsIsOneChangeOfTheListAndTheView) {
  const std::vector<std::pair<std::vector<int>, QString>> cases = {{{0}, "123456789"},
                                                                   {{9}, "012345678"},
                                                                   {{1, 3, 5, 7, 9}, "02468"},
                                                                   {{8, 0, 4, 4}, "1235679"},
                                                                   {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, ""},
                                                                   {{}, "0123456789"}};
  for (const auto& [remove, left] : cases) {
    InputList entries;
    FileListModel rows(entries);
    for (int i = 0; i < 10; ++i) entries.Add(std::to_string(i), "");
    rows.ShowNewEntries();
    QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
    rows.RemoveRows(remove);
    EXPECT_EQ(removed.count(), 0) << left.toStdString();
    EXPECT_EQ(reset.count(), remove.empty() ? 0 : 1) << left.toStdString();
    EXPECT_EQ(Shown(rows).join(""), left);
    QString listed;
    for (const InputEntry& entry : entries) listed += QString::fromStdString(entry.path);
    EXPECT_EQ(listed, left);
  }
}

// Delete with every other row of a long list selected: one change, and the row after the last removed
// one becomes the current row.
TEST(FileListModel, DeletingAScatteredSelectionFromTheWindowIsOneChange) {
  const auto window = PreparedMainWindow();
  std::vector<std::string> paths;
  for (int i = 0; i < 400; ++i) paths.push_back("/in/" + std::to_string(i) + ".bmp");
  ListPaths(*window, paths);
  QTreeView* list = window->FileList();
  for (int row = 0; row < 398; row += 2) SelectRow(list, row);
  QSignalSpy removed(list->model(), &QAbstractItemModel::rowsAboutToBeRemoved);
  QSignalSpy reset(list->model(), &QAbstractItemModel::modelAboutToBeReset);
  list->setFocus();
  window->Run(Command::Delete);
  EXPECT_EQ(removed.count(), 0);
  EXPECT_EQ(reset.count(), 1);
  ASSERT_EQ(RowCount(list), 201);
  EXPECT_EQ(Entries(*window).Size(), 201u);
  EXPECT_EQ(RowTexts(list)[0], "/in/1.bmp");
  EXPECT_EQ(RowTexts(list)[200], "/in/399.bmp");
  // The last removed row was 396, then at 396 - 198: the row after it is "/in/397.bmp".
  EXPECT_EQ(CurrentRowText(list), "/in/397.bmp");
  EXPECT_EQ(SelectedRowCount(list), 1);
}
