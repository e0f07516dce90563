#pragma once
// The program's main window: menu bar, toolbar, the list of queued files, the output-folder and
// output-format boxes with their one-button bars, the Convert button and the status bar.
#include "app/window_state.h"
#include "gui/added_rows.h"
#include "gui/main_commands.h"
#include "pictures/picture_sets.h"

#include <QMainWindow>

#include <cstdint>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class QTreeWidget;

class MainWindow : public QMainWindow {
public:
  static constexpr int kMinimumWidth = 510;
  static constexpr int kMinimumHeight = 330;

  // Builds the window hidden, at the stored position and size, with every control.
  MainWindow();
  ~MainWindow() override;

  // The first state: maximised when stored so, the boxes filled, "New", then shown and laid out.
  void Prepare();

  // Each removes its part and builds it again with the current pictures and texts; called after a
  // change of theme or icon size.
  void BuildMenus();
  void BuildToolbar();
  void BuildSideButtons();
  // The pictures that live on controls rather than on bars: the Convert button and the box items.
  void RefreshPictures();

  void FillFormatBox();
  void LayoutMainWindow();
  void Run(Command command);

  WindowShow ShowState() const;
  // Left and top of the frame, width and height of the window itself: the pair that the next
  // start's move and resize give back unchanged.
  WindowFrame Frame() const;

  QTreeWidget* FileList() const { return fileList_; }
  QComboBox* OutputFolderBox() const { return outputFolderBox_; }
  QComboBox* OutputFormatBox() const { return outputFormatBox_; }
  QPushButton* ConvertButton() const { return convertButton_; }

  void ShowStatus(const QString& text);
  QString ShownStatus() const;
  // Refills the output-folder box from the recent output folders, at most "Out Folders Number" of
  // them, and selects the job's output folder, or the first item.
  void FillOutputFolderBox();

  // Input selection: the chooser, the file and folder dialogs, the output folder.
  void OpenInputChooser();
  void SelectInputFiles();
  void SelectInputFolder();
  void SelectOutputFolder();
  // Files and folders dropped from a file manager, in order.
  void DropPaths(const QStringList& paths);
  // Rows for the entries the collections and Add file made since the last call (they may come from
  // a background task), at most `most` of them; the first one chooses the output folder when none
  // is chosen. True while more are waiting.
  bool ShowAddedRows(size_t most = SIZE_MAX);

  // List import and export, and collecting a folder, each with its progress window.
  void ImportFolder();
  void ImportInputFiles();
  void ExportInputFiles();

  // The Edit commands on the file list.
  void CopyRows();
  void DeleteRows();
  void SelectAllRows();

  // The checks, the job preparation and the conversion progress window.
  void StartConversion();

  // The commands of the windows built elsewhere (the preferences, the other windows).
  void OutputFormatOptions();
  void CustomConverter();
  void Preferences();
  void CheckForNewVersion();
  void About();
  void ScheduledUpdateCheck();

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void New();
  void ShowFileListMenu(const QPoint& position);
  QAction* NewAction(Command command, PictureSet set, QObject* parent);
  QToolButton* NewSideButton(Command command);

  AddedRows addedRows_;
  // What the imports since the last reset collected: a drop of several folders reports them together.
  int32_t importTotal_ = 0;

  QToolBar* toolbar_ = nullptr;
  QMenu* fileListMenu_ = nullptr;
  QWidget* contentArea_ = nullptr;
  QTreeWidget* fileList_ = nullptr;
  QLabel* outputFolderLabel_ = nullptr;
  QComboBox* outputFolderBox_ = nullptr;
  QToolButton* outputFolderButton_ = nullptr;
  QLabel* outputFormatLabel_ = nullptr;
  QComboBox* outputFormatBox_ = nullptr;
  QToolButton* outputFormatButton_ = nullptr;
  QPushButton* convertButton_ = nullptr;
  QLabel* statusField_ = nullptr;
};
