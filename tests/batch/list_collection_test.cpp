#include "batch/list_collection.h"
#include "batch/add_file.h"
#include "batch/list_text.h"
#include "batch/skipped_paths.h"
#include "batch_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> Utf16(const std::u16string& text, bool little) {
  std::vector<uint8_t> bytes;
  for (char16_t c : text) {
    const uint8_t low = c & 0xFF, high = c >> 8;
    bytes.insert(bytes.end(),
                 little ? std::initializer_list<uint8_t>{low, high} : std::initializer_list<uint8_t>{high, low});
  }
  return bytes;
}

std::vector<uint8_t> Utf32Le(const std::u32string& text) {
  std::vector<uint8_t> bytes;
  for (char32_t c : text)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(c >> (8 * i)));
  return bytes;
}

// The lines the reader hands on, the file fed whole and in pieces of every size up to 7, so that
// marks, characters and CR LF pairs are split between pieces; every way must give the same lines.
std::vector<std::string> Texts(const std::vector<uint8_t>& bytes) {
  const auto read = [&bytes](size_t piece) {
    std::vector<std::string> texts;
    ListLineReader reader(
        [&texts](std::optional<std::string_view> line) { texts.push_back(line ? std::string(*line) : "<skipped>"); });
    for (size_t at = 0; at < bytes.size(); at += piece)
      reader.Feed(bytes.data() + at, std::min(piece, bytes.size() - at));
    reader.Finish();
    return texts;
  };
  const std::vector<std::string> whole = read(std::max<size_t>(bytes.size(), 1));
  for (size_t piece = 1; piece <= 7; ++piece) EXPECT_EQ(read(piece), whole) << "in pieces of " << piece;
  return whole;
}

}  // namespace

TEST(ListText, EveryMarkAndLineEnding) {
  const std::vector<std::string> lines = {"/in/ä b.bmp", "", "x", "/𝄞.bmp"};
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"UTF-8, no mark, LF", Bytes("/in/ä b.bmp\n\nx\n/𝄞.bmp")},
      {"UTF-8 mark, CR LF", Bytes("\xEF\xBB\xBF/in/ä b.bmp\r\n\r\nx\r\n/𝄞.bmp\r\n")},
      {"CR only", Bytes("/in/ä b.bmp\r\rx\r/𝄞.bmp\r")},
      {"UTF-16 LE", Utf16(u"\uFEFF/in/ä b.bmp\r\n\r\nx\r\n/𝄞.bmp", true)},
      {"UTF-16 BE", Utf16(u"\uFEFF/in/ä b.bmp\n\nx\n/𝄞.bmp\n", false)},
      {"UTF-32 LE", Utf32Le(U"\uFEFF/in/ä b.bmp\r\n\r\nx\r\n/𝄞.bmp")},
  };
  for (const Case& c : cases) EXPECT_EQ(Texts(c.bytes), lines) << c.name;
}

TEST(ListText, BrokenLinesAreSkippedAndTheRestKept) {
  std::vector<uint8_t> binary = Bytes("ok\n");
  for (int i = 0; i < 256; ++i) binary.push_back(static_cast<uint8_t>(i));
  EXPECT_EQ(Texts(binary).front(), "ok");
  EXPECT_EQ(Texts(Bytes(std::string("a\0b\nc", 5))), (std::vector<std::string>{"<skipped>", "c"}));
  // A lone high surrogate, then a good line, then an odd trailing byte.
  std::vector<uint8_t> utf16 = Utf16(u"\uFEFFa", true);
  utf16.insert(utf16.end(), {0x00, 0xD8, '\n', 0x00, 'b', 0x00, '\n', 0x00, 'z'});
  EXPECT_EQ(Texts(utf16), (std::vector<std::string>{"<skipped>", "b"}));
  EXPECT_TRUE(Texts({}).empty());
}

// Only what can be a path is kept: spaces around it go as they come, and a line longer than any path
// is skipped whole, however long, while the line after it is read as usual.
TEST(ListText, SpacesAreTrimmedAndLinesLongerThanAPathSkipped) {
  const size_t longest = kLongestListLine;
  const std::string spaces(2 * longest, ' ');
  struct Case {
    const char* name;
    std::string line;
    std::string expected;
  } cases[] = {
      {"spaces around", "  a  b  ", "a  b"},
      {"only spaces", spaces, ""},
      {"many spaces around a short path", spaces + "/p" + spaces, "/p"},
      {"as long as a path", std::string(longest, 'x'), std::string(longest, 'x')},
      {"one byte longer", std::string(longest + 1, 'x'), "<skipped>"},
      {"far longer", std::string(8 * longest, 'x'), "<skipped>"},
      {"spaces inside make it longer", std::string(longest - 1, 'x') + "  y", "<skipped>"},
      {"spaces inside, as long as a path", std::string(longest - 2, 'x') + " y" + spaces,
       std::string(longest - 2, 'x') + " y"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Texts(Bytes(c.line + "\r\nnext")), (std::vector<std::string>{c.expected, "next"})) << c.name;
    EXPECT_EQ(Texts(Bytes(c.line)).front(), c.expected) << c.name << ", last line";
  }
  // Two-byte characters count as two: 3,000 of them are longer than a path.
  std::u16string wide = u"\uFEFF";
  wide += std::u16string(3000, u'\u00e9') + u"\nok";
  EXPECT_EQ(Texts(Utf16(wide, true)), (std::vector<std::string>{"<skipped>", "ok"}));
}

class ListCollection : public BatchTest {
protected:
  int Collect(const std::vector<uint8_t>& list) {
    listPath = dir.File("list.txt");
    WriteBytes(listPath, list);
    return Run(CollectingList());
  }
};

TEST_F(ListCollection, FilesAndFoldersNamedInTheList) {
  mkdir(dir.File("in").c_str(), 0755);
  mkdir(dir.File("in/sub").c_str(), 0755);
  for (const char* file : {"ä b.bmp", "in/c.dib", "in/sub/d.bmp", "in/e.png", "z.bmp", "r\\s.bmp"})
    WriteBytes(dir.File(file), {'B', 'M'});
  const std::string list = "  " + dir.File("ä b.bmp") + "  \r\n\r\n" + dir.File("missing.bmp") + "\r\n" +
                           dir.File("in") + "\r\n   \r\n" + dir.File("ä b.bmp") + "\r\n" + dir.File("r\\s.bmp");
  EXPECT_EQ(Collect(Bytes("\xEF\xBB\xBF" + list)), 4);
  // Entries of a listed folder keep no subfolder: the list has no root.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"in/c.dib@", "in/sub/d.bmp@", "r\\s.bmp@", "ä b.bmp@"}));
}

TEST_F(ListCollection, WideListsAndRelativePaths) {
  WriteBytes(dir.File("ä b.bmp"), {'B', 'M'});
  WriteBytes(dir.File("z.rle"), {'B', 'M'});
  const std::string here = std::filesystem::current_path().string();
  ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  EXPECT_EQ(Collect(Utf16(u"\uFEFFä b.bmp\r\n./z.rle\r\n", true)), 2);
  EXPECT_EQ(Collect(Utf16(u"\uFEFF" + std::u16string(u"ä b.bmp\n"), false)), 0);  // already listed
  ASSERT_EQ(chdir(here.c_str()), 0);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"z.rle@", "ä b.bmp@"}));
}

TEST_F(ListCollection, AMissingOrBinaryListAddsNothing) {
  listPath = dir.File("none.txt");
  EXPECT_EQ(Run(CollectingList()), 0);
  std::vector<uint8_t> binary;
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<uint8_t>(i));
  EXPECT_EQ(Collect(binary), 0);
  EXPECT_TRUE(inputList.Empty());
}

// Hears of every entry made while it lives.
class AddedFiles {
public:
  explicit AddedFiles(AddedFileListener listener) { SetAddedFileListener(std::move(listener)); }
  ~AddedFiles() { SetAddedFileListener(nullptr); }
};

// A folder named twice, once relatively, is walked once and nothing is said: the second walk would
// give nothing new.
TEST_F(ListCollection, AFolderNamedTwiceIsWalkedOnceQuietly) {
  mkdir(dir.File("in").c_str(), 0755);
  WriteBytes(dir.File("in/a.bmp"), {'B', 'M'});
  const std::string here = std::filesystem::current_path().string();
  ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  int walked = 0;
  const AddedFiles count([&walked](const std::string&) { ++walked; });
  const int skippedBefore = SkippedPaths();
  EXPECT_EQ(Collect(Bytes(dir.File("in") + "\n./in/\nin\n")), 1);
  ASSERT_EQ(chdir(here.c_str()), 0);
  EXPECT_EQ(walked, 1);
  EXPECT_EQ(SkippedPaths(), skippedBefore);
}

// The window's Stop ends the walk of a listed folder, not only the list between its lines.
TEST_F(ListCollection, AStopEndsTheWalkOfAListedFolder) {
  mkdir(dir.File("in").c_str(), 0755);
  for (const char* file : {"in/a.bmp", "in/b.bmp", "in/c.bmp", "z.bmp"}) WriteBytes(dir.File(file), {'B', 'M'});
  listPath = dir.File("list.txt");
  WriteBytes(listPath, Bytes(dir.File("in") + "\n" + dir.File("z.bmp") + "\n"));
  BatchProgress progress;
  progress.running = true;
  const AddedFiles stopAtFirst([&progress](const std::string&) { progress.running = false; });
  ListCollectionTask(inputList, listPath, progress);
  EXPECT_EQ(progress.total, 1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"in/a.bmp@"}));
}

// A list another program changes while it is read is used up to the change, and the run says so.
// The list is longer than one block read, and grows when its first file is taken.
TEST_F(ListCollection, AListChangedWhileItIsReadIsUsedNoFurther) {
  for (const char* file : {"a.bmp", "b.bmp"}) WriteBytes(dir.File(file), {'B', 'M'});
  const std::string list = dir.File("a.bmp") + "\n" + std::string(1 << 20, '\n') + dir.File("b.bmp") + "\n";
  const AddedFiles grow([this](const std::string&) { std::ofstream(dir.File("list.txt"), std::ios::app) << "more\n"; });
  const int skippedBefore = SkippedPaths();
  EXPECT_EQ(Collect(Bytes(list)), 1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"a.bmp@"}));
  EXPECT_EQ(SkippedPaths(), skippedBefore + 1);
}
