/*
 * Evaluates the pre-run checks one RunProblem at a time against the settings, the job and the
 * input path. CheckRun sets whether the check refuses and, for some checks, the subject its
 * message names. FirstRefusal applies a caller's list in order and returns the first refusal. The
 * font check loads the watermark font as a side effect, so where it sits in the list decides
 * whether the font is loaded by the time a later check refuses.
 */
#include "engine/run_checks.h"

#include "engine/drawing_module.h"
#include "engine/formats/format_table.h"
#include "engine/run_preparation.h"
#include "platform/file_status.h"
#include "settings/settings_table.h"

namespace {

// Both bounds pass: -100 and 100 are accepted, 101 is not.
bool Within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

bool ResizeIsOn(const RunCheckInput& in) {
  const int8_t on = in.settings.transform.resize;
  // A stored 2 counts as resizing for the console but not for the window.
  return in.resizeSwitch == ResizeSwitch::One ? on == 1 : on != 0;
}

// Null when the output extension names no format.
const OutputFormat* Format(const RunCheckInput& in) { return FindOutputFormat(in.job.outputExtension); }

// The name of the format's setting that is refused, or nothing.
std::optional<std::string> RefusedDepth(const RunCheckInput& in) {
  const OutputFormat* format = Format(in);
  if (!format) return std::nullopt;
  const SettingRow& depth = *DepthSetting(*format);
  // Passes the setting's current integer value; if it is valid, nothing is refused.
  if (DepthIsValid(*format, SettingInt(in.settings, depth))) return std::nullopt;
  return OptionName(depth);
}

std::optional<std::string> RefusedOption(const RunCheckInput& in) {
  const OutputFormat* format = Format(in);
  if (!format) return std::nullopt;
  // Returns the format's first option found out of range, or null when all of them fit.
  const SettingRow* option = OptionOutOfRange(in.settings, *format);
  if (!option) return std::nullopt;
  return OptionName(*option);
}

}  // namespace

std::optional<RunRefusal> CheckRun(RunProblem check, const RunCheckInput& in) {
  const Settings& s = in.settings;
  const std::string input(in.inputPath);
  const bool colourCorrection = s.adjustment.colorCorrection != 0;
  bool refused = false;
  std::string subject;
  switch (check) {
    case RunProblem::NoInputFiles: refused = in.inputFiles == 0; break;
    case RunProblem::InputFileMissing: refused = !IsNonEmptyFile(input); break;
    // A plain prefix test, so a name such as "..data" is refused as well.
    case RunProblem::InputFolderAbove: refused = input.starts_with(".."); break;
    case RunProblem::InputFolderMissing: refused = !IsFolder(input); break;
    case RunProblem::NoOutputFolder: refused = in.job.outputFolder.empty(); break;
    case RunProblem::OutputFolderAbove: refused = in.job.outputFolder.starts_with(".."); break;
    case RunProblem::OutputFolderMissing:
      refused = !IsFolder(in.job.outputFolder);
      // The subject is filled in even on a pass, but it is only returned with a refusal.
      subject = in.job.outputFolder;
      break;
    case RunProblem::UnknownFormat: refused = !Format(in); break;
    case RunProblem::DepthNotOffered:
      // The comma sets both values only when a refused name came back.
      if (const auto name = RefusedDepth(in)) refused = true, subject = *name;
      break;
    case RunProblem::OptionOutOfRange:
      if (const auto name = RefusedOption(in)) refused = true, subject = *name;
      break;
    // Only a width of exactly 0 is refused here; a negative width passes this check.
    case RunProblem::ZeroWidth: refused = ResizeIsOn(in) && s.transform.width == 0; break;
    case RunProblem::ZeroHeight: refused = ResizeIsOn(in) && s.transform.height == 0; break;
    case RunProblem::BrightnessOutOfRange:
      refused = colourCorrection && !Within(s.adjustment.brightness, -100, 100);
      break;
    case RunProblem::ContrastOutOfRange: refused = colourCorrection && !Within(s.adjustment.contrast, -100, 100); break;
    case RunProblem::GammaOutOfRange:
      // Both gamma bounds are inclusive. A NaN fails both comparisons and so is refused.
      refused = colourCorrection && !(s.adjustment.gamma >= 0.01f && s.adjustment.gamma <= 9.99f);
      break;
    case RunProblem::FontNotLoaded:
      // The font is loaded here, once, for the whole run: the stage draws every file with it.
      refused = s.watermark.kind == 1 && !Drawing().loadWatermarkFont(WatermarkFontOf(s));
      subject = s.watermark.text.font;
      break;
    case RunProblem::NoWatermarkImage: refused = s.watermark.kind == 2 && s.watermark.image.path.empty(); break;
    case RunProblem::WatermarkImageMissing:
      refused = s.watermark.kind == 2 && !IsNonEmptyFile(s.watermark.image.path);
      subject = s.watermark.image.path;
      break;
  }
  if (!refused) return std::nullopt;
  return RunRefusal{check, std::move(subject)};
}

// Checks after the first refusal are never run, so their side effects, such as loading the font,
// do not happen.
std::optional<RunRefusal> FirstRefusal(std::span<const RunProblem> checks, const RunCheckInput& input) {
  for (const RunProblem check : checks)
    if (auto refusal = CheckRun(check, input)) return refusal;
  return std::nullopt;
}
