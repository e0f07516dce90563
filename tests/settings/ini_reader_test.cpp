#include "settings/ini_reader.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace std::string_literals;

TEST(IniReader, ReadsGroupsKeysAndValuesWhateverTheLineEnds) {
  const IniFile file = IniFile::Parse(
      "orphan = before any group\r"
      "[General]\n"
      "  ; a comment = not a key\r\n"
      "\t Key One \t=\t value with blanks  \r\n"
      "\n\r\n"
      "no equals sign\n"
      "key one = second, ignored\n"
      "[second\n"
      "a=b=c");
  EXPECT_EQ(file.Value("GENERAL", "key ONE"), "value with blanks  ");
  EXPECT_EQ(file.Value("general", "no equals sign"), "");
  EXPECT_EQ(file.Value("General", "; a comment"), std::nullopt);
  EXPECT_EQ(file.Value("General", "orphan"), std::nullopt);
  EXPECT_EQ(file.Value("second", "a"), "b=c");  // a group line without "]" names the rest of the line
  EXPECT_EQ(file.Group("missing"), nullptr);
}

TEST(IniReader, TheFirstGroupOfANameIsTheOneRead) {
  const IniFile file = IniFile::Parse("[CLI]\nA=1\nB=2\n[Other]\nA=3\n[cli]\nA=4\nC=5\n");
  const std::vector<IniEntry>* cli = file.Group("Cli");
  ASSERT_NE(cli, nullptr);
  ASSERT_EQ(cli->size(), 2u);
  EXPECT_EQ((*cli)[0].key, "A");
  EXPECT_EQ((*cli)[1].value, "2");
  EXPECT_EQ(file.Value("CLI", "C"), std::nullopt);
}

TEST(IniReader, DecodesLatin1UnlessTheFileCarriesTheUtf8Mark) {
  EXPECT_EQ(IniFile::Parse("[W]\nText=Caf\xE9 \xA9\n").Value("W", "Text"), "Caf\xC3\xA9 \xC2\xA9");
  EXPECT_EQ(IniFile::Parse("\xEF\xBB\xBF[W]\nText=Caf\xC3\xA9\n").Value("W", "Text"), "Caf\xC3\xA9");
  // Without the mark the mark's bytes are Latin-1 letters, and the group line is no group line.
  EXPECT_EQ(IniFile::Parse("\xEF\xBB[W]\nText=x\n").Group("W"), nullptr);
}

TEST(IniReader, LoadsReadableFilesAndStreamsOfSaneSize) {
  ScratchFolder folder;
  WriteBytes(folder.File("empty.ini"), {});
  ASSERT_TRUE(IniFile::Load(folder.File("empty.ini")).has_value());
  EXPECT_EQ(IniFile::Load(folder.File("empty.ini"))->Group("General"), nullptr);
  EXPECT_FALSE(IniFile::Load(folder.File("missing.ini")).has_value());
  EXPECT_FALSE(IniFile::Load(folder.Path()).has_value());  // a folder
  ASSERT_EQ(RunCommand("truncate -s " + std::to_string(IniFile::kMaxBytes + 1) + " " + Quote(folder.File("huge.ini"))),
            0);
  EXPECT_FALSE(IniFile::Load(folder.File("huge.ini")).has_value());
  // Devices are no files: neither a stream without end nor an empty one is read.
  EXPECT_FALSE(IniFile::Load("/dev/zero").has_value());
  EXPECT_FALSE(IniFile::Load("/dev/null").has_value());
  // A named pipe nobody writes to reads as empty at once instead of waiting for a writer.
  ASSERT_EQ(mkfifo(folder.File("fifo.ini").c_str(), 0600), 0);
  ASSERT_TRUE(IniFile::Load(folder.File("fifo.ini")).has_value());
}

// A reader keeps only the groups and keys it asks for, one entry per key, and no value longer than
// the longest a setting needs: junk lines, endless group headers and repeated keys cost nothing.
TEST(IniReader, ASelectionKeepsOnlyTheWantedEntriesOncePerKey) {
  std::string text = "[CLI]\nwidth = 1\nheight = 2\n";
  for (int i = 0; i < 1000; ++i) text += "junk" + std::to_string(i) + "\n[Group" + std::to_string(i) + "]\n[CLI]\n";
  text += "[cli]\nwidth = 3\n";  // a later group of the name is not read
  text = "[Other]\nwidth = 9\n" + text;
  text.insert(text.find("height = 2\n"), "WIDTH = 4\ntext = " + std::string(IniFile::kLongestValue + 1, 'x') + "\n");
  const auto wanted = [](std::string_view, std::string_view key) { return key != "junk0" && key.find("junk") != 0; };
  const auto cli = [](std::string_view group) { return group == "CLI" || group == "cli"; };
  const IniFile last = IniFile::Parse(text, {cli, wanted, true});
  ASSERT_NE(last.Group("CLI"), nullptr);
  std::vector<std::string> entries;
  for (const IniEntry& entry : *last.Group("CLI")) entries.push_back(entry.key + "=" + entry.value);
  EXPECT_EQ(entries, (std::vector<std::string>{"WIDTH=4", "height=2"}));
  EXPECT_EQ(last.Group("Other"), nullptr);
  EXPECT_EQ(last.Group("Group7"), nullptr);
  EXPECT_EQ(last.TooLong(), std::vector<std::string>{"text"});
  const IniFile first = IniFile::Parse(text, {cli, wanted, false});
  EXPECT_EQ(first.Value("CLI", "width"), "1");
}

TEST(IniReader, ReadsAPipeToItsEnd) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // More than one read's worth, so that the pieces must be joined.
  const std::string text = "[CLI]\n" + std::string(200000, ';') + "\nkey = value\n";
  std::thread writer([&] {
    for (size_t done = 0; done < text.size();) {
      const ssize_t n = write(ends[1], text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    close(ends[1]);
  });
  const std::optional<IniFile> file = IniFile::Load("/dev/fd/" + std::to_string(ends[0]));
  writer.join();
  close(ends[0]);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->Value("CLI", "key"), "value");
}
