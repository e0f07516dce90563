#pragma once
// The program's main window: menu bar, toolbar, the list of queued files, the output-folder and
// output-format boxes with their one-button bars, the Convert button and the status bar. It composes
// the parts that carry out the commands, each of which connects its own commands; the window builds
// the bars that run them, lays the controls out and starts afresh with "New".
#include "app/window_state.h"
#include "batch/input_list.h"
#include "gui/command_slots.h"
#include "pictures/picture_sets.h"

#include <QMainWindow>

#include <memory>

class ConversionCommands;
class FileListCommands;
class HelpCommands;
class InputSelection;
class ListCommands;
class OutputBoxes;
class PreferencesCommands;
class PreviewCommands;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class QTreeView;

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

  void LayoutMainWindow();
  void Run(Command command) const { slots_.Run(command); }

  WindowShow ShowState() const;
  // Left and top of the frame, width and height of the window itself: the pair that the next
  // start's move and resize give back unchanged.
  WindowFrame Frame() const;

  QTreeView* FileList() const;
  QComboBox* OutputFolderBox() const;
  QComboBox* OutputFormatBox() const;
  QPushButton* ConvertButton() const { return convertButton_; }
  QLabel& Status() const { return *statusField_; }

  FileListCommands& Rows() const { return *fileList_; }
  OutputBoxes& Outputs() const { return *outputs_; }
  InputSelection& Input() const { return *input_; }
  ListCommands& Lists() const { return *lists_; }
  PreviewCommands& Previews() const { return *preview_; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void New();
  QAction* NewAction(Command command, PictureSet set, QObject* parent) const;

  CommandSlots slots_;
  InputList inputs_;  // the files to convert; the file list shows them and every command reads them here
  QToolBar* toolbar_ = nullptr;
  QMenu* fileListMenu_ = nullptr;
  QWidget* contentArea_ = nullptr;
  QPushButton* convertButton_ = nullptr;
  QLabel* statusField_ = nullptr;
  // Made in the content area, which owns them.
  FileListCommands* fileList_ = nullptr;
  OutputBoxes* outputs_ = nullptr;
  PreviewCommands* preview_ = nullptr;  // a child of the window, as its preview window is
  std::unique_ptr<ListCommands> lists_;
  std::unique_ptr<InputSelection> input_;
  std::unique_ptr<ConversionCommands> conversion_;
  std::unique_ptr<HelpCommands> help_;
  std::unique_ptr<PreferencesCommands> preferences_;
};
