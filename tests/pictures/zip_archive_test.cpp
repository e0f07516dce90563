#include "pictures/zip_archive.h"

#include "support/test_files.h"
#include "theme_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ZipArchiveTest, ListsEveryEntryWithItsSizeAndReadsOneByItsExactName) {
  const ScratchFolder folder;
  const Bytes picture = SolidPng(3, 2, 255, 0, 0);
  WriteZip(folder.File("t.zip"), {{"theme.cfg", AsBytes("[Theme]\r\n")}, {"New_16.png", picture}, {"empty", {}}});
  const ZipArchive zip(folder.File("t.zip"));
  ASSERT_TRUE(zip.Ok());
  const std::map<std::string, uint64_t> expected = {{"theme.cfg", 9}, {"New_16.png", picture.size()}, {"empty", 0}};
  EXPECT_EQ(zip.Entries(), expected);
  EXPECT_EQ(zip.Read("New_16.png", 1 << 20), picture);
  EXPECT_EQ(zip.Read("theme.cfg", 4), AsBytes("[The"));
  EXPECT_TRUE(zip.Read("new_16.png", 1 << 20).empty());
  EXPECT_TRUE(zip.Read("missing", 1 << 20).empty());
}

TEST(ZipArchiveTest, ReadsSeveralEntriesInOnePassAndOnlyTheFirstOfANameAsListed) {
  const ScratchFolder folder;
  WriteZip(folder.File("t.zip"),
           {{"a", AsBytes("1")}, {"b", AsBytes("22")}, {"a", AsBytes("333")}, {"c", AsBytes("4")}});
  const ZipArchive zip(folder.File("t.zip"));
  ASSERT_TRUE(zip.Ok());
  EXPECT_EQ(zip.Entries().at("a"), 1u);
  std::vector<std::pair<std::string, Bytes>> seen;
  zip.ReadEach({"b", "a", "missing"}, 100,
               [&](const std::string& name, Bytes bytes) { seen.emplace_back(name, bytes); });
  const std::vector<std::pair<std::string, Bytes>> expected = {{"a", AsBytes("1")}, {"b", AsBytes("22")}};
  EXPECT_EQ(seen, expected);
}

TEST(ZipArchiveTest, NamesThatPointOutsideAreOnlyNames) {
  const ScratchFolder folder;
  WriteZip(folder.File("t.zip"), {{"../escape.png", AsBytes("x")}, {"/abs/path.png", AsBytes("yy")}});
  const ZipArchive zip(folder.File("t.zip"));
  ASSERT_TRUE(zip.Ok());
  EXPECT_EQ(zip.Read("../escape.png", 100), AsBytes("x"));
  EXPECT_EQ(zip.Read("/abs/path.png", 100), AsBytes("yy"));
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"t.zip"});
}

TEST(ZipArchiveTest, RefusesWhatIsNotAZipArchive) {
  const ScratchFolder folder;
  WriteZip(folder.File("good.zip"), {{"a.png", SolidPng(4, 4, 0, 0, 255)}, {"b.png", SolidPng(4, 4, 0, 255, 0)}});
  const Bytes good = ReadBytes(folder.File("good.zip"));
  WriteBytes(folder.File("empty.zip"), {});
  WriteBytes(folder.File("text.zip"), AsBytes("this is not an archive at all"));
  WriteBytes(folder.File("png.zip"), SolidPng(2, 2, 1, 2, 3));
  ASSERT_EQ(RunCommand("cd " + Quote(folder.Path()) + " && tar cf tar.zip png.zip"), 0);
  for (const char* name : {"missing.zip", "empty.zip", "text.zip", "png.zip", "tar.zip"})
    EXPECT_FALSE(ZipArchive(folder.File(name)).Ok()) << name;
  EXPECT_FALSE(ZipArchive(folder.Path()).Ok()) << "a folder";
  // Cut off anywhere, an archive either refuses to open or yields only whole, readable entries.
  for (size_t keep : {size_t{10}, good.size() / 3, good.size() / 2, good.size() - 10}) {
    WriteBytes(folder.File("cut.zip"), Bytes(good.begin(), good.begin() + long(keep)));
    const ZipArchive zip(folder.File("cut.zip"));
    for (const auto& [name, size] : zip.Entries()) {
      const Bytes bytes = zip.Read(name, 1 << 20);
      EXPECT_TRUE(bytes.empty() || bytes.size() == size) << keep << " " << name;
    }
  }
}

// An archive of more entries than a theme has is refused whole, whether libarchive reads its
// directory or, the directory cut off, its entries one by one from the start.
TEST(ZipArchiveTest, RefusesMoreEntriesThanTheLimit) {
  const ScratchFolder folder;
  struct Case {
    const char* name;
    size_t entries;
    bool directory;
    bool ok;
  };
  const Case cases[] = {
      {"at the limit", ZipArchive::kEntryLimit, true, true},
      {"one over", ZipArchive::kEntryLimit + 1, true, false},
      {"at the limit, no directory", ZipArchive::kEntryLimit, false, true},
      {"one over, no directory", ZipArchive::kEntryLimit + 1, false, false},
  };
  for (const Case& c : cases) {
    ZipEntries entries;
    for (size_t i = 0; i < c.entries; ++i) entries.emplace_back("e" + std::to_string(i) + ".png", AsBytes("x"));
    const std::string path = folder.File("t.zip");
    WriteZip(path, entries);
    if (!c.directory) {
      Bytes bytes = ReadBytes(path);
      const std::string signature = "PK\x01\x02";
      const auto start = std::search(bytes.begin(), bytes.end(), signature.begin(), signature.end());
      ASSERT_NE(start, bytes.end()) << c.name;
      bytes.erase(start, bytes.end());
      WriteBytes(path, bytes);
    }
    const ZipArchive zip(path);
    EXPECT_EQ(zip.Ok(), c.ok) << c.name;
    EXPECT_EQ(zip.Entries().size(), c.ok ? c.entries : 0) << c.name;
    EXPECT_EQ(zip.Read("e0.png", 10), c.ok ? AsBytes("x") : Bytes{}) << c.name;
  }
}

}  // namespace

// A file far larger than any theme is not read at all, not even searched for records: a sparse
// archive of 20 GB is simply no theme. One whose end record counts few entries but whose directory
// holds more records than the limit is refused as well.
TEST(ZipArchiveTest, RefusesWhatNoThemeIsWithoutReadingIt) {
  const ScratchFolder folder;
  const std::string huge = folder.File("huge.zip");
  ASSERT_EQ(RunCommand("truncate -s 20G " + Quote(huge)), 0);
  EXPECT_FALSE(ZipArchive(huge).Ok());

  ZipEntries entries;
  for (size_t i = 0; i <= ZipArchive::kEntryLimit; ++i)
    entries.emplace_back("e" + std::to_string(i) + ".png", AsBytes("x"));
  const std::string path = folder.File("t.zip");
  WriteZip(path, entries);
  Bytes bytes = ReadBytes(path);
  // The end record's two entry counts (on this disk, in all) made to say 3.
  const std::string end = "PK\x05\x06";
  const auto record = std::find_end(bytes.begin(), bytes.end(), end.begin(), end.end());
  ASSERT_NE(record, bytes.end());
  for (const size_t field : {8, 10}) {
    record[static_cast<long>(field)] = 3;
    record[static_cast<long>(field) + 1] = 0;
  }
  WriteBytes(path, bytes);
  EXPECT_FALSE(ZipArchive(path).Ok());
}
