#include "batch/folder_collection.h"
#include "batch/add_file.h"
#include "batch/skipped_paths.h"
#include "batch_fixture.h"
#include "support/deep_folders.h"
#include "support/link_ladder.h"
#include "support/other_user.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void MakeFolders(const ScratchFolder& dir, std::initializer_list<const char*> folders) {
  for (const char* folder : folders) mkdir(dir.File(folder).c_str(), 0755);
}

void MakeFiles(const ScratchFolder& dir, std::initializer_list<const char*> files) {
  for (const char* file : files) WriteBytes(dir.File(file), {'B', 'M'});
}

// Hears of every entry made while it lives.
class AddedFiles {
public:
  explicit AddedFiles(AddedFileListener listener) { SetAddedFileListener(std::move(listener)); }
  ~AddedFiles() { SetAddedFileListener(nullptr); }
};

}  // namespace

class FolderCollection : public BatchTest {
protected:
  // The listed paths below the scratch folder in the order they were added, which "%n%" follows.
  std::vector<std::string> InOrder() const {
    std::vector<std::string> paths;
    for (const InputEntry& entry : inputList) paths.push_back(entry.path.substr(dir.Path().size() + 1));
    return paths;
  }
};

TEST_F(FolderCollection, AcceptedNonEmptyFilesOfEveryLevelWithTheirSubfolders) {
  MakeFolders(dir, {"in", "in/sub", "in/sub/deeper", "in/empty", "in/k\\l"});
  MakeFiles(dir, {"in/a.bmp", "in/b.BMP", "in/c.dib", "in/d.rle", "in/e.png", "in/g.DIB", "in/h.bmp2", "in/noext",
                  "in/sub/i.bmp", "in/sub/deeper/j.Rle", "in/k\\l/m\\n.bmp"});
  WriteBytes(dir.File("in/f.bmp"), {});
  root = dir.File("in/");
  EXPECT_EQ(Run(CollectingFolder()), 8);
  // A backslash is part of a name, of a folder's too.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"in/a.bmp@", "in/b.BMP@", "in/c.dib@", "in/d.rle@", "in/g.DIB@",
                                                "in/k\\l/m\\n.bmp@k\\l/", "in/sub/deeper/j.Rle@sub/deeper/",
                                                "in/sub/i.bmp@sub/"}));
  EXPECT_EQ(Run(CollectingFolder()), 0);  // nothing new the second time
  EXPECT_EQ(inputList.Size(), 8u);
}

// The files are made roughly against their order, so that a file system listing by creation or by
// hash differs. Names come byte for byte (upper case before lower, "_" between, accents last), and a
// subfolder's files where the subfolder's name falls.
TEST_F(FolderCollection, EntriesComeInByteOrderOfTheirNames) {
  MakeFolders(dir, {"in", "in/m", "in/m/é"});
  MakeFiles(dir, {"in/é.bmp", "in/m/é/z.bmp", "in/m/b.bmp", "in/m/A.bmp", "in/b.bmp", "in/_.bmp", "in/Z.bmp",
                  "in/B.bmp", "in/a.bmp", "in/10.bmp", "in/1.bmp"});
  const std::vector<std::string> expected{"in/1.bmp",   "in/10.bmp",    "in/B.bmp", "in/Z.bmp",
                                          "in/_.bmp",   "in/a.bmp",     "in/b.bmp", "in/m/A.bmp",
                                          "in/m/b.bmp", "in/m/é/z.bmp", "in/é.bmp"};
  root = dir.File("in/");
  EXPECT_EQ(Run(CollectingFolder()), 11);
  EXPECT_EQ(InOrder(), expected);
  inputList.Clear();
  EXPECT_EQ(FolderWalk(inputList, root).Collect(dir.File("in/")), 11);  // a folder named in a list file: the same order
  EXPECT_EQ(InOrder(), expected);
}

// The root comes off the start of a path only; where its name comes again further down, that folder
// is part of the tree.
TEST(RelativeSubfolder, TakesTheRootOffTheStartOnly) {
  struct Case {
    const char* path;
    const char* root;
    const char* subfolder;
  };
  const Case cases[] = {
      {"/data/x.bmp", "/data/", ""},
      {"/data/backup/data/x.bmp", "/data/", "backup/data/"},
      {"in/backup/in/in/x.bmp", "in/", "backup/in/in/"},
      {"/other/data/x.bmp", "/data/", ""},  // a file from elsewhere keeps no subfolder
      {"/data/a/x.bmp", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RelativeSubfolder(c.path, c.root), c.subfolder) << c.path;
}

TEST_F(FolderCollection, AnUnreadableRootOrAStoppedTaskAddsNothing) {
  root = dir.File("missing/");
  EXPECT_EQ(Run(CollectingFolder()), 0);

  MakeFolders(dir, {"in"});
  MakeFiles(dir, {"in/a.bmp"});
  root = dir.File("in/");
  BatchProgress stopped;  // a stop asked before the first entry
  FolderCollectionTask(inputList, root, stopped);
  EXPECT_EQ(stopped.total, 0);
  EXPECT_TRUE(inputList.Empty());
}

TEST_F(FolderCollection, ALinkBackUpTheTreeIsNotFollowedRound) {
  MakeFolders(dir, {"in", "in/sub"});
  MakeFiles(dir, {"in/a.bmp", "in/sub/b.bmp"});
  ASSERT_EQ(symlink("..", dir.File("in/sub/up").c_str()), 0);
  ASSERT_EQ(symlink(".", dir.File("in/self").c_str()), 0);
  root = dir.File("in/");
  EXPECT_EQ(Run(CollectingFolder()), 2);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"in/a.bmp@", "in/sub/b.bmp@sub/"}));
  inputList.Clear();
  EXPECT_EQ(FolderWalk(inputList, root).Collect(dir.File("in/sub/")), 2);  // a scan of its own meets the loop too
}

// Only a link back into its own ancestry is refused: a folder that two links reach, or a link to a
// sibling, is collected under every path, each with its own subfolder.
TEST_F(FolderCollection, AFolderReachedByTwoPathsIsCollectedUnderEach) {
  MakeFolders(dir, {"in", "ext", "in/z_real"});
  MakeFiles(dir, {"ext/x.bmp", "in/z_real/q.bmp"});
  ASSERT_EQ(symlink("../ext", dir.File("in/l1").c_str()), 0);
  ASSERT_EQ(symlink("../ext", dir.File("in/l2").c_str()), 0);
  ASSERT_EQ(symlink("z_real", dir.File("in/a_link").c_str()), 0);
  ASSERT_EQ(symlink("../in", dir.File("ext/back").c_str()), 0);  // leads to an ancestor of l1 and l2
  const std::vector<std::string> expected{"in/a_link/q.bmp", "in/l1/x.bmp", "in/l2/x.bmp", "in/z_real/q.bmp"};
  root = dir.File("in/");
  EXPECT_EQ(Run(CollectingFolder()), 4);
  EXPECT_EQ(InOrder(), expected);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"in/a_link/q.bmp@a_link/", "in/l1/x.bmp@l1/", "in/l2/x.bmp@l2/",
                                                "in/z_real/q.bmp@z_real/"}));
  inputList.Clear();
  EXPECT_EQ(FolderWalk(inputList, root).Collect(dir.File("in/")), 4);
  EXPECT_EQ(InOrder(), expected);
}

// Root reads every folder whatever its mode, so the scan runs in a child process as an ordinary
// user, with its standard error in a file. What it cannot read is left out and named, one line each:
// a folder without read permission, a file in a folder that may be listed but not searched, and a
// path longer than the system takes.
TEST_F(FolderCollection, WhatCannotBeReadIsSkippedAndNamed) {
  if (geteuid() == 0)
    if (const std::string why = WhyNoOtherUser({dir.Path()}); !why.empty()) GTEST_SKIP() << why;
  MakeFolders(dir, {"in", "in/deep", "in/listed", "in/locked", "in/open"});
  MakeFiles(dir, {"in/a.bmp", "in/listed/z.bmp", "in/locked/x.bmp", "in/open/y.bmp"});
  const std::vector<std::string> levels = MakeDeepFolders(dir.File("in/deep"), 24, "w.bmp", {'B', 'M'});
  ASSERT_FALSE(levels.empty());
  chmod(dir.Path().c_str(), 0755);
  chmod(dir.File("in/listed").c_str(), 0444);
  chmod(dir.File("in/locked").c_str(), 0);
  const std::string warnings = dir.File("warnings.txt");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int file = open(warnings.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0 || dup2(file, STDERR_FILENO) < 0) _exit(101);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    const int skippedBefore = SkippedPaths();
    const int added = FolderWalk(inputList, root).Collect(dir.File("in/"));
    _exit(added + 10 * (SkippedPaths() - skippedBefore));  // both numbers in one status
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "cannot run as an ordinary user here";
  EXPECT_EQ(WEXITSTATUS(status), 2 + 10 * 3);  // a.bmp and open/y.bmp; three left out
  const std::vector<uint8_t> text = ReadBytes(warnings);
  EXPECT_EQ(std::string(text.begin(), text.end()),
            "Skipped (path too long): " + FirstTooLongPath(levels) + "\n" + "Skipped (cannot be read): " +
                dir.File("in/listed/z.bmp") + "\n" + "Skipped (cannot be read): " + dir.File("in/locked/") + "\n");
}

// Each level links twice to the next, so the paths double with every level while the folders grow by
// one. Each folder is walked through kWalksPerFolder paths; every further path to it is named.
TEST_F(FolderCollection, AFolderIsWalkedThroughABoundedNumberOfPaths) {
  constexpr int kLevels = 20;  // a million paths to the last level
  ASSERT_TRUE(MakeLinkLadder(dir.Path(), kLevels, "x.bmp", {'B', 'M'}));
  const int skippedBefore = SkippedPaths();
  root = dir.File("in/");
  EXPECT_EQ(Run(CollectingFolder()), static_cast<int>(kWalksPerFolder));
  EXPECT_EQ(SkippedPaths() - skippedBefore, static_cast<int>(kWalksPerFolder) * (kLevels - 1));
  std::string first = "in/";
  for (int level = 0; level < kLevels; ++level) first += "a/";
  EXPECT_EQ(InOrder().front(), first + "x.bmp");
  EXPECT_EQ(InOrder().back(), first.substr(0, first.size() - 2) + "b/x.bmp");
}

// The window's Stop ends a walk deep inside the first top-level folder, not after it.
TEST_F(FolderCollection, AStopEndsTheWalkInsideASubfolder) {
  MakeFolders(dir, {"in", "in/sub", "in/sub/deeper"});
  MakeFiles(dir, {"in/sub/deeper/1.bmp", "in/sub/deeper/2.bmp", "in/sub/z.bmp", "in/z.bmp"});
  root = dir.File("in/");
  BatchProgress progress;
  progress.running = true;
  const AddedFiles stopAtFirst([&progress](const std::string&) { progress.running = false; });
  FolderCollectionTask(inputList, root, progress);
  EXPECT_EQ(progress.total, 1);
  EXPECT_EQ(InOrder(), (std::vector<std::string>{"in/sub/deeper/1.bmp"}));
}
