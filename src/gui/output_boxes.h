#pragma once
// The output folder and output format: their labelled boxes, each with a one-button bar beside it,
// and the "Select Output Folder" command. The folder box offers the recent output folders and holds
// the job's output folder; the format box holds the output format setting.
#include "gui/command_slots.h"

#include <QObject>

#include <string>

class QComboBox;
class QLabel;
class QToolButton;
struct MainLayout;

class OutputBoxes : public QObject {
public:
  // The labels and boxes are made in `parent`; the side buttons with BuildSideButtons.
  explicit OutputBoxes(QWidget* parent);

  void ConnectTo(CommandSlots& commands);
  // Removes the side buttons and makes them again with the current pictures; each runs its command.
  void BuildSideButtons(const CommandSlots& commands);
  // The pictures of the boxes' items.
  void RefreshPictures();

  void FillFormatBox();
  // Refills the output-folder box from the recent output folders, at most "Out Folders Number" of
  // them, and selects the job's output folder, or the first item.
  void FillOutputFolderBox();
  // With no output folder chosen, `folder` becomes the chosen one (and the newest recent folder).
  void ChooseFolderIfNone(const std::string& folder);
  // No folder chosen: the next added file chooses it.
  void ClearFolderChoice();
  void SelectOutputFolder();
  // The extension of the format chosen in the format box; empty when none is.
  std::string ChosenExtension() const;

  void Place(const MainLayout& layout);

  QComboBox* FolderBox() const { return folderBox_; }
  QComboBox* FormatBox() const { return formatBox_; }
  QToolButton* FolderButton() const { return folderButton_; }
  QToolButton* FormatButton() const { return formatButton_; }

private:
  QWidget* parent_;
  QLabel* folderLabel_ = nullptr;
  QComboBox* folderBox_ = nullptr;
  QToolButton* folderButton_ = nullptr;
  QLabel* formatLabel_ = nullptr;
  QComboBox* formatBox_ = nullptr;
  QToolButton* formatButton_ = nullptr;
};
