/*
 * Tests the recent output folders, kept in settings as one tab-separated string: reading by index,
 * adding to the front, moving a listed folder up, and trimming to outFoldersNumber.
 */
#include "batch/recent_folders.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

TEST(RecentFolders, MostRecentFirstEachOnceUpToTheLimit) {
  ResetSettings(DefaultSet::Console);
  settings.advanced.outFoldersNumber = 5;
  // The spaces around the first entry are dropped when it is read; index 5 lies past the five
  // entries and reads empty.
  settings.file.recentOutFolders = " /a/ \t/b/\t/c/\t/d/\t/e/";
  EXPECT_EQ(RecentOutputFolder(0), "/a/");
  EXPECT_EQ(RecentOutputFolder(4), "/e/");
  EXPECT_EQ(RecentOutputFolder(5), "");

  struct Case {
    const char* folder;
    bool stored;
    const char* list;
  } cases[] = {
      {"/new/", true, "/new/\t/a/\t/b/\t/c/\t/d/"},
      {"/c/", true, "/c/\t/new/\t/a/\t/b/\t/d/"},  // a listed folder moves up, once
      {"/A/", true, "/A/\t/c/\t/new/\t/a/\t/b/"},  // another case is another folder
      {"", false, "/A/\t/c/\t/new/\t/a/\t/b/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AddRecentOutputFolder(c.folder), c.stored) << c.folder;
    EXPECT_EQ(settings.file.recentOutFolders, c.list) << c.folder;
  }

  settings.advanced.outFoldersNumber = 2;
  // The empty field between /x/ and /y/ is dropped, and with a limit of 2 only the new folder and
  // /x/ remain.
  settings.file.recentOutFolders = "/x/\t\t/y/\t/z/";
  AddRecentOutputFolder("/w/");
  EXPECT_EQ(settings.file.recentOutFolders, "/w/\t/x/");
}
