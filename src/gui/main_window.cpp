/*
 * Builds the main window from the command tables. The menus and toolbar become actions that call
 * Run, and Run passes the command to slots_, where each part has connected its own commands. The
 * constructor makes the parts in dependency order: the file list and output boxes first, then the
 * list commands, input selection, preview and conversion that take them. BuildMenus, BuildToolbar
 * and BuildSideButtons can be called again to replace their bars. Every resize measures the space
 * left between the bars and places the controls with LayoutFor.
 */
#include "gui/main_window.h"

#include "app/program.h"
#include "batch/input_list.h"
#include "gui/conversion_commands.h"
#include "gui/enter_key.h"
#include "gui/file_list_commands.h"
#include "gui/help_commands.h"
#include "gui/input_selection.h"
#include "gui/list_commands.h"
#include "gui/main_layout.h"
#include "gui/mnemonics.h"
#include "gui/output_boxes.h"
#include "gui/picture_pixmaps.h"
#include "gui/preferences/preferences_command.h"
#include "gui/preview_commands.h"
#include "gui/program_identity.h"
#include "gui/screen_placement.h"
#include "settings/settings.h"
#include "texts/language_table.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace {

QString Text(std::string_view group, std::string_view key) { return QString::fromStdString(LangText(group, key)); }
// Each caption is looked up in the "Menu" group under the command's key.
QString MenuText(Command command) { return Text("Menu", CommandOf(command).key); }

// Parses the table's portable text, so "Ctrl+Del; Del" gives two key sequences, and "" gives none.
QList<QKeySequence> ShortcutsOf(Command command) {
  const std::string_view shortcuts = CommandOf(command).shortcut;
  return QKeySequence::listFromString(QString::fromLatin1(shortcuts.data(), static_cast<qsizetype>(shortcuts.size())));
}

// The letters of the Alt shortcuts the commands hold (Alt+X, Exit): a menu's mnemonic must not take
// one of them.
QString AltShortcutLetters() {
  // Only one-key sequences whose modifier is exactly Alt count. Alt+X on Exit gives "X", which
  // WithMnemonics lowercases.
  QString letters;
  for (const MenuRow& menu : MainMenus())
    for (const BarEntry& entry : menu.entries)
      if (entry)
        for (const QKeySequence& keys : ShortcutsOf(*entry))
          if (keys.count() == 1 && keys[0].keyboardModifiers() == Qt::AltModifier) letters += QChar(keys[0].key());
  return letters;
}

constexpr int kConvertPictureSize = 64;

}  // namespace

MainWindow::MainWindow() {
  ShowProgramIdentity();
  setWindowTitle(QString::fromStdString(ProgramTitle()));
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  setAcceptDrops(true);
  // The bars are fixed: no menu for hiding the toolbar.
  setContextMenuPolicy(Qt::NoContextMenu);
  // The stored place may lie off every screen now (another screen layout or scale factor, a
  // hand-edited file): the window opens whole on a screen.
  const QPoint storedPlace(settings.window.x, settings.window.y);
  const QSize storedSize(settings.window.width, settings.window.height);
  // The stored position and size are fitted inside the screen area found for them, and never made
  // smaller than the minimum size.
  const QRect placed =
      InsideArea(storedPlace, storedSize, minimumSize(), kUsualDecoration, AvailableAreaFor(storedPlace, storedSize));
  move(placed.topLeft());
  resize(placed.size());

  BuildMenus();
  // F10 opens the menu bar, as in the desktop's other programs.
  auto* menuKey = new QAction(this);
  menuKey->setShortcut(Qt::Key_F10);
  connect(menuKey, &QAction::triggered, this, [this] {
    // Activates the first menu, File, when the bar has any menus.
    if (!menuBar()->actions().isEmpty()) menuBar()->setActiveAction(menuBar()->actions().first());
  });
  addAction(menuKey);
  BuildToolbar();
  // A stretch of 1 lets the status text take the whole width of the status bar.
  statusField_ = new QLabel(statusBar());
  statusBar()->addWidget(statusField_, 1);

  auto* holder = new QWidget(this);
  setCentralWidget(holder);
  contentArea_ = new QWidget(holder);
  // In the content area in the order a screen reader and the Tab key meet them.
  fileList_ = new FileListCommands(contentArea_, inputs_, slots_);
  // fileListMenu_ was made by BuildMenus above. On that first call fileList_ was still null, so
  // the menu is set here.
  fileList_->SetContextMenu(fileListMenu_);
  outputs_ = new OutputBoxes(contentArea_);
  convertButton_ = new QPushButton(contentArea_);
  convertButton_->setIconSize(QSize(kConvertPictureSize, kConvertPictureSize));
  convertButton_->setToolTip(Text("General", "Convert"));
  convertButton_->setAccessibleName(Text("General", "Convert"));
  connect(convertButton_, &QPushButton::clicked, this, [this] { Run(Command::Convert); });
  PressOnEnter(*convertButton_);

  // The lambda reads input_ only when a task calls it. input_ is made on the next line, before any
  // task can run.
  lists_ = std::make_unique<ListCommands>(
      TaskWindowHost{*this, *statusField_, [this](size_t most) { return input_->ShowAddedRows(most); }},
      fileList_->Model());
  input_ = std::make_unique<InputSelection>(*this, fileList_->Model(), *outputs_, *lists_);
  // The preview comes before conversion, which takes the preview's worker.
  preview_ = new PreviewCommands(*this, *fileList_, *outputs_);
  conversion_ = std::make_unique<ConversionCommands>(*this, *statusField_, inputs_, *outputs_, preview_->Worker());
  help_ = std::make_unique<HelpCommands>(*this, *statusField_);
  preferences_ = std::make_unique<PreferencesCommands>(*this);
  // Each part connects its own commands in slots_. The window keeps only New and Exit.
  slots_.Connect(Command::New, [this] { New(); });
  slots_.Connect(Command::Exit, [this] { close(); });
  fileList_->ConnectTo(slots_);
  outputs_->ConnectTo(slots_);
  lists_->ConnectTo(slots_);
  input_->ConnectTo(slots_);
  conversion_->ConnectTo(slots_);
  preview_->ConnectTo(slots_);
  help_->ConnectTo(slots_);
  preferences_->ConnectTo(slots_);

  // Comes after outputs_ exists and its commands are connected. It ends by laying out the window.
  BuildSideButtons();
  RefreshPictures();
}

MainWindow::~MainWindow() {
  // The rows read the input list, a member that ends before the window's children would; the preview
  // follows the rows, so it goes before them.
  delete preview_;
  delete fileList_;
}

void MainWindow::Prepare() {
  // "New" resets the job and with it the run keyword: screenshot mode is told before.
  const bool screenshotMode = job.runKeyword == "T";
  // Only a stored value of exactly 1 maximises the window.
  if (settings.window.isMaximized == 1) setWindowState(windowState() | Qt::WindowMaximized);
  outputs_->FillFormatBox();
  New();
  show();
  // Lays the controls out once more with the size the window really got from the desktop.
  QCoreApplication::postEvent(this, new QResizeEvent(size(), size()));
  // Screenshot mode skips the scheduled update check.
  if (!screenshotMode) help_->ScheduledUpdateCheck();
}

QTreeView* MainWindow::FileList() const { return fileList_->View(); }

QComboBox* MainWindow::OutputFolderBox() const { return outputs_->FolderBox(); }

QComboBox* MainWindow::OutputFormatBox() const { return outputs_->FormatBox(); }

// The action belongs to `parent`, so replacing a bar or menu also deletes its actions. The command
// is captured by value.
QAction* MainWindow::NewAction(Command command, PictureSet set, QObject* parent) const {
  const CommandRow& row = CommandOf(command);
  auto* action = new QAction(IconOf(set, row.picture), MenuText(command), parent);
  connect(action, &QAction::triggered, this, [this, command] { Run(command); });
  return action;
}

void MainWindow::BuildMenus() {
  // The old context menu is dropped first, and a new one is built below from the new Edit actions.
  // On the first call the pointer is null.
  delete fileListMenu_;
  auto* bar = new QMenuBar(this);
  QList<QAction*> editActions;
  QStringList menuCaptions;
  for (const MenuRow& menuRow : MainMenus()) menuCaptions.append(Text("Menu", menuRow.key));
  // Menu captions avoid the Alt shortcut letters, so Alt+X stays with Exit instead of opening a
  // menu.
  const QStringList menuTexts = WithMnemonics(menuCaptions, AltShortcutLetters());
  for (size_t m = 0; m < MainMenus().size(); ++m) {
    const MenuRow& menuRow = MainMenus()[m];
    QMenu* menu = bar->addMenu(menuTexts[static_cast<qsizetype>(m)]);
    QStringList captions;
    for (const BarEntry& entry : menuRow.entries)
      if (entry) captions.append(MenuText(*entry));
    // Each menu's item mnemonics are chosen on their own, with no reserved letters. There is one
    // text per command, in entry order.
    const QStringList texts = WithMnemonics(captions);
    // The item index counts commands only, so a separator does not shift the texts.
    qsizetype item = 0;
    for (const BarEntry& entry : menuRow.entries) {
      if (!entry) {
        menu->addSeparator();
        continue;
      }
      QAction* action = NewAction(*entry, PictureSet::SmallIcons, menu);
      action->setText(texts[item++]);
      action->setShortcuts(ShortcutsOf(*entry));
      menu->addAction(action);
      // This compares the entry lists by value. Only the Edit menu is made from
      // ContextMenuEntries, so its actions are the ones collected.
      if (menuRow.entries == ContextMenuEntries()) editActions.append(action);
    }
  }
  setMenuBar(bar);  // deletes the previous bar with its menus and actions

  // The file list's context menu shares the Edit menu's actions.
  fileListMenu_ = new QMenu(this);
  // editActions holds one action per command of ContextMenuEntries, in order, so walking both
  // lists together pairs each entry with its action.
  auto editAction = editActions.cbegin();
  for (const BarEntry& entry : ContextMenuEntries()) {
    if (entry) fileListMenu_->addAction(*editAction++);
    else fileListMenu_->addSeparator();
  }
  // On the first call, from the constructor, the file list does not exist yet.
  if (fileList_) fileList_->SetContextMenu(fileListMenu_);
}
void MainWindow::BuildToolbar() {
  // On a rebuild the old toolbar is taken off the window before it is deleted.
  if (toolbar_) {
    removeToolBar(toolbar_);
    delete toolbar_;
  }
  toolbar_ = new QToolBar(this);
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // The button size follows the interface size in the settings.
  const int side = ToolbarIconSize(settings.interface.size);
  toolbar_->setIconSize(QSize(side, side));
  for (const BarEntry& entry : ToolbarEntries()) {
    if (!entry) {
      toolbar_->addSeparator();
      continue;
    }
    QAction* action = NewAction(*entry, PictureSet::ToolbarIcons, toolbar_);
    action->setToolTip(MenuText(*entry));
    toolbar_->addAction(action);
    // The buttons show only pictures, so each also gets the command's caption as its accessible
    // name.
    toolbar_->widgetForAction(action)->setAccessibleName(MenuText(*entry));
  }
  addToolBar(Qt::TopToolBarArea, toolbar_);
}

void MainWindow::BuildSideButtons() {
  outputs_->BuildSideButtons(slots_);
  // Keyboard order follows the window from top to bottom.
  setTabOrder(FileList(), OutputFolderBox());
  setTabOrder(OutputFolderBox(), outputs_->FolderButton());
  setTabOrder(outputs_->FolderButton(), OutputFormatBox());
  setTabOrder(OutputFormatBox(), outputs_->FormatButton());
  setTabOrder(outputs_->FormatButton(), convertButton_);
  // Lays the window out again so the new buttons are placed.
  LayoutMainWindow();
}

void MainWindow::RefreshPictures() {
  convertButton_->setIcon(IconOf(PictureSet::Buttons, "Convert"));
  outputs_->RefreshPictures();
}

// The output folder box is filled before ResetJob and the list is cleared after it, leaving no
// rows from the previous job.
void MainWindow::New() {
  outputs_->FillOutputFolderBox();
  ResetJob();
  fileList_->Model().Clear();
  outputs_->ClearFolderChoice();  // the next added file chooses it
  statusField_->setText(Text("General", "Ready"));
  FileList()->setFocus();
}

void MainWindow::LayoutMainWindow() {
  // Resizes can arrive before the constructor has made the content area, and then there is nothing
  // to place.
  if (!contentArea_) return;
  // A missing or hidden bar takes no height.
  const auto barHeight = [](const QWidget* bar) { return bar && !bar->isHidden() ? bar->height() : 0; };
  const int width = this->width();
  // For example, a 600-pixel window with a 25-pixel menu bar, a 40-pixel toolbar and a 25-pixel
  // status bar leaves 510 for the content.
  const int contentHeight = height() - barHeight(menuWidget()) - barHeight(toolbar_) - barHeight(statusBar());
  const MainLayout layout = LayoutFor(width, contentHeight);
  contentArea_->setGeometry(layout.contentArea);
  FileList()->setGeometry(layout.fileList);
  // The filename column takes the list width less 30.
  FileList()->setColumnWidth(0, layout.filenameColumnWidth);
  outputs_->Place(layout);
  convertButton_->setGeometry(layout.convertButton);
  update();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  LayoutMainWindow();
}

// Both entering and moving over the window accept a drag only as a copy carrying files.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) { InputSelection::TakeAsCopy(event); }

void MainWindow::dragMoveEvent(QDragMoveEvent* event) { InputSelection::TakeAsCopy(event); }

void MainWindow::dropEvent(QDropEvent* event) { input_->Drop(event); }

WindowShow MainWindow::ShowState() const {
  // Minimized is checked first, so a window that is both minimized and maximized reports
  // Minimized.
  if (isMinimized()) return WindowShow::Minimized;
  if (isMaximized()) return WindowShow::Maximized;
  return WindowShow::Normal;
}

// x() and y() include the frame, while width() and height() exclude it.
WindowFrame MainWindow::Frame() const { return {x(), y(), width(), height()}; }
