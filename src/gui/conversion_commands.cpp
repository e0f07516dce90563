#include "gui/conversion_commands.h"

#include "batch/input_list.h"
#include "batch/recent_folders.h"
#include "batch/replaced_sources.h"
#include "engine/drawing_module.h"
#include "engine/formats/format_table.h"
#include "engine/output_job.h"
#include "engine/run_preparation.h"
#include "gui/conversion_window.h"
#include "gui/output_boxes.h"
#include "platform/file_status.h"
#include "settings/settings.h"
#include "texts/format_template.h"
#include "texts/language_table.h"
#include "texts/message_boxes.h"

#include <QComboBox>
#include <QLabel>

namespace {

// Frees the watermark font however the command ends.
struct FontRelease {
  ~FontRelease() { ReleaseLoadedWatermarkFont(); }
};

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

  // A refused check names what to mend; only the first failure is reported.
  const auto refuse = [this](const std::string& warning, bool stopped = true) {
    if (stopped) ShowStatus(QString::fromStdString(LangText("Msg", "Conversion is not complete")));
    ShowWarning(warning);
  };
  if (inputList.Empty()) return refuse(LangText("Msg", "Empty input files"));
  if (job.outputFolder.empty()) return refuse(LangText("Msg", "Empty output folder"));
  if (!job.outputFolder.ends_with('/')) job.outputFolder += '/';
  if (!IsFolder(job.outputFolder))
    return refuse(FormatTemplate(LangText("Msg", "Invalid output folder"), job.outputFolder));
  if (settings.doImageResize == 1) {
    if (settings.imageWidth == 0) return refuse(LangText("Msg", "Invalid width"));
    if (settings.imageHeight == 0) return refuse(LangText("Msg", "Invalid height"));
  }
  const FontRelease releaseFont;
  if (settings.doWatermark == 1 && !Drawing().loadWatermarkFont(WatermarkFontOf(settings)))
    return refuse(FormatTemplate(LangText("Msg", "Invalid watermark font"), settings.font), false);
  if (settings.doWatermark == 2) {
    if (settings.image.empty()) return refuse(LangText("Msg", "Empty watermark image"), false);
    if (!IsNonEmptyFile(settings.image))
      return refuse(FormatTemplate(LangText("Msg", "Invalid watermark image"), settings.image), false);
  }

  std::optional<RunOptions> run = DescribeRun(settings, job);
  if (!run) return ShowStatus(QString::fromStdString(LangText("Msg", "Conversion is not complete")));
  // Converting in place is allowed, but never by surprise: the sources would be gone.
  run->sparesInputs = true;
  const size_t replaced = CountReplacedInputs(std::vector<InputEntry>(inputList.begin(), inputList.end()), *run);
  if (replaced > 0) {
    if (!AskYesNoDefaultNo(LangText("Msg", "Warning"),
                           FormatTemplate(LangText("Msg", "Ask replace sources"), std::to_string(replaced)),
                           MessageIcon::Warning))
      return ShowStatus(QString::fromStdString(LangText("Msg", "Conversion is not complete")));
    run->sparesInputs = false;
  }
  if (AddRecentOutputFolder(job.outputFolder)) outputs_.FillOutputFolderBox();
  ShowStatus(QString::fromStdString(LangText("General", "Converting")));
  ConversionProgress(window_, status_, *run);
}
