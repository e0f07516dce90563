/*
 * Checks that a profile file, read by ReadProfile or named by --profile on a command line, sets
 * the same settings as the options its lines spell. Only lines under a [CLI] group count, and the
 * group name and keys match in any case. The file can be UTF-8 (with or without its mark), UTF-16
 * or UTF-32 in either byte order, or Latin-1 bytes. A profile that cannot be read is refused. On
 * the command line, a profile is applied at the point where it stands among the other options.
 */
#include "cli/profile.h"
#include "cli/command_line.h"
#include "cli/option_cases.h"
#include "settings/config_numbers.h"
#include "settings/ini_reader.h"
#include "settings/settings.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ProfileTest : public ::testing::Test {
protected:
  // Settings and job are shared by every test, so each test starts from the console defaults and
  // an empty job.
  void SetUp() override {
    ResetSettings(DefaultSet::Console);
    ResetJob();
  }
  // Writes the text byte for byte into the scratch folder and returns its path; writing the same
  // name again replaces the file.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir.File(name);
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
    return path;
  }
  ScratchFolder dir;
};

// Something other than the expected value, so that a key that reaches no setting shows.
void StoreOtherThan(const SettingRow& row, const std::string& expected) {
  switch (row.kind) {
    case SettingKind::Byte:
    // Stores the expected number plus one, so an expected "60" leaves 61 until the profile line
    // sets it.
    case SettingKind::Int: SetSettingInt(row, ReadConfigInteger(expected) + 1); break;
    case SettingKind::Float: SetSettingFloat(row, 7.5f); break;
    case SettingKind::Text:
    // Appending "?" gives a text that can never equal the expected one.
    case SettingKind::Colour: SetSettingText(row, expected + "?"); break;
  }
}

TEST_F(ProfileTest, EachKeyActsAsItsOption) {
  for (const OptionCase& c : OptionCases()) {
    std::string line = c.parameter;
    // The profile gets the --WM- spelling of this key in place of --FR-.
    if (line.starts_with("--FR-SOLID-OPACITY")) line.replace(2, 2, "WM");
    SCOPED_TRACE(line);
    const SettingRow& target = Row(c.section, c.key);
    StoreOtherThan(target, c.expected);
    // Clearing the switch first shows that the profile line itself turns it on to switchValue.
    if (c.switchKey) SetSettingInt(Row(c.section, c.switchKey), 0);
    // Each line goes under a [CLI] header with CRLF line ends, the same case file being rewritten
    // for each option.
    ASSERT_TRUE(ReadProfile(Write("case.ini", "[CLI]\r\n" + line + "\r\n")));
    EXPECT_EQ(Shown(target), c.expected);
    if (c.switchKey) {
      EXPECT_EQ(SettingInt(Row(c.section, c.switchKey)), c.switchValue);
    }
  }
}

// Lines under [Other], unknown keys, --input and --profile change nothing, and spaces around keys
// and values are trimmed. Quotes keep the leading space of the mask, and a later --jpg-quality=70
// replaces 60. An empty --width still turns resizing on, with width 0.
TEST_F(ProfileTest, GroupAndKeysInAnyCaseOtherGroupsIgnored) {
  const std::string path = Write("p.ini",
                                 "; settings for the web\n[Other]\n--jpg-quality=10\n"
                                 "[cli]\n  --Jpg-Quality = 60 \n--wm-text =  Hello world \t\n"
                                 "--filename-mask = \" %filename% copy.%ext%\" \n--unknown=1\n"
                                 "--input=elsewhere.bmp\n--profile=other.ini\n--fr-solid-opacity=3\n"
                                 "--wm-solid-opacity=4\n--invert=0\n--width=\n--jpg-quality=70\n");
  ASSERT_TRUE(ReadProfile(path));
  EXPECT_EQ(settings.output.jpgQuality, 70);
  EXPECT_EQ(settings.watermark.text.content, "Hello world");
  EXPECT_EQ(settings.watermark.kind, 1);
  EXPECT_EQ(settings.advanced.filenameMask, " %filename% copy.%ext%");
  EXPECT_EQ(settings.frame.opacity, 4);
  EXPECT_EQ(settings.adjustment.invert, 1);
  EXPECT_EQ(settings.adjustment.colorCorrection, 1);
  EXPECT_EQ(settings.transform.resize, 1);
  EXPECT_EQ(settings.transform.width, 0);
  EXPECT_EQ(job.inputRoot, "");
}

// An empty file, a lone UTF-8 mark, a file with only another group, a bare [CLI] header and a key
// before any header all read as profiles that leave the quality as it was.
TEST_F(ProfileTest, FilesThatChangeNothingAreStillProfiles) {
  const Settings before = settings;
  for (const char* text : {"", "\xEF\xBB\xBF", "[General]\n--jpg-quality=5\n", "[CLI]\n", "--jpg-quality=5\n"}) {
    EXPECT_TRUE(ReadProfile(Write("empty.ini", text))) << text;
    EXPECT_EQ(settings.output.jpgQuality, before.output.jpgQuality) << text;
  }
}

// The units of `text` in UTF-16 (size 2) or UTF-32 (size 4), in either byte order.
std::string WideUnits(const std::u32string& text, int size, bool little) {
  std::string bytes;
  auto put = [&](uint32_t unit) {
    // Little-endian puts the lowest byte first: with size 2, unit 0x0041 gives 41 00, and
    // big-endian gives 00 41.
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(unit >> (8 * (little ? i : size - 1 - i)));
  };
  for (const char32_t c : text) {
    // Code points above 0xFFFF need a surrogate pair in UTF-16: 0x10437 gives 0xD801, then 0xDC37.
    if (size == 2 && c > 0xFFFF) {
      put(0xD800 + ((c - 0x10000) >> 10));
      put(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      put(c);
    }
  }
  return bytes;
}

// One profile as an editor may save it; every mark gives the same settings. Without a mark the
// bytes are Latin-1, as in the configuration file, so only the watermark text reads otherwise.
TEST_F(ProfileTest, EveryByteOrderMarkGivesTheSameSettings) {
  const std::string utf8 =
      "; saved\r\n[CLI]\r\n--jpg-quality=42\r\n--wm-text=\xC3\x89t\xC3\xA9 \xE2\x98\x83 \xF0\x9D\x84\x9E\r\n"
      "--filename-mask=\"%filename% copy.%ext%\"\r\n--width=640\n";
  // The leading U+FEFF makes every wide encoding carry its own byte order mark.
  const std::u32string wide =
      U"\uFEFF; saved\r\n[CLI]\r\n--jpg-quality=42\r\n--wm-text=\u00C9t\u00E9 \u2603 \U0001D11E\r\n"
      U"--filename-mask=\"%filename% copy.%ext%\"\r\n--width=640\n";
  const std::string text = "\xC3\x89t\xC3\xA9 \xE2\x98\x83 \xF0\x9D\x84\x9E";
  // Without a mark, each byte of the UTF-8 watermark is read as one Latin-1 character, so that
  // case expects the text converted by Latin1ToUtf8. Every marked case expects the text unchanged.
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"UTF-8", utf8, Latin1ToUtf8(text)},           {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, text},
      {"UTF-16 LE", WideUnits(wide, 2, true), text}, {"UTF-16 BE", WideUnits(wide, 2, false), text},
      {"UTF-32 LE", WideUnits(wide, 4, true), text}, {"UTF-32 BE", WideUnits(wide, 4, false), text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting before each case keeps values from an earlier case from passing for this one.
    ResetSettings(DefaultSet::Console);
    ASSERT_TRUE(ReadProfile(Write("p.ini", c.bytes)));
    EXPECT_EQ(settings.output.jpgQuality, 42);
    EXPECT_EQ(settings.watermark.text.content, c.text);
    EXPECT_EQ(settings.watermark.kind, 1);
    EXPECT_EQ(settings.advanced.filenameMask, "%filename% copy.%ext%");
    EXPECT_EQ(settings.transform.resize, 1);
    EXPECT_EQ(settings.transform.width, 640);
  }
}

TEST_F(ProfileTest, UnreadableProfilesAreRefused) {
  // An empty path, a missing file and a folder are all refused.
  EXPECT_FALSE(ReadProfile(""));
  EXPECT_FALSE(ReadProfile(dir.File("missing.ini")));
  EXPECT_FALSE(ReadProfile(dir.Path()));
  const CommandLineOutcome outcome =
      CommandLine({"--width=5", "--profile=" + dir.File("missing.ini"), "-i", "a.bmp"}).Apply();
  EXPECT_EQ(outcome.action, CommandLineAction::ReportError);
  EXPECT_EQ(outcome.errorLine, "Error: Invalid profile file");
  EXPECT_EQ(settings.transform.width, 5);
  EXPECT_EQ(job.consoleMode, 0);
}

TEST_F(ProfileTest, AppliedWhereItStandsOnTheCommandLine) {
  const std::string profile = "--profile=" + Write("q.ini", "[CLI]\n--jpg-quality=50\n--jpg-chroma=high\n");
  const std::string later = "--profile=" + Write("r.ini", "[CLI]\n--jpg-quality=30\n");

  // The profile comes last, so its quality 50 replaces 80, and its chroma "high" is stored as 3.
  CommandLine({"-i", "a.bmp", "--jpg-quality=80", profile}).Apply();
  EXPECT_EQ(settings.output.jpgQuality, 50);
  EXPECT_EQ(settings.output.jpgChroma, 3);

  // Options after the profile override it, and "low" is stored as 1.
  CommandLine({"-i", "a.bmp", profile, "--jpg-quality=80", "--jpg-chroma=low"}).Apply();
  EXPECT_EQ(settings.output.jpgQuality, 80);
  EXPECT_EQ(settings.output.jpgChroma, 1);

  // The later profile replaces only the quality; the chroma from the first one stays.
  CommandLine({"-i", "a.bmp", profile, later}).Apply();
  EXPECT_EQ(settings.output.jpgQuality, 30);
  EXPECT_EQ(settings.output.jpgChroma, 3);
}

}  // namespace
