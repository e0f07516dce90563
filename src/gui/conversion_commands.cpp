#include "gui/conversion_commands.h"

#include "batch/foreseen_replacements.h"
#include "batch/input_list.h"
#include "batch/recent_folders.h"
#include "engine/drawing_module.h"
#include "engine/formats/format_table.h"
#include "engine/run_checks.h"
#include "engine/run_preparation.h"
#include "gui/conversion_window.h"
#include "gui/existing_files_question.h"
#include "gui/output_boxes.h"
#include "gui/preview_worker.h"
#include "gui/refusal_words.h"
#include "settings/settings.h"
#include "texts/format_template.h"
#include "texts/language_table.h"
#include "texts/message_boxes.h"

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>

namespace {

// The checks the window makes before a conversion, in its order.
constexpr RunProblem kWindowChecks[] = {
    RunProblem::NoInputFiles,        RunProblem::NoOutputFolder,
    RunProblem::OutputFolderMissing, RunProblem::ZeroWidth,
    RunProblem::ZeroHeight,          RunProblem::FontNotLoaded,
    RunProblem::NoWatermarkImage,    RunProblem::WatermarkImageMissing,
};

}  // namespace

void ConversionCommands::ConnectTo(CommandSlots& commands) {
  commands.Connect(Command::Convert, [this] { StartConversion(); });
}

void ConversionCommands::ShowStatus(const QString& text) { status_.setText(text); }

void ConversionCommands::StartConversion() {
  job.outputFolder = outputs_.FolderBox()->currentText().trimmed().toStdString();
  if (const std::string extension = outputs_.ChosenExtension(); !extension.empty()) job.outputExtension = extension;
  ShowStatus(QString::fromStdString(LangText("General", "Preparing")));

  // A refused check names what to mend; only the first refusal is reported.
  if (!job.outputFolder.empty() && !job.outputFolder.ends_with('/')) job.outputFolder += '/';
  // The watermark font is loaded for this run alone: the preview's conversion waits meanwhile.
  const PreviewPause previewPause(preview_);
  const WatermarkFontRelease releaseFont;
  const RunCheckInput checked{settings, job, {}, inputs_.Size(), ResizeSwitch::One};
  if (const std::optional<RunRefusal> refusal = FirstRefusal(kWindowChecks, checked)) {
    if (RefusalStopsConversion(refusal->problem))
      ShowStatus(QString::fromStdString(LangText("Msg", "Conversion is not complete")));
    return ShowWarning(RefusalMessage(*refusal));
  }

  std::optional<RunOptions> run = DescribeRun(settings, job);
  if (!run) return ShowStatus(QString::fromStdString(LangText("Msg", "Conversion is not complete")));
  // Converting in place is allowed, but never by surprise: the sources would be gone. Only a run
  // that replaces existing files can replace them.
  run->sparesInputs = true;
  const ForeseenReplacements foreseen =
      ForeseeReplacements(std::vector<InputEntry>(inputs_.begin(), inputs_.end()), *run);
  const ExistingFiles choice = run->output.existing;
  if (foreseen.sources > 0 && (choice == ExistingFiles::Replace || choice == ExistingFiles::Ask)) {
    if (!AskYesNoDefaultNo(LangText("Msg", "Warning"),
                           FormatTemplate(LangText("Msg", "Ask replace sources"), std::to_string(foreseen.sources)),
                           MessageIcon::Warning))
      return ShowStatus(QString::fromStdString(LangText("Msg", "Conversion is not complete")));
    run->sparesInputs = false;
  }
  // Asked once for the whole run, and only when something is there to replace.
  if (choice == ExistingFiles::Ask) {
    const std::optional<ExistingFiles> answer =
        foreseen.existing == 0 ? ExistingFiles::Replace : AskAboutExistingFiles(&window_, foreseen.existing);
    if (!answer) return ShowStatus(QString::fromStdString(LangText("Msg", "Conversion is not complete")));
    run->output.existing = *answer;
  }
  if (AddRecentOutputFolder(job.outputFolder)) outputs_.FillOutputFolderBox();
  ShowStatus(QString::fromStdString(LangText("General", "Converting")));
  ConversionProgress(window_, status_, inputs_, *run);
}
