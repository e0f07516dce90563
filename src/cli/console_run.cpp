#include "cli/console_run.h"

#include "batch/add_file.h"
#include "batch/batch_progress.h"
#include "batch/conversion_worker.h"
#include "batch/folder_collection.h"
#include "batch/input_list.h"
#include "batch/list_collection.h"
#include "batch/skipped_paths.h"
#include "cli/console_output.h"
#include "cli/console_progress.h"
#include "cli/debug_report.h"
#include "cli/summary_lines.h"
#include "engine/drawing_module.h"
#include "engine/formats/format_table.h"
#include "engine/run_checks.h"
#include "engine/run_preparation.h"
#include "platform/console.h"
#include "platform/file_status.h"
#include "platform/paths.h"
#include "platform/text_case.h"
#include "settings/settings.h"
#include "texts/language_table.h"

#include <chrono>

namespace {

constexpr int kSuccess = 0, kFailure = 1, kPartial = 2;

// The extension of a path: the text after its last point, when no space or "/" follows that point
// and the point neither starts the path nor follows a "/". Empty when there is none.
std::string PathExtension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot == 0 || path[dot - 1] == '/') return "";
  const std::string after = path.substr(dot + 1);
  return after.find_first_of(" /") == std::string::npos ? after : "";
}

// A relative folder is taken against the current folder, like a relative file; the result ends in
// "/". "." and a leading "./" name the current folder itself, so they are dropped from the paths
// the report and the worker print.
std::string NormaliseFolder(std::string folder) {
  if (folder.empty() || folder[0] != '/') {
    while (folder.starts_with("./")) folder.erase(0, 2);
    if (folder == ".") folder.clear();
    folder = CurrentFolder() + folder;
  }
  if (folder.back() != '/') folder += '/';
  return folder;
}

// The line a refused check ends the run with.
std::string ConsoleWords(const RunRefusal& refusal) {
  switch (refusal.problem) {
    case RunProblem::InputFileMissing: return "Error: Invalid input file";
    case RunProblem::InputFolderAbove: return "Error: Incorrect input folder";
    case RunProblem::InputFolderMissing: return "Error: Invalid input folder";
    case RunProblem::OutputFolderAbove: return "Error: Incorrect output folder";
    case RunProblem::NoOutputFolder:
    case RunProblem::OutputFolderMissing: return "Error: Invalid output folder";
    case RunProblem::UnknownFormat: return "Error: Invalid conversion type";
    case RunProblem::DepthNotOffered:
    case RunProblem::OptionOutOfRange: return "Error: Invalid " + refusal.subject + " value";
    case RunProblem::ZeroWidth: return "Error: Invalid width value";
    case RunProblem::ZeroHeight: return "Error: Invalid height value";
    case RunProblem::BrightnessOutOfRange: return "Error: Invalid brightness value";
    case RunProblem::ContrastOutOfRange: return "Error: Invalid contrast value";
    case RunProblem::GammaOutOfRange: return "Error: Invalid gamma value";
    case RunProblem::FontNotLoaded: return "Error: Invalid watermark font";
    case RunProblem::NoWatermarkImage:
    case RunProblem::WatermarkImageMissing: return "Error: Invalid watermark image";
    case RunProblem::NoInputFiles: break;
  }
  return LangText("Msg", "Empty input files");  // the words of an import that found nothing
}

// How often a task is looked at while the progress line follows it; the line itself changes less
// often.
constexpr std::chrono::milliseconds kFollowInterval{100};

// Runs a collection or the conversion on its own thread and waits for its total, handing the task to
// `follow` (when given) at its start and then every little while until it ends; on this thread, and
// unfollowed, where the system allows no other.
int32_t RunTask(const BackgroundTask::Body& body, const TaskFollower& follow = {}) {
  BackgroundTask task;
  if (task.Start(body)) {
    if (follow) {
      do follow(task);
      while (!task.WaitFor(kFollowInterval));
    }
    return task.Wait();
  }
  BatchProgress progress;
  progress.running = true;
  body(progress);
  std::lock_guard guard(progress.lock);
  return progress.total;
}

}  // namespace

int ConsoleRun(const ConsoleReporting& reporting) {
  const bool quiet = reporting.quiet;
  const bool debug = job.runKeyword == "DEBUG";
  auto status = [quiet](const std::string& line) {
    if (!quiet) WriteConsoleLine(line);
  };
  auto report = [debug](const std::string& line) {
    if (debug) WriteConsoleLine(line);
  };

  status(LangText("General", "Preparing"));
  // A refused check ends the run with its line, whether or not the report is printed.
  const auto refuses = [](RunProblem check, std::string_view inputPath = {}) {
    const std::optional<RunRefusal> refusal = CheckRun(check, {settings, job, inputPath});
    if (refusal) WriteConsoleLine(ConsoleWords(*refusal));
    return refusal.has_value();
  };
  const std::string input = job.inputRoot;
  report("Input: " + input);
  const std::string inputExtension = PathExtension(input);
  const bool inputIsFile = !inputExtension.empty();
  const std::string inputFile = inputIsFile ? input : "";  // a bitmap or a list
  if (inputIsFile) {
    job.inputRoot.clear();
    if (refuses(RunProblem::InputFileMissing, inputFile)) return kFailure;
  } else {
    if (refuses(RunProblem::InputFolderAbove, input)) return kFailure;
    job.inputRoot = NormaliseFolder(input);
    if (refuses(RunProblem::InputFolderMissing, job.inputRoot)) return kFailure;
  }

  if (job.outputFolder.empty()) job.outputFolder = FolderPart(inputIsFile ? inputFile : job.inputRoot);
  report("Output: " + job.outputFolder);
  if (refuses(RunProblem::OutputFolderAbove)) return kFailure;
  job.outputFolder = NormaliseFolder(job.outputFolder);
  if (refuses(RunProblem::OutputFolderMissing)) return kFailure;

  if (job.outputExtension.empty()) job.outputExtension = OutputFormats()[0].extension;
  report("Conversion: " + job.outputExtension);
  if (refuses(RunProblem::UnknownFormat)) return kFailure;
  for (const std::string& line : FormatReport(*FindOutputFormat(job.outputExtension))) report(line);
  if (refuses(RunProblem::DepthNotOffered) || refuses(RunProblem::OptionOutOfRange)) return kFailure;
  const WatermarkFontRelease releaseFont;
  for (const ReportLine& line : SettingsReport()) {
    report(line.text);
    if (line.check && refuses(*line.check)) return kFailure;
  }
  // The conversion's format was found above, so the run can be described.
  const RunOptions run = *DescribeRun(settings, job);

  // On a terminal, a line follows the collection and the conversion.
  ConsoleProgress progressLine(reporting.progress && !quiet);

  status(LangText("General", "Importing"));
  int32_t imported = 0;
  const int skippedBefore = SkippedPaths();
  const std::string lowerExtension = AsciiLower(inputExtension);
  InputList inputs;
  if (!inputIsFile)
    imported = RunTask([&](BatchProgress& progress) { FolderCollectionTask(inputs, job.inputRoot, progress); },
                       progressLine.Collection(inputs));
  else if (lowerExtension == "txt" || lowerExtension == "lst")
    imported = RunTask([&](BatchProgress& progress) { ListCollectionTask(inputs, inputFile, progress); },
                       progressLine.Collection(inputs));
  else imported = AddFile(inputs, inputFile, job.inputRoot) ? 1 : 0;
  progressLine.PhaseEnded();
  const bool skipped = SkippedPaths() != skippedBefore;  // each one already named on standard error
  status(FormatTemplate(LangText("Msg", "Import complete"), std::to_string(imported)));
  if (imported == 0) {
    WriteConsoleLine(LangText("Msg", "Conversion is not complete"));
    WriteConsoleLine(LangText("Msg", "Empty input files"));
    return kFailure;
  }

  status(LangText("General", "Converting"));
  const std::vector<InputEntry> entries(inputs.begin(), inputs.end());
  // A shard answers for its own stretch of the input only; one left empty by a split into more shards
  // than files has nothing to fail.
  const ShardStretch stretch = StretchOf(run.shard, entries.size());
  const int32_t wanted = run.shard.Whole() ? imported : static_cast<int32_t>(stretch.last - stretch.first);
  NamingNumbers next;
  ConversionSummary summary;
  const int32_t converted = RunTask(
      [&](BatchProgress& progress) {
        ConversionWorker(run, entries, next, progress);
        std::lock_guard guard(progress.lock);
        summary = progress.summary;
      },
      progressLine.Conversion(wanted));
  progressLine.PhaseEnded();
  // Asked for, the summary ends the run whatever its outcome, in quiet mode too.
  const auto summarise = [&] {
    if (!reporting.summary && !debug) return;
    for (const std::string& line : SummaryLines(summary, wanted)) WriteConsoleLine(line);
  };
  // A file whose existing output was kept is done as the user asked, not failed.
  const int32_t done = converted + summary.skipped;
  if (done == 0 && wanted != 0) {
    WriteConsoleLine(LangText("Msg", "Conversion is not complete"));
    summarise();
    return kFailure;
  }
  status(LangText("Msg", "Conversion complete"));
  status(FormatTemplate(LangText("Msg", "Files converted"), std::to_string(converted), std::to_string(wanted)));
  if (summary.skipped > 0) status(FormatTemplate(LangText("Msg", "Files skipped"), std::to_string(summary.skipped)));
  summarise();
  return done == wanted && !skipped ? kSuccess : kPartial;
}
