/*
 * Tests the task that writes a list of file paths to a text file, and the background-task protocol
 * it runs under. Each export goes through the fixture's Run helper, which hands the task a
 * BatchProgress; the tests compare Run's result with the number of names written. The task writes
 * the three mark bytes and one CRLF-ended line per name, and counts in leftOut the names the
 * format cannot hold. It leaves an existing list untouched when it is stopped or cannot write. A
 * round trip feeds the written list to the list collector, and two protocol tests check pausing
 * and the added-file listener.
 */
#include "batch/list_export.h"
#include "batch/add_file.h"
#include "batch/list_collection.h"
#include "batch_fixture.h"

#include <atomic>
#include <chrono>
#include <thread>

using ListExportTest = BatchTest;
using TaskProtocolTest = BatchTest;

TEST_F(ListExportTest, WritesTheMarkAndEveryLineEndedByCrLf) {
  const std::string list = dir.File("list.txt");
  const std::vector<std::string> rows = {"/in/a.bmp", "/in/b c/é.bmp", "/in/x\\y.bmp"};
  int32_t leftOut = -1;
  // All three rows can be held, so Run yields 3, and leftOut is set from -1 to 0 rather than left
  // as passed in.
  EXPECT_EQ(Run([&](BatchProgress& p) { ListExportTask(p, rows, list, leftOut); }), 3);
  EXPECT_EQ(leftOut, 0);
  // Backslashes, spaces and non-ASCII bytes are written unchanged; only the leading mark and the
  // CR LF after each name are added.
  const std::string expected = "\xEF\xBB\xBF/in/a.bmp\r\n/in/b c/é.bmp\r\n/in/x\\y.bmp\r\n";
  EXPECT_EQ(ReadBytes(list), std::vector<uint8_t>(expected.begin(), expected.end()));
  EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"list.txt"});  // no temporary file left
}

TEST_F(ListExportTest, AStoppedOrFailedExportLeavesTheOldListAsItWas) {
  const std::string list = dir.File("list.txt");
  WriteBytes(list, {'o', 'l', 'd'});
  BatchProgress stopped;  // running is false from the start: nothing gets written
  int32_t leftOut = -1;
  // The second name holds a line feed, yet leftOut stays 0: a task whose progress is not running
  // writes and counts nothing.
  ListExportTask(stopped, {"/a.bmp", "/b\n.bmp"}, list, leftOut);
  EXPECT_EQ(stopped.total, 0);
  EXPECT_EQ(leftOut, 0);
  EXPECT_EQ(ReadBytes(list), (std::vector<uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"list.txt"});

  // The parent folder does not exist, so the write fails: Run yields 0, nothing is counted as left
  // out, and the folder is not created.
  EXPECT_EQ(Run([&](BatchProgress& p) {
              ListExportTask(p, {"/a.bmp", "/b\n.bmp"}, dir.File("missing/list.txt"), leftOut);
            }),
            0);
  EXPECT_EQ(leftOut, 0);
  EXPECT_FALSE(FileExists(dir.File("missing")));
}

TEST_F(ListExportTest, NamesTheFormatCannotHoldAreLeftOutAndCounted) {
  // Line breaks, an embedded NUL, a leading or trailing space and the empty name are refused; any
  // other bytes pass as they are.
  const std::pair<std::string, bool> cases[] = {
      {"/in/a.bmp", true},
      {"/in/b c.bmp", true},
      {"/in/\xff\xfe.bmp", true},  // bytes as they are
      {"/in/line\nfeed.bmp", false},
      {"/in/carriage\rreturn.bmp", false},
      {"/in/both\r\n.bmp", false},
      {std::string("/in/nul\0.bmp", 12), false},
      {"/in/end.bmp ", false},
      {" /in/start.bmp", false},
      {"", false},
  };
  std::vector<std::string> rows;
  std::vector<std::string> held;
  for (const auto& [name, holds] : cases) {
    EXPECT_EQ(ListCanHold(name), holds) << name;
    rows.push_back(name);
    if (holds) held.push_back(name);
  }
  const std::string list = dir.File("list.txt");
  int32_t leftOut = -1;
  // Of the 10 cases 3 can be held, so Run yields 3 and leftOut becomes 7.
  EXPECT_EQ(Run([&](BatchProgress& p) { ListExportTask(p, rows, list, leftOut); }), static_cast<int>(held.size()));
  EXPECT_EQ(leftOut, static_cast<int>(rows.size() - held.size()));
  std::string expected = "\xEF\xBB\xBF";
  for (const std::string& name : held) expected += name + "\r\n";
  EXPECT_EQ(ReadBytes(list), std::vector<uint8_t>(expected.begin(), expected.end()));
}

// What the export writes, the import reads back name for name: files named with a line feed or a
// trailing space exist, but only the others come back, and only they were written.
TEST_F(ListExportTest, EveryNameWrittenComesBackOnImport) {
  std::vector<std::string> rows;
  for (const char* name : {"plain.bmp", "line\nfeed.bmp", "tail.bmp ", "two words.bmp"}) {
    WriteBytes(dir.File(name), {'B', 'M'});
    rows.push_back(dir.File(name));
  }
  const std::string list = dir.File("list.txt");
  int32_t leftOut = 0;
  EXPECT_EQ(Run([&](BatchProgress& p) { ListExportTask(p, rows, list, leftOut); }), 2);
  EXPECT_EQ(leftOut, 2);
  // Pointing the fixture's list path at the written file makes CollectingList read that file back.
  listPath = list;
  EXPECT_EQ(Run(CollectingList()), 2);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"plain.bmp@", "two words.bmp@"}));
}

TEST_F(TaskProtocolTest, APausedTaskStartsNoFurtherItemUntilResumed) {
  std::atomic<int> items = 0;
  BackgroundTask task;
  // The task is paused before it starts, so after 100 ms the body has counted nothing while the
  // task is still alive; after Resume it runs on to 3 items.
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
  // Only this first call adds an entry: the repeat is already listed and the .png is not taken, so
  // the listener hears one path.
  AddFile(inputList, dir.File("a.bmp"), root);
  AddFile(inputList, dir.File("a.bmp"), root);  // already listed
  AddFile(inputList, dir.File("b.png"), root);  // not a bitmap
  // Clearing the listener keeps any later AddFile call from reaching the lambda, which refers to
  // this test's local vector.
  SetAddedFileListener(nullptr);
  EXPECT_EQ(heard, std::vector<std::string>{dir.File("a.bmp")});
}
