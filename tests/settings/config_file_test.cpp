/*
 * Runs the configuration file through save and load in a scratch folder. Settings are written to
 * config.ini and its text is checked byte for byte. The file is then loaded back, and hand-made,
 * damaged, older or missing files are loaded too; each load must leave the global settings in a
 * known state. The fixture fakes a 1920 × 1080 desktop, so the centred window of the window
 * defaults differs from the 100, 100 used when a file exists, and it restores the real provider
 * afterward. Snapshot turns every row of the settings table into text, so that two whole records
 * compare entry by entry.
 */
#include "settings/config_file.h"
#include "platform/local_time.h"
#include "settings/settings.h"
#include "settings/settings_table.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <ctime>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

void WriteText(const std::string& path, const std::string& text) { WriteBytes(path, {text.begin(), text.end()}); }

// Every setting as text, for comparing two whole records.
std::vector<std::string> Snapshot() {
  std::vector<std::string> values;
  // One entry per table row, in table order, so index i in two snapshots names the same setting;
  // each entry joins the int, text and float views of the row.
  for (const SettingRow& row : SettingRows())
    values.push_back(std::string(row.key) + "=" + std::to_string(SettingInt(row)) + "|" + SettingText(row) + "|" +
                     std::to_string(SettingFloat(row)));
  return values;
}

bool IsInputOption(const SettingRow& row) {
  // Rows of the Input group other than Format; these are the options that a save leaves out of the
  // file.
  return std::string(row.section) == "Input" && &row != FindSetting("Input", "Format");
}

class ConfigFile : public ::testing::Test {
protected:
  void SetUp() override {
    // A desktop on which the centred position is not 100, 100, to tell the two defaults apart.
    SetDesktopSizeProvider([] { return DesktopSize{1920, 1080}; });
    // Every test starts from the window defaults, so values set by an earlier test do not leak
    // through the global settings.
    ResetSettings(DefaultSet::Window);
  }
  // Restoring the null provider keeps the fake desktop from reaching other test suites.
  void TearDown() override { SetDesktopSizeProvider(nullptr); }

  // Loads `text` as config.ini.
  void Load(const std::string& text) {
    WriteText(path, text);
    LoadConfiguration(path);
  }

  ScratchFolder folder;
  // Declared after the folder because members are initialised in declaration order, and the path
  // is built from the folder.
  const std::string path = folder.File("config.ini");
};

}  // namespace

TEST_F(ConfigFile, WrittenFormStartsWithMarkAndEmptyLineAndKeepsItsOrder) {
  settings.general.updateDate = 1234;
  settings.window.x = 7;
  settings.window.y = -8;
  settings.general.cfg = 3;  // whatever was loaded, the layout written is the current one
  ASSERT_TRUE(SaveConfiguration(path));
  const std::string text = Text(ReadBytes(path));
  const std::string head =
      "\xEF\xBB\xBF\r\n"
      "[General]\r\nCFG = 17\r\nLanguage = en\r\nUpdate Range = 2\r\nUpdate Date = 1234\r\nSave Window Position = "
      "1\r\n; \r\n"
      "[Window]\r\nIsMaximized = 0\r\nWidth = 510\r\nHeight = 330\r\nX = 7\r\nY = -8\r\n; \r\n"
      "[Interface]\r\nUI Theme = handdrawn\r\nUI Size = 2\r\n; \r\n"
      "[Input]\r\nFormat = bmp\r\n; \r\n"
      "[Output]\r\nFormat = bmp\r\nBMP BPP = 0\r\nBMP Compression = 0\r\nBMP Color Table = 0\r\nDDS BPP = 0\r\n";
  // Only the head is compared exactly; the rest of the file is checked by its shape below.
  EXPECT_EQ(text.substr(0, head.size()), head);

  // Every line ends in CR LF; twelve groups, each closed by its comment line; all keys but the nine
  // input options.
  int groups = 0, comments = 0, keys = 0;
  std::vector<std::string> order;
  // Starting at 3 skips the UTF-8 mark. Each step moves past one CR LF, and a line without a
  // terminator fails at once.
  for (size_t start = 3, end; start < text.size(); start = end + 2) {
    end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    const std::string line = text.substr(start, end - start);
    // A lone CR or LF inside a line would mean mixed line ends.
    ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos);
    if (line.starts_with("[")) ++groups, order.push_back(line);
    else if (line == "; ") ++comments;
    else if (line.find(" = ") != std::string::npos) ++keys;
    else EXPECT_TRUE(line.empty() && start == 3) << line;
  }
  EXPECT_EQ(order,
            (std::vector<std::string>{"[General]", "[Window]", "[Interface]", "[Input]", "[Output]", "[Transform]",
                                      "[Adjustment]", "[Frame]", "[Watermark]", "[Advanced]", "[File]", "[Privacy]"}));
  EXPECT_EQ(comments, groups);
  EXPECT_EQ(keys, 134 - 9);
  // Floats are written with six decimals, and these neighbouring pairs pin the key order inside
  // their groups.
  EXPECT_NE(text.find("\r\nImage Gamma = 1.000000\r\nImage Invert = 0\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nKeep Subfolders = 1\r\nMemory Budget = 0\r\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("[Privacy]\r\nClean Recent Files = 0\r\n; \r\n"));
}

TEST_F(ConfigFile, EverySettingWrittenIsReadBack) {
  // Distinct values in every written field, including texts that need trimming care and UTF-8.
  int n = 0;
  for (const SettingRow& row : SettingRows()) {
    ++n;
    // Each row gets its own number, e.g. 3003 for the third, and its own text ending in an
    // accented letter, so a swapped, lost or trimmed value shows.
    SetSettingInt(row, n * 1000 + 3);
    SetSettingText(row, "v" + std::to_string(n) + " \xC3\xA9");
  }
  // These three are set after the loop. cfg 17 is the layout the header writes, saveWindowPosition
  // 1 makes the Window group be written, and gamma gets a value with a fraction.
  settings.adjustment.gamma = 1.5f;
  settings.general.cfg = 17;
  settings.general.saveWindowPosition = 1;
  const std::vector<std::string> saved = Snapshot();
  ASSERT_TRUE(SaveConfiguration(path));
  EXPECT_NE(Text(ReadBytes(path)).find("\r\nImage Gamma = 1.500000\r\n"), std::string::npos);

  // Resetting to the Console set first means any value that matches after the load came from the
  // file, not from memory.
  ResetSettings(DefaultSet::Console);
  LoadConfiguration(path);
  const std::vector<std::string> loaded = Snapshot();
  size_t i = 0;
  for (const SettingRow& row : SettingRows()) {
    if (IsInputOption(row)) {
      ApplyDefault(row, DefaultSet::Window);  // not written, so back at the default
      // An unwritten option must load as its window default, so it is compared with a snapshot
      // taken after that default is applied.
      EXPECT_EQ(Snapshot()[i], loaded[i]) << row.key;
    } else {
      EXPECT_EQ(loaded[i], saved[i]);
    }
    ++i;
  }
  EXPECT_FLOAT_EQ(settings.adjustment.gamma, 1.5f);
}

TEST_F(ConfigFile, ReadsKeysAndValuesAsWritten) {
  Load(
      "[general]\r\ncfg = 15\r\n"
      "[WATERMARK]\r\nText = \t Caf\xE9 au lait \t\r\nFont Size=12pt\r\nText Padding = big\r\nText Position = 300\r\n"
      "[Adjustment]\r\nImage Gamma = 1.5\r\n"
      "[Window]\r\nWidth = 300\r\nHeight=200\r\n");
  // Group and key names match whatever their case, and blanks around the = are dropped.
  EXPECT_EQ(settings.general.cfg, 15);
  EXPECT_EQ(settings.watermark.text.content, "Caf\xC3\xA9 au lait");  // Latin-1 without a mark, trimmed
  EXPECT_EQ(settings.watermark.text.fontSize, 12);
  // A value without leading digits reads as 0.
  EXPECT_EQ(settings.watermark.text.padding, 0);
  EXPECT_EQ(settings.watermark.text.position, 44);  // an 8-bit field keeps the low byte of 300
  EXPECT_FLOAT_EQ(settings.adjustment.gamma, 1.5f);
  EXPECT_EQ(settings.window.width, 300);  // stored as found: the window enforces its minimum
  EXPECT_EQ(settings.window.height, 200);

  // With the UTF-8 mark the bytes are kept as they are, and bare LF line ends work too.
  Load("\xEF\xBB\xBF[Watermark]\nText=Caf\xC3\xA9\n");
  EXPECT_EQ(settings.watermark.text.content, "Caf\xC3\xA9");
  EXPECT_EQ(settings.watermark.text.fontSize, 14);  // missing: its default
}

TEST_F(ConfigFile, MissingKeysOfAnExistingFileTakeTheirFileDefaults) {
  // A file that exists but lacks a key gives that key's file default. For the window this is 100,
  // 100 rather than centred, and for cfg it is 0.
  Load("[General]\r\nLanguage = de\r\n");
  EXPECT_EQ(settings.general.language, "de");
  EXPECT_EQ(settings.general.cfg, 0);
  EXPECT_EQ(settings.window.x, 100);  // not centred on the 1920 × 1080 desktop
  EXPECT_EQ(settings.window.y, 100);
  EXPECT_EQ(settings.window.width, 510);
  EXPECT_EQ(settings.window.height, 330);
  // Date defaults are the current local time, so they are checked to within five seconds.
  EXPECT_NEAR(settings.general.updateDate, LocalSecondsNow(), 5);
  EXPECT_NEAR(settings.advanced.customTimestamp, LocalSecondsNow(), 5);
  EXPECT_EQ(settings.transform.keepAspectRatio, 1);
  EXPECT_EQ(settings.output.format, "bmp");
  EXPECT_EQ(settings.input.format, "bmp");
}

TEST_F(ConfigFile, NoFileMeansTheWindowDefault) {
  LoadConfiguration(folder.File("missing.ini"));
  EXPECT_EQ(settings.general.cfg, 17);
  // Centred on the fake desktop: (1920 - 510) / 2 = 705 and (1080 - 330) / 2 = 375.
  EXPECT_EQ(settings.window.x, (1920 - 510) / 2);
  EXPECT_EQ(settings.window.y, (1080 - 330) / 2);
}

TEST_F(ConfigFile, OlderLayoutsAreMigratedOnce) {
  const struct {
    const char* file;
    const char* mask;
    int32_t rawLoadAs;
  } cases[] = {
      {"[General]\nCFG=10\n[Advanced]\nFilename Mask=%filename%\n", "%filename%.%ext%", 0},
      {"[General]\nCFG=15\n[Advanced]\nFilename Mask=%filename%\n", "%filename%", 0},
      {"[General]\nCFG=10\n[Advanced]\nFilename Mask=%ext%_%filename%\n", "%ext%_%filename%", 0},
      {"[General]\nCFG=10\n[Advanced]\nFilename Mask=%EXT%\n", "%EXT%.%ext%", 0},
      {"[Advanced]\nFilename Mask=a\n", "a.%ext%", 0},  // no CFG reads as 0
      {"[General]\nCFG=13\n[Input]\nRAW Load As=3\n", "%filename%.%ext%", 5},
      {"[General]\nCFG=13\n[Input]\nRAW Load As=0\n", "%filename%.%ext%", 0},
      {"[General]\nCFG=14\n[Input]\nRAW Load As=3\n", "%filename%.%ext%", 3},
      {"[General]\nCFG=13\n[Input]\nRAW Load As=2147483647\n", "%filename%.%ext%", 2147483647},
  };
  // At CFG 10 or with no CFG, a mask without a lowercase %ext% gets .%ext% appended; %EXT% does
  // not count. At CFG 15 the mask is left as it is. At CFG 13 a RAW Load As of 3 becomes 5, but 0
  // and the largest int32 stay; CFG 14 keeps 3.
  for (const auto& c : cases) {
    Load(c.file);
    EXPECT_EQ(settings.advanced.filenameMask, c.mask) << c.file;
    EXPECT_EQ(settings.input.rawLoadAs, c.rawLoadAs) << c.file;
  }
  // The save records the current layout, so the next load leaves the mask alone.
  Load("[General]\nCFG=10\n[Advanced]\nFilename Mask=x\n");
  // The save writes CFG 17, so the reload keeps x.%ext% instead of appending a second .%ext%.
  ASSERT_TRUE(SaveConfiguration(path));
  LoadConfiguration(path);
  EXPECT_EQ(settings.advanced.filenameMask, "x.%ext%");
}

TEST_F(ConfigFile, WithoutSaveWindowPositionTheWindowGroupIsEmptyAndTheNextStartUsesItsDefaults) {
  settings.general.saveWindowPosition = 0;
  settings.window.x = 12;
  settings.window.width = 900;
  ASSERT_TRUE(SaveConfiguration(path));
  // The Window header is still written, followed directly by its comment line.
  EXPECT_NE(Text(ReadBytes(path)).find("Save Window Position = 0\r\n; \r\n[Window]\r\n; \r\n[Interface]\r\n"),
            std::string::npos);
  LoadConfiguration(path);
  // With the group empty, every window key falls back to its file default of 100, 100 and 510 ×
  // 330.
  EXPECT_EQ(settings.window.x, 100);
  EXPECT_EQ(settings.window.y, 100);
  EXPECT_EQ(settings.window.width, 510);
  EXPECT_EQ(settings.window.height, 330);
}

// Whatever lies in config.ini, the load ends with every setting set and no crash.
TEST_F(ConfigFile, DamagedFilesGiveDefaults) {
  // A fixed seed gives the binary case the same bytes on every run.
  std::mt19937 random(7);
  std::string binary(1 << 16, '\0');
  for (char& c : binary) c = static_cast<char>(random());
  std::string utf16 = "\xFF\xFE";
  // UTF-16 little-endian with its mark: every ASCII byte is followed by a zero byte. The Font Size
  // line is not taken, so 14 remains.
  for (const char c : std::string("[Watermark]\r\nFont Size = 20\r\n")) utf16 += std::string{c, '\0'};
  std::string enormous;
  while (enormous.size() < 20u << 20) enormous += "[Watermark]\nText = " + std::string(1000, 'x') + "\n";
  enormous += "[Frame]\nSolid Left = 20\n";
  // An 8 MiB value follows the Font Size line, and the 20 before it must still be read.
  const std::string longLine = "[Watermark]\nFont Size = 20\nText = " + std::string(8 << 20, 'y') + "\n";
  // Digits beyond the int32 range clamp to its limits, 2147483647 and -2147483648.
  const std::string overflow = "[Watermark]\nFont Size = 99999999999999999999\nFont Leading = -99999999999999999999\n";
  // The second Font Size in the first group is ignored, and so is the whole later group of the
  // same name, leaving 20.
  const std::string duplicates = "[Watermark]\nFont Size = 20\nFont Size = 30\n[Watermark]\nFont Size = 40\n";

  const struct {
    const char* name;
    std::string file;
    int32_t fontSize;
  } cases[] = {
      {"empty", "", 14},
      {"binary", binary, 14},
      {"UTF-16", utf16, 14},
      {"20 MB", enormous, 14},
      {"long line", longLine, 20},
      {"overflow", overflow, 2147483647},
      {"duplicates", duplicates, 20},
  };
  for (const auto& c : cases) {
    // Resetting before each case stops a value left by the previous case from passing as one read
    // from this file.
    ResetSettings(DefaultSet::Console);
    Load(c.file);
    EXPECT_EQ(settings.watermark.text.fontSize, c.fontSize) << c.name;
    // Each case also checks settings the file never sets, which must end on their file defaults.
    EXPECT_EQ(settings.advanced.filenameMask, "%filename%.%ext%") << c.name;
    EXPECT_EQ(settings.window.x, 100) << c.name;
    EXPECT_EQ(settings.transform.keepAspectRatio, 1) << c.name;
  }
  Load(overflow);
  EXPECT_EQ(settings.watermark.text.leading, -2147483647 - 1);
  Load(enormous);
  EXPECT_EQ(settings.frame.left, 20);  // read to its very end
  EXPECT_EQ(settings.watermark.text.content.size(), 1000u);
}

TEST_F(ConfigFile, AFileThatCannotBeReadGivesTheWindowDefaultAndCannotBeReplaced) {
  // A folder at the path: loading acts as for a missing file, and saving must fail.
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0);  // config.ini is a folder
  settings.watermark.text.fontSize = 99;
  LoadConfiguration(path);
  EXPECT_EQ(settings.watermark.text.fontSize, 14);
  EXPECT_EQ(settings.window.x, (1920 - 510) / 2);
  EXPECT_FALSE(SaveConfiguration(path));
  // A failed save must not leave a temporary file behind.
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"config.ini"});  // no temporary left
  EXPECT_FALSE(SaveConfiguration(folder.File("no such folder/config.ini")));
}

TEST_F(ConfigFile, ASaveReplacesTheWholeFileAndFollowsALink) {
  WriteText(path, std::string(100000, '#'));
  // The save must replace all 100000 old bytes rather than write over only their start.
  ASSERT_TRUE(SaveConfiguration(path));
  EXPECT_TRUE(Text(ReadBytes(path)).starts_with("\xEF\xBB\xBF\r\n[General]\r\n"));
  EXPECT_EQ(Text(ReadBytes(path)).find('#'), std::string::npos);
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"config.ini"});

  // A config.ini kept elsewhere and linked in stays linked.
  const std::string kept = folder.File("kept.ini");
  ASSERT_EQ(rename(path.c_str(), kept.c_str()), 0);
  ASSERT_EQ(symlink(kept.c_str(), path.c_str()), 0);
  settings.watermark.text.fontSize = 33;
  // Saving through a symbolic link writes the link's target and keeps the link itself in place.
  ASSERT_TRUE(SaveConfiguration(path));
  char target[4096] = {};
  // readlink does not add a terminator, hence the zeroed buffer and the byte held back.
  ASSERT_GT(readlink(path.c_str(), target, sizeof target - 1), 0);
  EXPECT_EQ(std::string(target), kept);
  EXPECT_NE(Text(ReadBytes(kept)).find("\r\nFont Size = 33\r\n"), std::string::npos);
}
