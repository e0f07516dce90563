#include "batch/add_file.h"
#include "batch/list_export.h"
#include "batch_fixture.h"

#include <atomic>
#include <chrono>
#include <thread>

using ListExportTest = BatchTest;
using TaskProtocolTest = BatchTest;

TEST_F(ListExportTest, WritesTheMarkAndEveryLineEndedByCrLf) {
  const std::string list = dir.File("list.txt");
  const std::vector<std::string> rows = {"/in/a.bmp", "/in/b c/é.bmp", "/in/x\\y.bmp"};
  EXPECT_EQ(Run([&](BatchProgress& p) { ListExportTask(p, rows, list); }), 3);
  const std::string expected = "\xEF\xBB\xBF/in/a.bmp\r\n/in/b c/é.bmp\r\n/in/x\\y.bmp\r\n";
  EXPECT_EQ(ReadBytes(list), std::vector<uint8_t>(expected.begin(), expected.end()));
  EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"list.txt"});  // no temporary file left
}

TEST_F(ListExportTest, AStoppedOrFailedExportLeavesTheOldListAsItWas) {
  const std::string list = dir.File("list.txt");
  WriteBytes(list, {'o', 'l', 'd'});
  BatchProgress stopped;  // running is false from the start: nothing gets written
  ListExportTask(stopped, {"/a.bmp", "/b.bmp"}, list);
  EXPECT_EQ(stopped.total, 0);
  EXPECT_EQ(ReadBytes(list), (std::vector<uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"list.txt"});

  EXPECT_EQ(Run([&](BatchProgress& p) { ListExportTask(p, {"/a.bmp"}, dir.File("missing/list.txt")); }), 0);
  EXPECT_FALSE(FileExists(dir.File("missing")));
}

TEST_F(TaskProtocolTest, APausedTaskStartsNoFurtherItemUntilResumed) {
  std::atomic<int> items = 0;
  BackgroundTask task;
  task.Pause();
  ASSERT_TRUE(task.Start([&](BatchProgress& p) {
    while (p.KeepGoing() && items < 3) ++items;
  }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(items, 0);
  EXPECT_TRUE(task.Alive());
  task.Resume();
  task.Wait();
  EXPECT_EQ(items, 3);
}

TEST_F(TaskProtocolTest, AddFileTellsTheListenerOfEachNewEntry) {
  WriteBytes(dir.File("a.bmp"), {'B', 'M'});
  WriteBytes(dir.File("b.png"), {'x'});
  std::vector<std::string> heard;
  SetAddedFileListener([&heard](const std::string& path) { heard.push_back(path); });
  AddFile(dir.File("a.bmp"));
  AddFile(dir.File("a.bmp"));  // already listed
  AddFile(dir.File("b.png"));  // not a bitmap
  SetAddedFileListener(nullptr);
  EXPECT_EQ(heard, std::vector<std::string>{dir.File("a.bmp")});
}
