// A list export from the window never loses a name silently: a name the list format cannot hold is
// left out, and the status says how many were.
#include "batch/add_file.h"
#include "file_list_rows.h"
#include "gui/input_selection.h"
#include "gui/list_commands.h"
#include "support/test_files.h"
#include "window_driver.h"

#include <QApplication>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The largest range of the progress bars shown while it watches.
class ProgressRangeWatch {
public:
  ProgressRangeWatch() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* widget : QApplication::allWidgets())
        if (const auto* bar = qobject_cast<QProgressBar*>(widget)) largest = std::max(largest, bar->maximum());
    });
    timer_.start(5);
  }
  int largest = 0;

private:
  QTimer timer_;
};

}  // namespace

TEST(ListExportStatus, NamesLeftOutAreCountedAndTheRestComesBack) {
  ScratchFolder folder;
  auto window = PreparedMainWindow();
  const std::vector<std::string> names = {"a.bmp", "line\nfeed.bmp", "b.bmp"};
  for (const std::string& name : names) {
    WriteBytes(folder.File(name), {'B', 'M'});
    ASSERT_TRUE(AddFile(Entries(*window), folder.File(name), "")) << name;
  }
  window->Input().ShowAddedRows();

  const MessageBoxRecorder boxes;
  AnswerNextFileDialog(QString::fromStdString(folder.File("files.txt")));
  const ProgressRangeWatch range;
  window->Lists().ExportInputFiles();
  EXPECT_EQ(StatusText(*window), "Export complete, entries saved: 2, left out: 1");
  EXPECT_EQ(range.largest, 3);  // the bar counts every row
  const std::vector<uint8_t> written = ReadBytes(folder.File("files.txt"));
  EXPECT_EQ(std::string(written.begin(), written.end()),
            "\xEF\xBB\xBF" + folder.File("a.bmp") + "\r\n" + folder.File("b.bmp") + "\r\n");

  window->Run(Command::New);
  AnswerNextFileDialog(QString::fromStdString(folder.File("files.txt")));
  window->Lists().ImportInputFiles();
  EXPECT_EQ(StatusText(*window), "Import complete, new files added: 2");
  EXPECT_EQ(RowCount(window->FileList()), 2);

  // With every name held, the status is the usual one.
  window->Run(Command::New);
  AddFile(Entries(*window), folder.File("a.bmp"), "");
  window->Input().ShowAddedRows();
  AnswerNextFileDialog(QString::fromStdString(folder.File("one.txt")));
  window->Lists().ExportInputFiles();
  EXPECT_EQ(StatusText(*window), "Export complete, entries saved: 1");
  EXPECT_TRUE(boxes.shown.empty());
}
