#include "gui/conversion_commands.h"

#include "batch/input_list.h"
#include "batch/recent_folders.h"
#include "batch/replaced_sources.h"
#include "engine/drawing_module.h"
#include "engine/formats/format_table.h"
#include "engine/run_checks.h"
#include "engine/run_preparation.h"
#include "gui/conversion_window.h"
#include "gui/output_boxes.h"
#include "settings/settings.h"
#include "texts/format_template.h"
#include "texts/language_table.h"
#include "texts/message_boxes.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <iterator>

namespace {

// The checks the window makes before a conversion, in its order.
constexpr RunProblem kWindowChecks[] = {
    RunProblem::NoInputFiles,        RunProblem::NoOutputFolder,
    RunProblem::OutputFolderMissing, RunProblem::ZeroWidth,
    RunProblem::ZeroHeight,          RunProblem::FontNotLoaded,
    RunProblem::NoWatermarkImage,    RunProblem::WatermarkImageMissing,
};

// How the window words a refusal: the message's key, whether it names the refusal's subject, and
// whether the status says the conversion stopped (the watermark's refusals leave it preparing).
struct WindowWords {
  RunProblem problem;
  const char* message;
  bool namesSubject;
  bool stops;
};
constexpr WindowWords kWindowWords[] = {
    {RunProblem::NoInputFiles, "Empty input files", false, true},
    {RunProblem::NoOutputFolder, "Empty output folder", false, true},
    {RunProblem::OutputFolderMissing, "Invalid output folder", true, true},
    {RunProblem::ZeroWidth, "Invalid width", false, true},
    {RunProblem::ZeroHeight, "Invalid height", false, true},
    {RunProblem::FontNotLoaded, "Invalid watermark font", true, false},
    {RunProblem::NoWatermarkImage, "Empty watermark image", false, false},
    {RunProblem::WatermarkImageMissing, "Invalid watermark image", true, false},
};

const WindowWords& WordsFor(RunProblem problem) {
  return *std::find_if(std::begin(kWindowWords), std::end(kWindowWords),
                       [problem](const WindowWords& words) { return words.problem == problem; });
}

}  // namespace

void ConversionCommands::ConnectTo(CommandSlots& commands) {
  commands.Connect(Command::Convert, [this] { StartConversion(); });
}

void ConversionCommands::ShowStatus(const QString& text) { status_.setText(text); }

void ConversionCommands::StartConversion() {
  job.outputFolder = outputs_.FolderBox()->currentText().trimmed().toStdString();
  const int row = outputs_.FormatBox()->currentData().toInt();
  if (row >= 0 && row < static_cast<int>(OutputFormats().size()))
    job.outputExtension = OutputFormats()[static_cast<size_t>(row)].extension;
  ShowStatus(QString::fromStdString(LangText("General", "Preparing")));

  // A refused check names what to mend; only the first refusal is reported.
  if (!job.outputFolder.empty() && !job.outputFolder.ends_with('/')) job.outputFolder += '/';
  const WatermarkFontRelease releaseFont;
  const RunCheckInput checked{settings, job, {}, inputs_.Size(), ResizeSwitch::One};
  if (const std::optional<RunRefusal> refusal = FirstRefusal(kWindowChecks, checked)) {
    const WindowWords& words = WordsFor(refusal->problem);
    if (words.stops) ShowStatus(QString::fromStdString(LangText("Msg", "Conversion is not complete")));
    const std::string message = LangText("Msg", words.message);
    return ShowWarning(words.namesSubject ? FormatTemplate(message, refusal->subject) : message);
  }

  std::optional<RunOptions> run = DescribeRun(settings, job);
  if (!run) return ShowStatus(QString::fromStdString(LangText("Msg", "Conversion is not complete")));
  // Converting in place is allowed, but never by surprise: the sources would be gone.
  run->sparesInputs = true;
  const size_t replaced = CountReplacedInputs(std::vector<InputEntry>(inputs_.begin(), inputs_.end()), *run);
  if (replaced > 0) {
    if (!AskYesNoDefaultNo(LangText("Msg", "Warning"),
                           FormatTemplate(LangText("Msg", "Ask replace sources"), std::to_string(replaced)),
                           MessageIcon::Warning))
      return ShowStatus(QString::fromStdString(LangText("Msg", "Conversion is not complete")));
    run->sparesInputs = false;
  }
  if (AddRecentOutputFolder(job.outputFolder)) outputs_.FillOutputFolderBox();
  ShowStatus(QString::fromStdString(LangText("General", "Converting")));
  ConversionProgress(window_, status_, inputs_, *run);
}
