/*
 * Connects the file list, the output format box and the Show Preview command to a PreviewWindow
 * and a PreviewWorker. Every change goes through Refresh, which merges changes into one queued
 * RequestPreview. RequestPreview picks a row, checks the job, describes a run and submits it,
 * keeping the serial it gets in latest_. Receive shows only the result whose serial equals latest_
 * and records it in shown_. Hiding the window cancels the worker and sets both serials to 0.
 */
#include "gui/preview_commands.h"

#include "batch/input_list.h"
#include "engine/formats/format_table.h"
#include "engine/run_checks.h"
#include "engine/run_preparation.h"
#include "gui/file_list_commands.h"
#include "gui/output_boxes.h"
#include "gui/preview_window.h"
#include "gui/refusal_words.h"
#include "settings/settings.h"
#include "texts/language_table.h"

#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QTreeView>

#include <algorithm>

namespace {

// The window's checks that concern one file's conversion, in the order its runs make them; the
// font is loaded, and so checked, by the preview's own conversion.
constexpr RunProblem kPreviewChecks[] = {
    RunProblem::ZeroWidth,
    RunProblem::ZeroHeight,
    RunProblem::NoWatermarkImage,
    RunProblem::WatermarkImageMissing,
};

}  // namespace

PreviewCommands::PreviewCommands(QWidget& window, FileListCommands& rows, OutputBoxes& outputs)
    : QObject(&window),
      mainWindow_(window),
      rows_(rows),
      outputs_(outputs),
      worker_(*this, [this](const PreviewResult& result) { Receive(result); }) {
  QTreeView* list = rows_.View();
  // One click changes both the selection and the current row; Refresh turns the two signals into
  // one request.
  connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { Refresh(); });
  connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Refresh(); });
  connect(list->model(), &QAbstractItemModel::modelReset, this, [this] { Refresh(); });
  connect(outputs_.FormatBox(), &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
}

PreviewCommands::~PreviewCommands() = default;

void PreviewCommands::ConnectTo(CommandSlots& commands) {
  commands.Connect(Command::ShowPreview, [this] { Open(); });
}

void PreviewCommands::Open() {
  // The window is made once, on first opening, and the filter lets eventFilter see when it is
  // hidden.
  if (!window_) {
    window_ = new PreviewWindow(&mainWindow_);
    window_->installEventFilter(this);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
  RequestPreview();
}

bool PreviewCommands::eventFilter(QObject* watched, QEvent* event) {
  // Setting both serials to 0 makes Answered true again while nothing is shown.
  if (watched == window_ && event->type() == QEvent::Hide) {
    worker_.Cancel();
    latest_ = shown_ = 0;
  }
  return QObject::eventFilter(watched, event);
}

// For example, with rows 3 and 7 selected and the unselected row 5 current, the chosen row is 3.
int PreviewCommands::ChosenRow() const {
  const QItemSelectionModel& selection = *rows_.View()->selectionModel();
  const QModelIndex current = selection.currentIndex();
  if (current.isValid() && selection.isRowSelected(current.row())) return current.row();
  const QModelIndexList selected = selection.selectedRows();
  if (!selected.isEmpty())
    return std::min_element(selected.begin(), selected.end(),
                            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); })
        ->row();
  // Files just added are listed with none chosen: the preview opens on the row in focus, or the first.
  if (current.isValid()) return current.row();
  return rows_.Model().rowCount() > 0 ? 0 : -1;
}

void PreviewCommands::Refresh() {
  if (refreshQueued_) return;
  // The flag is cleared inside the queued call, before RequestPreview, so a change made during
  // that request queues another one.
  refreshQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        refreshQueued_ = false;
        RequestPreview();
      },
      Qt::QueuedConnection);
}

void PreviewCommands::RequestPreview() {
  // A closed window asks for nothing, and latest_ is left as it is.
  if (!window_ || !window_->isVisible()) return;
  const int row = ChosenRow();
  if (row < 0) {
    latest_ = shown_ = 0;  // a result still coming is no longer wanted
    return window_->ShowMessage(QString::fromStdString(LangText("Preview", "No File")));
  }
  // The preview uses a copy of the job with the extension chosen in the format box, so the box's
  // choice counts even before the job holds it.
  JobState described = job;
  described.outputExtension = outputs_.ChosenExtension();
  const RunCheckInput checked{settings, described, {}, rows_.Model().Entries().Size(), ResizeSwitch::One};
  // Only the checks that concern one file's conversion apply here, and the first refusal's message
  // is shown in place of a picture.
  if (const std::optional<RunRefusal> refusal = FirstRefusal(kPreviewChecks, checked)) {
    latest_ = shown_ = 0;
    return window_->ShowMessage(QString::fromStdString(RefusalMessage(*refusal)));
  }
  std::optional<RunOptions> run = DescribeRun(settings, described);
  if (!run) {
    latest_ = shown_ = 0;
    return window_->ShowMessage(QString::fromStdString(LangText("Msg", "Conversion is not complete")));
  }
  const QString path = rows_.Model().PathAt(row);
  window_->ShowConverting(path, QString::fromStdString(DisplayText(*run->output.format, false)));
  // The worker's serial becomes the wanted one, so any result still coming for an earlier request
  // is dropped in Receive.
  latest_ = worker_.Submit({path.toStdString(), static_cast<size_t>(row), std::move(*run)});
}

void PreviewCommands::Receive(const PreviewResult& result) {
  if (!window_ || result.serial != latest_) return;  // a later request is on its way
  shown_ = result.serial;
  window_->ShowResult(result);
}
