#include "cli/console_run.h"

#include "batch/add_file.h"
#include "batch/batch_progress.h"
#include "batch/conversion_worker.h"
#include "batch/folder_collection.h"
#include "batch/input_list.h"
#include "batch/list_collection.h"
#include "batch/skipped_paths.h"
#include "cli/console_output.h"
#include "cli/debug_report.h"
#include "engine/drawing_module.h"
#include "engine/formats/format_table.h"
#include "engine/output_job.h"
#include "engine/run_preparation.h"
#include "platform/console.h"
#include "platform/file_status.h"
#include "platform/paths.h"
#include "platform/text_case.h"
#include "settings/format_tables.h"
#include "settings/settings.h"
#include "settings/settings_table.h"
#include "texts/language_table.h"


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

int Fail(const std::string& line) {
  WriteConsoleLine(line);
  return kFailure;
}

// Runs a collection or the conversion on its own thread and waits for its total; on this thread
// where the system allows no other.
int32_t RunTask(BackgroundTask::Body body) {
  BackgroundTask task;
  if (task.Start(body)) return task.Wait();
  BatchProgress progress;
  progress.running = true;
  body(progress);
  std::lock_guard guard(progress.lock);
  return progress.total;
}

// Frees the watermark font however the run ends.
struct FontRelease {
  ~FontRelease() { ReleaseLoadedWatermarkFont(); }
};

}  // namespace

int ConsoleRun(bool quiet) {
  const bool debug = job.runKeyword == "DEBUG";
  auto status = [quiet](const std::string& line) {
    if (!quiet) WriteConsoleLine(line);
  };
  auto report = [debug](const std::string& line) {
    if (debug) WriteConsoleLine(line);
  };

  status(LangText("General", "Preparing"));
  const std::string input = job.inputRoot;
  report("Input: " + input);
  const std::string inputExtension = PathExtension(input);
  const bool inputIsFile = !inputExtension.empty();
  if (inputIsFile) {
    job.sourcePath = input;
    job.inputRoot.clear();
    if (!IsNonEmptyFile(job.sourcePath)) return Fail("Error: Invalid input file");
  } else {
    if (input.rfind("..", 0) == 0) return Fail("Error: Incorrect input folder");
    job.inputRoot = NormaliseFolder(input);
    if (!IsFolder(job.inputRoot)) return Fail("Error: Invalid input folder");
  }

  if (job.outputFolder.empty()) job.outputFolder = FolderPart(inputIsFile ? job.sourcePath : job.inputRoot);
  report("Output: " + job.outputFolder);
  if (job.outputFolder.rfind("..", 0) == 0) return Fail("Error: Incorrect output folder");
  job.outputFolder = NormaliseFolder(job.outputFolder);
  if (!IsFolder(job.outputFolder)) return Fail("Error: Invalid output folder");

  if (job.inputFormat.empty()) job.inputFormat = InputFormats()[0];
  if (job.outputExtension.empty()) job.outputExtension = OutputFormats()[0].extension;
  const std::string conversion = job.outputExtension;
  report("Conversion: " + conversion);
  const OutputFormat* format = FindOutputFormat(conversion);
  if (!format) return Fail("Error: Invalid conversion type");
  for (const std::string& line : FormatReport(*format)) report(line);
  const SettingRow& depth = *DepthSetting(*format);
  if (!DepthIsValid(*format, SettingInt(depth))) return Fail("Error: Invalid " + OptionName(depth) + " value");
  if (const SettingRow* option = OptionOutOfRange(*format)) return Fail("Error: Invalid " + OptionName(*option) + " value");
  const FontRelease releaseFont;
  for (const ReportLine& line : SettingsReport()) {
    report(line.text);
    if (line.passes && !line.passes()) return Fail(line.error);
  }
  // The conversion's format was found above, so the run can be described.
  const RunOptions run = *DescribeRun(settings, job);

  status(LangText("General", "Importing"));
  int32_t imported = 0;
  const int skippedBefore = SkippedPaths();
  const std::string lowerExtension = AsciiLower(inputExtension);
  if (!inputIsFile)
    imported = RunTask([&](BatchProgress& progress) { FolderCollectionTask(job.inputRoot, progress); });
  else if (lowerExtension == "txt" || lowerExtension == "lst")
    imported = RunTask([&](BatchProgress& progress) { ListCollectionTask(job.sourcePath, progress); });
  else imported = AddFile(job.sourcePath, job.inputRoot) ? 1 : 0;
  const bool skipped = SkippedPaths() != skippedBefore;  // each one already named on standard error
  status(FormatTemplate(LangText("Msg", "Import complete"), std::to_string(imported)));
  if (imported == 0) {
    WriteConsoleLine(LangText("Msg", "Conversion is not complete"));
    WriteConsoleLine(LangText("Msg", "Empty input files"));
    return kFailure;
  }

  status(LangText("General", "Converting"));
  const std::vector<InputEntry> entries(inputList.begin(), inputList.end());
  NamingNumbers next;
  const int32_t converted = RunTask([&](BatchProgress& progress) { ConversionWorker(run, entries, next, progress); });
  if (converted == 0) {
    WriteConsoleLine(LangText("Msg", "Conversion is not complete"));
    return kFailure;
  }
  status(LangText("Msg", "Conversion complete"));
  status(FormatTemplate(LangText("Msg", "Files converted"), std::to_string(converted), std::to_string(imported)));
  return converted == imported && !skipped ? kSuccess : kPartial;
}
