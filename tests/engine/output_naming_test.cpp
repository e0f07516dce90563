/*
 * Tests how output file names and paths are built from the settings and one file's state. Each
 * test writes the filename mask, source path, extension and sequence or random number it needs,
 * then checks what OutputFileName, TargetPath or TemporaryName returns. SetUp restores the default
 * console settings and a fresh job first, so a test starts from defaults whatever an earlier test
 * changed. The output folder and subfolder set there are what TargetPath joins.
 */
#include "engine/output_naming.h"
#include "settings/settings.h"
#include "support/described_run.h"

#include <gtest/gtest.h>

#include <regex>

class OutputNaming : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettings(DefaultSet::Console);
    ResetJob();
    job.outputFolder = "/out/";
    // The expected "/out/a/b/x.png" is the output folder, this subfolder and the name joined as
    // they stand, so both need their trailing slash.
    file.relativeSubfolder = "a/b/";
  }
  FileState file;
};

TEST_F(OutputNaming, MaskCases) {
  struct Case {
    const char* mask;
    const char* source;
    const char* extension;
    int sequence;
    const char* name;
  } cases[] = {
      {"%FileName%_%EXT[U]%", "/in/Holiday.bmp", "jpg", 1, "Holiday_JPG"},
      {"Copy of %filename%.%ext%", "/in/Holiday.bmp", "png", 1, "copy of Holiday.png"},
      {"%filename[t]%.%ext[t]%", "/in/hOLIDAY.bmp", "tiff", 1, "Holiday.Tiff"},
      {"", "/in/Holiday.bmp", "png", 1, "Holiday.png"},
      {"IMG_%n%.%ext%", "/in/x.bmp", "png", 1, "img_00001.png"},
      {"%n%", "/in/x.bmp", "png", 1234567, "1234567"},  // every digit: a number past 99999 never repeats one
      // A source named like a later token is expanded again.
      {"", "/in/%n%.bmp", "gif", 7, "00007.gif"},
      {"%filename%", "/in/a.b.bmp", "png", 1, "a.b"},
      // The mask's own text is lowered letter by letter, accents too.
      {"ÉTÉ_%filename[u]%_%filename[t]%_%filename[l]%.%ext%", "/in/été.bmp", "png", 1, "été_ÉTÉ_Été_été.png"},
      {"ÄRGER %FILENAME%", "/in/ÄRGER.bmp", "png", 1, "ärger ÄRGER"},
      // A backslash belongs to the name, so two such sources keep two names.
      {"", "/in/x\\y.bmp", "png", 1, "x\\y.png"},
      {"%filename[u]%", "/in/r\\y.bmp", "png", 1, "R\\Y"},
  };
  // Every field a case depends on is set on each pass, so nothing from the previous case carries
  // over; an empty mask gives the source's stem with the new extension.
  for (const Case& c : cases) {
    settings.advanced.filenameMask = c.mask;
    file.sourcePath = c.source;
    job.outputExtension = c.extension;
    file.sequenceNumber = c.sequence;
    EXPECT_EQ(OutputFileName(file, DescribedRun().output), c.name) << c.mask;
  }
}

TEST_F(OutputNaming, RandomNumberAlwaysHasFiveDigits) {
  settings.advanced.filenameMask = "%rnd%";
  // 1 must come back padded as "00001", and 99999 is the largest number that fits five digits.
  for (int number : {1, 42, 99999}) {
    file.randomNumber = number;
    const std::string name = OutputFileName(file, DescribedRun().output);
    EXPECT_TRUE(std::regex_match(name, std::regex("[0-9]{5}"))) << name;
    EXPECT_EQ(std::stoi(name), number);
  }
}

TEST_F(OutputNaming, TargetKeepsTheSubfolderOnlyWhenAsked) {
  file.sourcePath = "/in/a/b/x.bmp";
  job.outputExtension = "png";
  settings.advanced.keepSubfolders = 0;
  EXPECT_EQ(TargetPath(file, DescribedRun().output), "/out/x.png");
  settings.advanced.keepSubfolders = 1;
  EXPECT_EQ(TargetPath(file, DescribedRun().output), "/out/a/b/x.png");
  // With keepSubfolders on, an empty subfolder gives the same path as with it off.
  file.relativeSubfolder.clear();
  EXPECT_EQ(TargetPath(file, DescribedRun().output), "/out/x.png");
}

TEST_F(OutputNaming, TemporaryNameSpellsTheSecondsInLetters) {
  const std::string name = TemporaryName(1530000000, "dds");
  // The fixed letters come from the given seconds; eleven random lowercase letters follow, so two
  // calls in the same second differ.
  EXPECT_TRUE(std::regex_match(name, std::regex("\\.vantorel-bfdaaaaaaa[a-z]{11}\\.dds"))) << name;
  EXPECT_NE(TemporaryName(1530000000, "dds"), TemporaryName(1530000000, "dds"));  // the letters are drawn
}
