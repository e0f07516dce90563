/*
 * Builds and keeps the output folder and output format combo boxes, with their labels and side
 * buttons, and keeps two pieces of shared state in step with them. On every index change the
 * folder box writes its text into job.outputFolder, and the format box writes the chosen format's
 * extension into settings.output.format. The Fill methods rebuild the boxes from the recent output
 * folders and the format table with signals blocked, so refilling changes neither value.
 * SelectOutputFolder and ChooseFolderIfNone add a recent folder, set the job's folder and then
 * refill the folder box. BuildSideButtons must run before Place, which sets every control's
 * geometry from the MainLayout.
 */
#include "gui/output_boxes.h"

#include "batch/recent_folders.h"
#include "engine/formats/format_table.h"
#include "gui/enter_key.h"
#include "gui/main_layout.h"
#include "gui/picture_pixmaps.h"
#include "platform/file_status.h"
#include "platform/paths.h"
#include "settings/settings.h"
#include "texts/language_table.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>

namespace {

// Side length in pixels of the pictures on the two side buttons.
constexpr int kSmallIconSize = 16;

// Looks a caption up in the language table by group and key and converts it to a QString.
QString Text(std::string_view group, std::string_view key) { return QString::fromStdString(LangText(group, key)); }

// A label top-aligned above its box, as it sits just 15 pixels above it.
QLabel* NewBoxLabel(std::string_view key, QWidget* parent) {
  auto* label = new QLabel(Text("General", key), parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// The box takes the label's text as its accessible name, and the label becomes its buddy, so the
// label's mnemonic moves focus to the box.
QComboBox* NewBox(QLabel* label, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setAccessibleName(label->text());
  label->setBuddy(box);
  return box;
}

}  // namespace

OutputBoxes::OutputBoxes(QWidget* parent) : QObject(parent), parent_(parent) {
  folderLabel_ = NewBoxLabel("Output Folder", parent);
  folderBox_ = NewBox(folderLabel_, parent);
  // Every index change, including a move to −1 from ClearFolderChoice, stores the shown text as
  // the job's output folder; at index −1 that text is empty.
  connect(folderBox_, &QComboBox::currentIndexChanged, this,
          [this] { job.outputFolder = folderBox_->currentText().toStdString(); });

  formatLabel_ = NewBoxLabel("Output Format", parent);
  formatBox_ = NewBox(formatLabel_, parent);
  connect(formatBox_, &QComboBox::currentIndexChanged, this, [this] {
    // An empty extension, as when no item is current, leaves the stored format as it was.
    if (const std::string extension = ChosenExtension(); !extension.empty()) settings.output.format = extension;
  });
}

void OutputBoxes::ConnectTo(CommandSlots& commands) {
  commands.Connect(Command::SelectOutputFolder, [this] { SelectOutputFolder(); });
}

void OutputBoxes::BuildSideButtons(const CommandSlots& commands) {
  // Each button shows its command's menu caption as tooltip and accessible name. The click handler
  // reaches `commands` by reference, so `commands` must outlive the buttons.
  const auto newButton = [this, &commands](Command command) {
    const QString caption = Text("Menu", CommandOf(command).key);
    auto* button = new QToolButton(parent_);
    button->setAutoRaise(true);
    button->setIconSize(QSize(kSmallIconSize, kSmallIconSize));
    button->setIcon(IconOf(PictureSet::SmallIcons, CommandOf(command).picture));
    button->setToolTip(caption);
    button->setAccessibleName(caption);
    connect(button, &QToolButton::clicked, this, [&commands, command] { commands.Run(command); });
    PressOnEnter(*button);
    button->show();
    return button;
  };
  // Deleting the old buttons first lets this run again after a theme change; on the first call
  // both pointers are null and delete does nothing.
  delete folderButton_;
  delete formatButton_;
  folderButton_ = newButton(Command::SelectOutputFolder);
  formatButton_ = newButton(Command::OutputFormatOptions);
}

void OutputBoxes::RefreshPictures() {
  const QIcon folder = IconOf(PictureSet::SmallIcons, "FavFolder");
  for (int i = 0; i < folderBox_->count(); ++i) folderBox_->setItemIcon(i, folder);
  const QIcon format = IconOf(PictureSet::SmallIcons, "New");
  for (int i = 0; i < formatBox_->count(); ++i) formatBox_->setItemIcon(i, format);
}

std::string OutputBoxes::ChosenExtension() const {
  // Each item's data is its row in OutputFormats(). No current item, or a row outside that table,
  // gives an empty extension.
  const int row = formatBox_->currentData().toInt();
  if (formatBox_->currentIndex() < 0 || row < 0 || row >= static_cast<int>(OutputFormats().size())) return {};
  return std::string(OutputFormats()[static_cast<size_t>(row)].extension);
}

void OutputBoxes::FillFormatBox() {
  const QSignalBlocker quiet(formatBox_);  // filling is not the user's choice
  formatBox_->clear();
  const QIcon picture = IconOf(PictureSet::SmallIcons, "New");
  const auto formats = OutputFormats();
  int selected = 0;
  for (size_t row = 0; row < formats.size(); ++row) {
    formatBox_->addItem(picture, QString::fromStdString(DisplayText(formats[row], true)), static_cast<int>(row));
    // The item whose extension equals the stored format is selected. With no match the first item
    // is selected, and with several matches the last one wins.
    if (settings.output.format == formats[row].extension) selected = static_cast<int>(row);
  }
  formatBox_->setCurrentIndex(selected);
}

void OutputBoxes::FillOutputFolderBox() {
  const QSignalBlocker quiet(folderBox_);
  folderBox_->clear();
  const QIcon picture = IconOf(PictureSet::SmallIcons, "FavFolder");
  for (int i = 0; i < settings.advanced.outFoldersNumber; ++i) {
    const std::string folder = RecentOutputFolder(i);
    if (!folder.empty()) folderBox_->addItem(picture, QString::fromStdString(folder));
  }
  // Without recent folders the box still offers one (empty) item to open.
  if (folderBox_->count() == 0) folderBox_->addItem(picture, QString());
  // findText returns −1 when the job's folder is not listed, and std::max turns that into the
  // first item.
  const int chosen = folderBox_->findText(QString::fromStdString(job.outputFolder), Qt::MatchExactly);
  folderBox_->setCurrentIndex(std::max(chosen, 0));
}

void OutputBoxes::ChooseFolderIfNone(const std::string& folder) {
  // A shown folder that is more than blanks is kept. Otherwise the job's folder changes only when
  // AddRecentOutputFolder reports success.
  if (!folderBox_->currentText().trimmed().isEmpty()) return;
  if (AddRecentOutputFolder(folder)) {
    job.outputFolder = folder;
    FillOutputFolderBox();
  }
}

void OutputBoxes::ClearFolderChoice() { folderBox_->setCurrentIndex(-1); }

void OutputBoxes::SelectOutputFolder() {
  std::string start = job.outputFolder;
  // The dialog opens in the folder part of the shown text when there is any, else in the job's
  // folder.
  if (const QString shown = folderBox_->currentText(); !shown.isEmpty()) start = FolderPart(shown.toStdString());
  const QString folder = QFileDialog::getExistingDirectory(parent_->window(), Text("Dialog", "Select Output Folder"),
                                                           QString::fromStdString(start));
  if (!folder.isEmpty() && IsFolder(folder.toStdString())) {
    std::string chosen = folder.toStdString();
    // Stored folders end in a slash, so "a/b" is kept as "a/b/".
    if (!chosen.ends_with('/')) chosen += '/';
    AddRecentOutputFolder(chosen);
    job.outputFolder = chosen;
    FillOutputFolderBox();
  }
  // Laid out once more with the bars as they are now, as after the input dialogs.
  QWidget* window = parent_->window();
  // A resize event with equal old and new sizes is posted whether or not a folder was chosen.
  QCoreApplication::postEvent(window, new QResizeEvent(window->size(), window->size()));
}

void OutputBoxes::Place(const MainLayout& layout) {
  // All six widgets must exist here; the side buttons come only from BuildSideButtons.
  folderLabel_->setGeometry(layout.outputFolderLabel);
  folderBox_->setGeometry(layout.outputFolderBox);
  folderButton_->setGeometry(layout.outputFolderButton);
  formatLabel_->setGeometry(layout.outputFormatLabel);
  formatBox_->setGeometry(layout.outputFormatBox);
  formatButton_->setGeometry(layout.outputFormatButton);
}
