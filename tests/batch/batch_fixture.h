#pragma once
// A fresh console job and an empty input list of its own for each batch test, with a scratch folder.
#include "batch/batch_progress.h"
#include "batch/folder_collection.h"
#include "batch/input_list.h"
#include "batch/list_collection.h"
#include "settings/settings.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class BatchTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettings(DefaultSet::Console);
    ResetJob();
    job.consoleMode = 1;
  }

  // Runs `body` as a background task to its end; gives its total.
  static int Run(BackgroundTask::Body body) {
    BackgroundTask task;
    EXPECT_TRUE(task.Start(std::move(body)));
    return task.Wait();
  }

  // The collection tasks over `root` and `listPath`.
  BackgroundTask::Body CollectingFolder() {
    return [this](BatchProgress& progress) { FolderCollectionTask(inputList, root, progress); };
  }
  BackgroundTask::Body CollectingList() {
    return [this](BatchProgress& progress) { ListCollectionTask(inputList, listPath, progress); };
  }

  // The listed paths below the scratch folder, sorted, with their subfolders: "sub/x.bmp@sub/".
  std::vector<std::string> Listed() const {
    std::vector<std::string> listed;
    for (const InputEntry& entry : inputList)
      listed.push_back(entry.path.substr(dir.Path().size() + 1) + "@" + entry.relativeSubfolder);
    std::sort(listed.begin(), listed.end());
    return listed;
  }

  InputList inputList;  // the list the collections fill
  ScratchFolder dir;
  std::string root;      // the folder collected from, ending in "/"
  std::string listPath;  // the list file read
};
