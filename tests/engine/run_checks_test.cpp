/*
 * Runs each run check on its own against settings and a job copied from the console defaults, with
 * only the output folder and format set so that every check passes. Each case then changes one
 * thing and states whether that check refuses it and with what subject. A scratch folder supplies
 * a two-byte file, an empty file and a path that is never created. The font check loads the
 * watermark font, which stays loaded until a WatermarkFontRelease in the same scope ends. The last
 * test runs checks through FirstRefusal in a given order and expects the earliest refusal.
 */
#include "engine/run_checks.h"

#include "drawing/watermark_font.h"
#include "engine/drawing_module.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The console's defaults with an output folder and format that pass, as each case starts.
struct CheckedRecords {
  // A copy of the global settings taken after the reset, so a case's changes reach neither the
  // globals nor the next case.
  Settings settings;
  JobState job;
};

// Both resets come before the copy, so each case starts from defaults and not from what an earlier
// case or test left. The output folder is the scratch folder with a trailing slash, which exists.
CheckedRecords Passing(const ScratchFolder& folder) {
  ResetSettings(DefaultSet::Console);
  ResetJob();
  CheckedRecords records{settings, job};
  records.job.outputFolder = folder.Path() + "/";
  records.job.outputExtension = "png";
  return records;
}

}  // namespace

TEST(RunChecks, EachCheckRefusesWhatItNamesAndPassesTheRest) {
  ScratchFolder folder;
  // The cases show a two-byte file passes both the input-file and picture checks while the empty
  // one is refused.
  WriteBytes(folder.File("a.bmp"), {'B', 'M'});
  WriteBytes(folder.File("empty.png"), {});
  // Never created: used as a missing input file and, with a slash, as a missing input or output
  // folder.
  const std::string missing = folder.File("gone");
  using Setup = std::function<void(Settings&, JobState&)>;
  struct Case {
    const char* name;
    RunProblem check;
    Setup setUp;
    // An empty string is still a refusal, one whose subject is empty, as for a cleared output
    // folder.
    std::optional<std::string> refusal;  // the subject of the refusal; nothing when the check passes
    std::string inputPath = {};
    // One file by default, so NoInputFiles passes unless a case gives 0.
    size_t inputFiles = 1;
    ResizeSwitch resizeSwitch = ResizeSwitch::AnyButZero;
  };
  const Setup none = [](Settings&, JobState&) {};
  // Cases sit on both sides of each limit: "../in" is refused but "in/.." is not, an empty input
  // file counts as missing, "PNG" in capitals is an unknown format, and a depth for an unknown
  // format passes, leaving that to UnknownFormat.
  const std::vector<Case> cases = {
      {"list with a file", RunProblem::NoInputFiles, none, std::nullopt},
      {"empty list", RunProblem::NoInputFiles, none, "", "", 0},
      {"input file", RunProblem::InputFileMissing, none, std::nullopt, folder.File("a.bmp")},
      {"missing input file", RunProblem::InputFileMissing, none, "", missing},
      {"empty input file", RunProblem::InputFileMissing, none, "", folder.File("empty.png")},
      {"input folder above", RunProblem::InputFolderAbove, none, "", "../in"},
      {"input folder below", RunProblem::InputFolderAbove, none, std::nullopt, "in/.."},
      {"input folder", RunProblem::InputFolderMissing, none, std::nullopt, folder.Path() + "/"},
      {"missing input folder", RunProblem::InputFolderMissing, none, "", missing + "/"},
      {"file as input folder", RunProblem::InputFolderMissing, none, "", folder.File("a.bmp")},
      {"output folder named", RunProblem::NoOutputFolder, none, std::nullopt},
      {"output folder unnamed", RunProblem::NoOutputFolder, [](Settings&, JobState& j) { j.outputFolder.clear(); }, ""},
      {"output folder above", RunProblem::OutputFolderAbove, [](Settings&, JobState& j) { j.outputFolder = "../out"; },
       ""},
      {"output folder", RunProblem::OutputFolderMissing, none, std::nullopt},
      {"missing output folder", RunProblem::OutputFolderMissing,
       [&](Settings&, JobState& j) { j.outputFolder = missing + "/"; }, missing + "/"},
      {"known format", RunProblem::UnknownFormat, none, std::nullopt},
      {"format in capitals", RunProblem::UnknownFormat, [](Settings&, JobState& j) { j.outputExtension = "PNG"; }, ""},
      {"automatic depth", RunProblem::DepthNotOffered, [](Settings& s, JobState&) { s.output.pngBpp = 0; },
       std::nullopt},
      {"offered depth", RunProblem::DepthNotOffered, [](Settings& s, JobState&) { s.output.pngBpp = 24; },
       std::nullopt},
      {"depth not offered", RunProblem::DepthNotOffered, [](Settings& s, JobState&) { s.output.pngBpp = 16; },
       "png-bpp"},
      {"depth of an unknown format", RunProblem::DepthNotOffered,
       [](Settings&, JobState& j) { j.outputExtension = "xyz"; }, std::nullopt},
      {"option in range", RunProblem::OptionOutOfRange,
       [](Settings& s, JobState& j) {
         j.outputExtension = "jpg";
         s.output.jpgQuality = 75;
       },
       std::nullopt},
      {"option out of range", RunProblem::OptionOutOfRange,
       [](Settings& s, JobState& j) {
         j.outputExtension = "jpg";
         s.output.jpgQuality = 0;
       },
       "jpg-quality"},
      {"width without resizing", RunProblem::ZeroWidth,
       [](Settings& s, JobState&) {
         s.transform.resize = 0;
         s.transform.width = 0;
       },
       std::nullopt},
      {"zero width", RunProblem::ZeroWidth,
       [](Settings& s, JobState&) {
         s.transform.resize = 1;
         s.transform.width = 0;
       },
       ""},
      {"zero width, resizing set to 2", RunProblem::ZeroWidth,
       [](Settings& s, JobState&) {
         // Resizing set to 2 with width 0 is refused under the default switch, yet the next case
         // passes it with ResizeSwitch::One, while resizing 1 is refused under either.
         s.transform.resize = 2;
         s.transform.width = 0;
       },
       ""},
      {"zero width, resizing set to 2, window", RunProblem::ZeroWidth,
       [](Settings& s, JobState&) {
         s.transform.resize = 2;
         s.transform.width = 0;
       },
       std::nullopt, "", 1, ResizeSwitch::One},
      {"zero width, window", RunProblem::ZeroWidth,
       [](Settings& s, JobState&) {
         s.transform.resize = 1;
         s.transform.width = 0;
       },
       "", "", 1, ResizeSwitch::One},
      {"width", RunProblem::ZeroWidth,
       [](Settings& s, JobState&) {
         s.transform.resize = 1;
         s.transform.width = 1;
       },
       std::nullopt},
      {"zero height", RunProblem::ZeroHeight,
       [](Settings& s, JobState&) {
         s.transform.resize = 1;
         s.transform.height = 0;
       },
       ""},
      {"brightness at its end", RunProblem::BrightnessOutOfRange,
       [](Settings& s, JobState&) {
         // -100 is the end of the range and passes; 101 is refused, but only while colour
         // correction is on.
         s.adjustment.colorCorrection = 1;
         s.adjustment.brightness = -100;
       },
       std::nullopt},
      {"brightness beyond", RunProblem::BrightnessOutOfRange,
       [](Settings& s, JobState&) {
         s.adjustment.colorCorrection = 1;
         s.adjustment.brightness = 101;
       },
       ""},
      {"brightness beyond, not correcting", RunProblem::BrightnessOutOfRange,
       [](Settings& s, JobState&) {
         s.adjustment.colorCorrection = 0;
         s.adjustment.brightness = 101;
       },
       std::nullopt},
      {"contrast beyond", RunProblem::ContrastOutOfRange,
       [](Settings& s, JobState&) {
         s.adjustment.colorCorrection = 1;
         s.adjustment.contrast = -101;
       },
       ""},
      {"gamma at its end", RunProblem::GammaOutOfRange,
       [](Settings& s, JobState&) {
         s.adjustment.colorCorrection = 1;
         // 9.99 passes and 0 is refused.
         s.adjustment.gamma = 9.99f;
       },
       std::nullopt},
      {"gamma beyond", RunProblem::GammaOutOfRange,
       [](Settings& s, JobState&) {
         s.adjustment.colorCorrection = 1;
         s.adjustment.gamma = 0.0f;
       },
       ""},
      {"font", RunProblem::FontNotLoaded, [](Settings& s, JobState&) { s.watermark.kind = 1; }, std::nullopt},
      {"unknown font", RunProblem::FontNotLoaded,
       [](Settings& s, JobState&) {
         // Only a text watermark (kind 1) makes an unknown font a refusal, with the font's name as
         // subject; kind 2 ignores it.
         s.watermark.kind = 1;
         s.watermark.text.font = "No Such Face";
       },
       "No Such Face"},
      {"unknown font, picture watermark", RunProblem::FontNotLoaded,
       [](Settings& s, JobState&) {
         s.watermark.kind = 2;
         s.watermark.text.font = "No Such Face";
       },
       std::nullopt},
      {"no picture", RunProblem::NoWatermarkImage,
       [](Settings& s, JobState&) {
         // A cleared picture path is refused only for a picture watermark; a text watermark
         // passes.
         s.watermark.kind = 2;
         s.watermark.image.path.clear();
       },
       ""},
      {"no picture, text watermark", RunProblem::NoWatermarkImage,
       [](Settings& s, JobState&) {
         s.watermark.kind = 1;
         s.watermark.image.path.clear();
       },
       std::nullopt},
      {"picture", RunProblem::WatermarkImageMissing,
       [&](Settings& s, JobState&) {
         s.watermark.kind = 2;
         s.watermark.image.path = folder.File("a.bmp");
       },
       std::nullopt},
      {"empty picture", RunProblem::WatermarkImageMissing,
       [&](Settings& s, JobState&) {
         // An empty picture file is refused with its path as subject; a cleared path, in the next
         // case, with an empty one.
         s.watermark.kind = 2;
         s.watermark.image.path = folder.File("empty.png");
       },
       folder.File("empty.png")},
      {"no picture named", RunProblem::WatermarkImageMissing,
       [](Settings& s, JobState&) {
         s.watermark.kind = 2;
         s.watermark.image.path.clear();
       },
       ""},
  };
  for (const Case& c : cases) {
    CheckedRecords records = Passing(folder);
    c.setUp(records.settings, records.job);
    // Declared on each pass so a font the check loads is released when this iteration ends, as the
    // next test shows.
    const WatermarkFontRelease release;
    const std::optional<RunRefusal> refusal =
        CheckRun(c.check, {records.settings, records.job, c.inputPath, c.inputFiles, c.resizeSwitch});
    // Compares presence first, so an unexpected result stops the test under the case's name before
    // any subject is read.
    ASSERT_EQ(refusal.has_value(), c.refusal.has_value()) << c.name;
    if (!refusal) continue;
    EXPECT_EQ(refusal->problem, c.check) << c.name;
    EXPECT_EQ(refusal->subject, *c.refusal) << c.name;
  }
}

TEST(RunChecks, TheFontCheckLeavesTheFontLoadedForTheRun) {
  ScratchFolder folder;
  CheckedRecords records = Passing(folder);
  // A text watermark makes the font check load the font.
  records.settings.watermark.kind = 1;
  {
    const WatermarkFontRelease release;
    // A passing check leaves the font loaded while the release object lives.
    ASSERT_FALSE(CheckRun(RunProblem::FontNotLoaded, {records.settings, records.job, {}}));
    EXPECT_NE(WatermarkFont(), nullptr);
  }
  // The release's scope has ended, so the font is unloaded.
  EXPECT_EQ(WatermarkFont(), nullptr);
}

TEST(RunChecks, TheFirstRefusalInTheOrderGivenIsReported) {
  ScratchFolder folder;
  CheckedRecords records = Passing(folder);
  // Resizing with both sides 0, so two checks would refuse.
  records.settings.transform.resize = 1;
  records.settings.transform.width = 0;
  records.settings.transform.height = 0;
  const RunCheckInput input{records.settings, records.job, {}};
  // The output folder exists, so the first check passes and ZeroWidth is reported although
  // ZeroHeight would refuse too.
  const RunProblem widthFirst[] = {RunProblem::OutputFolderMissing, RunProblem::ZeroWidth, RunProblem::ZeroHeight};
  const RunProblem heightFirst[] = {RunProblem::ZeroHeight, RunProblem::ZeroWidth};
  // The folder exists and png is known, so nothing is refused.
  const RunProblem passing[] = {RunProblem::OutputFolderMissing, RunProblem::UnknownFormat};
  EXPECT_EQ(FirstRefusal(widthFirst, input)->problem, RunProblem::ZeroWidth);
  EXPECT_EQ(FirstRefusal(heightFirst, input)->problem, RunProblem::ZeroHeight);
  EXPECT_FALSE(FirstRefusal(passing, input));
}
