/*
 * Exercises the global settings record through its table of rows. Each row names a distinct
 * section/key pair, ResetSettings fills the record with the window or console defaults, and rows
 * read and write their fields through SettingInt, SettingText, SettingFloat and their setters.
 * Every test works on the shared globals `settings` and `job`, so tests that check defaults call
 * ResetSettings first. Job reset and hex colour parsing are checked here too.
 */
#include "settings/settings.h"
#include "platform/local_time.h"
#include "settings/colour.h"
#include "settings/setting_values.h"
#include "settings/settings_table.h"
#include "support/time_zone.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <string>

TEST(Settings, TableNamesEverySettingOnceWithItsDefault) {
  std::set<std::pair<std::string, std::string>> keys;
  for (const SettingRow& row : SettingRows())
    EXPECT_TRUE(keys.insert({row.section, row.key}).second) << row.section << "/" << row.key;
  // A duplicate pair fails the insert above and also leaves this count short of the expected
  // number of rows.
  EXPECT_EQ(keys.size(), 134u);

  ResetSettings(DefaultSet::Window);
  EXPECT_EQ(settings.general.cfg, 17);
  EXPECT_EQ(settings.general.language, "en");
  EXPECT_EQ(settings.output.format, "bmp");
  EXPECT_EQ(settings.input.format, "bmp");
  EXPECT_EQ(settings.output.jpgQuality, 95);
  EXPECT_EQ(settings.advanced.memoryBudget, 0);
  EXPECT_EQ(settings.transform.resizeAlgorithm, 3);
  EXPECT_FLOAT_EQ(settings.adjustment.gamma, 1.0f);
  EXPECT_EQ(settings.watermark.text.fontColors, "000000,FFFFFF,FF0000,FF8000,FFFF00,008000,00FFFF,0000FF,8000FF");
  EXPECT_EQ(settings.watermark.text.backColors, settings.watermark.text.fontColors);
  EXPECT_EQ(settings.watermark.text.backOpacity, 1);
  EXPECT_EQ(settings.watermark.text.position, 8);
  EXPECT_EQ(settings.advanced.filenameMask, "%filename%.%ext%");
  EXPECT_EQ(settings.advanced.outFoldersNumber, 5);
  EXPECT_EQ(settings.window.width, 510);
  EXPECT_EQ(settings.window.height, 330);
  // Date defaults take the current local time, so they are compared within five seconds rather
  // than exactly.
  EXPECT_NEAR(settings.general.updateDate, LocalSecondsNow(), 5);
  EXPECT_NEAR(settings.advanced.customTimestamp, LocalSecondsNow(), 5);
}

TEST(Settings, DatesDefaultToNowOnTheLocalClock) {
  const TimeZone zone("XYZ+5");  // five hours west of UTC
  for (const DefaultSet set : {DefaultSet::Window, DefaultSet::Console}) {
    ResetSettings(set);
    // With the zone five hours west of UTC, local seconds run 5 * 3600 = 18000 behind std::time,
    // in both default sets.
    EXPECT_NEAR(settings.general.updateDate, std::time(nullptr) - 5 * 3600, 5);
    EXPECT_NEAR(settings.advanced.customTimestamp, std::time(nullptr) - 5 * 3600, 5);
  }
}

// The console keeps no aspect and replaces existing outputs; the window keeps the aspect and asks.
TEST(Settings, ConsoleDefaultDiffersOnlyInAspectAndExistingFiles) {
  ResetSettings(DefaultSet::Window);
  const Settings window = settings;
  ResetSettings(DefaultSet::Console);
  EXPECT_EQ(window.transform.keepAspectRatio, 1);
  EXPECT_EQ(settings.transform.keepAspectRatio, 0);
  EXPECT_EQ(window.advanced.existingFiles, static_cast<int8_t>(ExistingFiles::Ask));
  EXPECT_EQ(settings.advanced.existingFiles, static_cast<int8_t>(ExistingFiles::Replace));
  // Every row with one shared default must read the same in both sets; rows marked WindowOnly or
  // filled from Now may differ and are skipped.
  for (const SettingRow& row : SettingRows()) {
    if (row.rule == DefaultRule::WindowOnly || row.rule == DefaultRule::Now) continue;
    // The accessors read only the global record, so the window copy is swapped in to read it, and
    // the console record is put back before comparing.
    Settings console = settings;
    settings = window;
    const int32_t n = SettingInt(row);
    const std::string t = SettingText(row);
    const float f = SettingFloat(row);
    settings = console;
    EXPECT_EQ(SettingInt(row), n) << row.key;
    EXPECT_EQ(SettingText(row), t) << row.key;
    EXPECT_EQ(SettingFloat(row), f) << row.key;
  }
}

TEST(Settings, WindowPositionDefaultsCentreOnTheDesktop) {
  SetDesktopSizeProvider([] { return DesktopSize{1920, 1080}; });
  ResetSettings(DefaultSet::Window);
  // Centring a 510x330 window on 1920x1080 gives (1920 - 510) / 2 = 705 and (1080 - 330) / 2 =
  // 375.
  EXPECT_EQ(settings.window.x, (1920 - 510) / 2);
  EXPECT_EQ(settings.window.y, (1080 - 330) / 2);
  SetDesktopSizeProvider([] { return DesktopSize{500, 330}; });
  ResetSettings(DefaultSet::Window);
  // On a 500x330 desktop centring would give (500 - 510) / 2 = -5 and 0, and both coordinates come
  // out as 100 instead.
  EXPECT_EQ(settings.window.x, 100);
  EXPECT_EQ(settings.window.y, 100);
  // Clears the fake desktop so that later tests do not see it.
  SetDesktopSizeProvider(nullptr);
}

TEST(Settings, RowsReachTheirFieldsAndKeepTheLowByteOfSmallFields) {
  ResetSettings(DefaultSet::Window);
  // Lookup ignores the case of section and key, and the same key under two sections reaches two
  // different fields.
  const SettingRow* transform = FindSetting("transform", "IMAGE ROTATION");
  const SettingRow* watermark = FindSetting("Watermark", "Image Rotation");
  ASSERT_TRUE(transform && watermark);
  SetSettingInt(*transform, 90);
  SetSettingInt(*watermark, 45);
  EXPECT_EQ(settings.transform.rotationAngle, 90);
  EXPECT_EQ(settings.watermark.image.rotation, 45);

  SetSettingInt(*FindSetting("Watermark", "Text Position"), 300);  // 300 = 0x12C
  // The field keeps only the low byte, 0x2C = 44.
  EXPECT_EQ(settings.watermark.text.position, 44);
  SetSettingInt(*FindSetting("Advanced", "Out Folders Number"), 200);
  // 200 = 0xC8 stored in a signed byte reads back as 200 - 256 = -56.
  EXPECT_EQ(settings.advanced.outFoldersNumber, -56);

  SetSettingText(*FindSetting("Output", "Format"), "png");
  EXPECT_EQ(settings.output.format, "png");
  // The input format has the same key under another section and must stay untouched.
  EXPECT_EQ(settings.input.format, "bmp");
  EXPECT_EQ(FindSetting("Output", "No Such Key"), nullptr);
}

TEST(Settings, ResetJobStartsAFreshRun) {
  job.lastListFile = "/somewhere/list.txt";
  job.sequenceNumber = 7;
  job.outputExtension = "png";
  job.consoleMode = 1;
  // ResetJob clears the list file and extension, restarts the sequence at 1, turns console mode
  // off and draws a random number in 1..99999.
  ResetJob();
  EXPECT_EQ(job.lastListFile, "");
  EXPECT_EQ(job.sequenceNumber, 1);
  EXPECT_EQ(job.outputExtension, "");
  EXPECT_EQ(job.consoleMode, 0);
  EXPECT_GE(job.randomNumber, 1);
  EXPECT_LE(job.randomNumber, 99999);
}

TEST(HexToColour, ReadsSixDigitsInEitherCaseAndOtherwiseBlack) {
  struct Case {
    const char* text;
    Colour colour;
  } cases[] = {
      {"FF8000", {255, 128, 0}}, {"ff8000", {255, 128, 0}}, {"0000fF", {0, 0, 255}}, {"FF800", {0, 0, 0}},
      {"FF80000", {0, 0, 0}},    {"", {0, 0, 0}},           {"1G2HZZ", {1, 2, 0}},  // each pair gives the value of its
                                                                                    // leading digits
  };
  // Any length other than six gives black, as the five- and seven-digit cases show.
  for (const Case& c : cases) EXPECT_EQ(HexToColour(c.text), c.colour) << c.text;
  // PackColour puts alpha in the top byte and the channels below it in reverse order, so red 0x11
  // lands in the lowest byte: 0x80332211.
  EXPECT_EQ(PackColour({0x11, 0x22, 0x33}, 0x80), 0x80332211u);
}
