#include "gui/main_window.h"

#include "app/program.h"
#include "batch/add_file.h"
#include "batch/input_list.h"
#include "batch/recent_folders.h"
#include "engine/formats/format_table.h"
#include "gui/enter_key.h"
#include "gui/main_layout.h"
#include "gui/mnemonics.h"
#include "gui/picture_pixmaps.h"
#include "gui/program_identity.h"
#include "gui/screen_placement.h"
#include "platform/program_data.h"
#include "platform/shell_open.h"
#include "settings/settings.h"
#include "texts/language_table.h"
#include "texts/maker.h"

#include <QApplication>

#include <algorithm>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QString Text(std::string_view group, std::string_view key) { return QString::fromStdString(LangText(group, key)); }
QString MenuText(Command command) { return Text("Menu", CommandOf(command).key); }

QList<QKeySequence> ShortcutsOf(Command command) {
  const std::string_view shortcuts = CommandOf(command).shortcut;
  return QKeySequence::listFromString(QString::fromLatin1(shortcuts.data(), static_cast<qsizetype>(shortcuts.size())));
}

// The letters of the Alt shortcuts the commands hold (Alt+X, Exit): a menu's mnemonic must not take
// one of them.
QString AltShortcutLetters() {
  QString letters;
  for (const MenuRow& menu : MainMenus())
    for (const BarEntry& entry : menu.entries)
      if (entry)
        for (const QKeySequence& keys : ShortcutsOf(*entry))
          if (keys.count() == 1 && keys[0].keyboardModifiers() == Qt::AltModifier) letters += QChar(keys[0].key());
  return letters;
}

constexpr int kSmallIconSize = 16;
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
  const QPoint storedPlace(settings.x, settings.y);
  const QSize storedSize(settings.width, settings.height);
  const QRect placed =
      InsideArea(storedPlace, storedSize, minimumSize(), kUsualDecoration, AvailableAreaFor(storedPlace, storedSize));
  move(placed.topLeft());
  resize(placed.size());

  BuildMenus();
  // F10 opens the menu bar, as in the desktop's other programs.
  auto* menuKey = new QAction(this);
  menuKey->setShortcut(Qt::Key_F10);
  connect(menuKey, &QAction::triggered, this, [this] {
    if (!menuBar()->actions().isEmpty()) menuBar()->setActiveAction(menuBar()->actions().first());
  });
  addAction(menuKey);
  BuildToolbar();
  statusField_ = new QLabel(statusBar());
  statusBar()->addWidget(statusField_, 1);

  auto* holder = new QWidget(this);
  setCentralWidget(holder);
  contentArea_ = new QWidget(holder);

  fileList_ = new QTreeWidget(contentArea_);
  fileList_->setColumnCount(1);
  fileList_->setHeaderLabels({Text("General", "Filename")});
  fileList_->header()->setStretchLastSection(false);
  fileList_->setRootIsDecorated(false);
  fileList_->setUniformRowHeights(true);
  fileList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  fileList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Paths that differ only in their names must look different: a long one loses its middle.
  fileList_->setTextElideMode(Qt::ElideMiddle);
  fileList_->setContextMenuPolicy(Qt::CustomContextMenu);
  fileList_->setAccessibleName(Text("General", "Filename"));
  fileList_->viewport()->installEventFilter(this);
  connect(fileList_, &QWidget::customContextMenuRequested, this, &MainWindow::ShowFileListMenu);

  outputFolderLabel_ = new QLabel(Text("General", "Output Folder"), contentArea_);
  // Top-aligned as the label sits just 15 pixels above its box.
  outputFolderLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  outputFolderBox_ = new QComboBox(contentArea_);
  outputFolderBox_->setAccessibleName(outputFolderLabel_->text());
  outputFolderLabel_->setBuddy(outputFolderBox_);
  connect(outputFolderBox_, &QComboBox::currentIndexChanged, this,
          [this] { job.outputFolder = outputFolderBox_->currentText().toStdString(); });

  outputFormatLabel_ = new QLabel(Text("General", "Output Format"), contentArea_);
  outputFormatLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  outputFormatBox_ = new QComboBox(contentArea_);
  outputFormatBox_->setAccessibleName(outputFormatLabel_->text());
  outputFormatLabel_->setBuddy(outputFormatBox_);
  connect(outputFormatBox_, &QComboBox::currentIndexChanged, this, [this] {
    const int row = outputFormatBox_->currentData().toInt();
    if (outputFormatBox_->currentIndex() >= 0 && row >= 0 && row < static_cast<int>(OutputFormats().size()))
      settings.outputFormat = OutputFormats()[static_cast<size_t>(row)].extension;
  });

  convertButton_ = new QPushButton(contentArea_);
  convertButton_->setIconSize(QSize(kConvertPictureSize, kConvertPictureSize));
  convertButton_->setToolTip(Text("General", "Convert"));
  convertButton_->setAccessibleName(Text("General", "Convert"));
  connect(convertButton_, &QPushButton::clicked, this, [this] { Run(Command::Convert); });
  PressOnEnter(*convertButton_);

  BuildSideButtons();
  RefreshPictures();
  SetAddedFileListener([this](const std::string& path) { addedRows_.Push(path); });
}

MainWindow::~MainWindow() { SetAddedFileListener(nullptr); }

void MainWindow::Prepare() {
  // "New" resets the job and with it the run keyword: screenshot mode is told before.
  const bool screenshotMode = job.runKeyword == "T";
  if (settings.isMaximized == 1) setWindowState(windowState() | Qt::WindowMaximized);
  FillFormatBox();
  New();
  show();
  // Lays the controls out once more with the size the window really got from the desktop.
  QCoreApplication::postEvent(this, new QResizeEvent(size(), size()));
  if (!screenshotMode) ScheduledUpdateCheck();
}

QAction* MainWindow::NewAction(Command command, PictureSet set, QObject* parent) {
  const CommandRow& row = CommandOf(command);
  auto* action = new QAction(IconOf(set, row.picture), MenuText(command), parent);
  connect(action, &QAction::triggered, this, [this, command] { Run(command); });
  return action;
}

void MainWindow::BuildMenus() {
  delete fileListMenu_;
  auto* bar = new QMenuBar(this);
  QList<QAction*> editActions;
  QStringList menuCaptions;
  for (const MenuRow& menuRow : MainMenus()) menuCaptions.append(Text("Menu", menuRow.key));
  const QStringList menuTexts = WithMnemonics(menuCaptions, AltShortcutLetters());
  for (size_t m = 0; m < MainMenus().size(); ++m) {
    const MenuRow& menuRow = MainMenus()[m];
    QMenu* menu = bar->addMenu(menuTexts[static_cast<qsizetype>(m)]);
    QStringList captions;
    for (const BarEntry& entry : menuRow.entries)
      if (entry) captions.append(MenuText(*entry));
    const QStringList texts = WithMnemonics(captions);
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
      if (menuRow.entries == ContextMenuEntries()) editActions.append(action);
    }
  }
  setMenuBar(bar);  // deletes the previous bar with its menus and actions

  fileListMenu_ = new QMenu(this);
  auto editAction = editActions.cbegin();
  for (const BarEntry& entry : ContextMenuEntries()) {
    if (entry)
      fileListMenu_->addAction(*editAction++);
    else
      fileListMenu_->addSeparator();
  }
}

void MainWindow::BuildToolbar() {
  if (toolbar_) {
    removeToolBar(toolbar_);
    delete toolbar_;
  }
  toolbar_ = new QToolBar(this);
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  const int side = ToolbarIconSize(settings.uiSize);
  toolbar_->setIconSize(QSize(side, side));
  for (const BarEntry& entry : ToolbarEntries()) {
    if (!entry) {
      toolbar_->addSeparator();
      continue;
    }
    QAction* action = NewAction(*entry, PictureSet::ToolbarIcons, toolbar_);
    action->setToolTip(MenuText(*entry));
    toolbar_->addAction(action);
    toolbar_->widgetForAction(action)->setAccessibleName(MenuText(*entry));
  }
  addToolBar(Qt::TopToolBarArea, toolbar_);
}

QToolButton* MainWindow::NewSideButton(Command command) {
  auto* button = new QToolButton(contentArea_);
  button->setAutoRaise(true);
  button->setIconSize(QSize(kSmallIconSize, kSmallIconSize));
  button->setIcon(IconOf(PictureSet::SmallIcons, CommandOf(command).picture));
  button->setToolTip(MenuText(command));
  button->setAccessibleName(MenuText(command));
  connect(button, &QToolButton::clicked, this, [this, command] { Run(command); });
  PressOnEnter(*button);
  button->show();
  return button;
}

void MainWindow::BuildSideButtons() {
  delete outputFolderButton_;
  delete outputFormatButton_;
  outputFolderButton_ = NewSideButton(Command::SelectOutputFolder);
  outputFormatButton_ = NewSideButton(Command::OutputFormatOptions);
  // Keyboard order follows the window from top to bottom.
  setTabOrder(fileList_, outputFolderBox_);
  setTabOrder(outputFolderBox_, outputFolderButton_);
  setTabOrder(outputFolderButton_, outputFormatBox_);
  setTabOrder(outputFormatBox_, outputFormatButton_);
  setTabOrder(outputFormatButton_, convertButton_);
  LayoutMainWindow();
}

void MainWindow::RefreshPictures() {
  convertButton_->setIcon(IconOf(PictureSet::Buttons, "Convert"));
  const QIcon folder = IconOf(PictureSet::SmallIcons, "FavFolder");
  for (int i = 0; i < outputFolderBox_->count(); ++i) outputFolderBox_->setItemIcon(i, folder);
  const QIcon format = IconOf(PictureSet::SmallIcons, "New");
  for (int i = 0; i < outputFormatBox_->count(); ++i) outputFormatBox_->setItemIcon(i, format);
}

void MainWindow::FillFormatBox() {
  const QSignalBlocker quiet(outputFormatBox_);  // filling is not the user's choice
  outputFormatBox_->clear();
  const QIcon picture = IconOf(PictureSet::SmallIcons, "New");
  const auto formats = OutputFormats();
  int selected = 0;
  for (size_t row = 0; row < formats.size(); ++row) {
    outputFormatBox_->addItem(picture, QString::fromStdString(DisplayText(formats[row], true)), static_cast<int>(row));
    if (settings.outputFormat == formats[row].extension) selected = static_cast<int>(row);
  }
  outputFormatBox_->setCurrentIndex(selected);
}

void MainWindow::FillOutputFolderBox() {
  const QSignalBlocker quiet(outputFolderBox_);
  outputFolderBox_->clear();
  const QIcon picture = IconOf(PictureSet::SmallIcons, "FavFolder");
  for (int i = 0; i < settings.outFoldersNumber; ++i) {
    const std::string folder = RecentOutputFolder(i);
    if (!folder.empty()) outputFolderBox_->addItem(picture, QString::fromStdString(folder));
  }
  // Without recent folders the box still offers one (empty) item to open.
  if (outputFolderBox_->count() == 0) outputFolderBox_->addItem(picture, QString());
  const int chosen = outputFolderBox_->findText(QString::fromStdString(job.outputFolder), Qt::MatchExactly);
  outputFolderBox_->setCurrentIndex(std::max(chosen, 0));
}

void MainWindow::New() {
  FillOutputFolderBox();
  ResetJob();
  inputList.Clear();
  fileList_->clear();
  outputFolderBox_->setCurrentIndex(-1);  // no folder chosen: the next added file chooses it
  ShowStatus(Text("General", "Ready"));
  fileList_->setFocus();
}

void MainWindow::ShowStatus(const QString& text) { statusField_->setText(text); }

QString MainWindow::ShownStatus() const { return statusField_->text(); }

void MainWindow::LayoutMainWindow() {
  if (!contentArea_) return;
  const auto barHeight = [](const QWidget* bar) { return bar && !bar->isHidden() ? bar->height() : 0; };
  const int width = this->width();
  const int contentHeight = height() - barHeight(menuWidget()) - barHeight(toolbar_) - barHeight(statusBar());
  const MainLayout layout = LayoutFor(width, contentHeight);
  contentArea_->setGeometry(layout.contentArea);
  fileList_->setGeometry(layout.fileList);
  fileList_->setColumnWidth(0, layout.filenameColumnWidth);
  outputFolderLabel_->setGeometry(layout.outputFolderLabel);
  outputFolderBox_->setGeometry(layout.outputFolderBox);
  outputFolderButton_->setGeometry(layout.outputFolderButton);
  outputFormatLabel_->setGeometry(layout.outputFormatLabel);
  outputFormatBox_->setGeometry(layout.outputFormatBox);
  outputFormatButton_->setGeometry(layout.outputFormatButton);
  convertButton_->setGeometry(layout.convertButton);
  update();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  LayoutMainWindow();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fileList_->viewport() && event->type() == QEvent::MouseButtonDblClick &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Run(Command::SelectInputFiles);
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ShowFileListMenu(const QPoint& position) {
  if (fileList_->selectedItems().isEmpty()) return;  // nothing to act on
  fileListMenu_->popup(fileList_->viewport()->mapToGlobal(position));
}

void MainWindow::Run(Command command) {
  // The list commands act only on the list the user is working in: with the focus elsewhere
  // (the format box, say) their shortcuts do nothing.
  const bool listHasFocus = fileList_->hasFocus();
  switch (command) {
    case Command::New: New(); break;
    case Command::SelectInputFiles: OpenInputChooser(); break;
    case Command::SelectOutputFolder: SelectOutputFolder(); break;
    case Command::OutputFormatOptions: OutputFormatOptions(); break;
    case Command::ImportInputFiles: ImportInputFiles(); break;
    case Command::ExportInputFiles: ExportInputFiles(); break;
    case Command::Exit: close(); break;
    case Command::Copy: if (listHasFocus) CopyRows(); break;
    case Command::Delete: if (listHasFocus) DeleteRows(); break;
    case Command::SelectAll: if (listHasFocus) SelectAllRows(); break;
    case Command::Convert: StartConversion(); break;
    case Command::CustomConverter: CustomConverter(); break;
    case Command::Preferences: Preferences(); break;
    case Command::Manual: ShellOpen(ProgramDataPath("vantorel.html")); break;
    case Command::SendFeedback:
      ShellOpen("mailto:" + std::string(MakerSupportAddress) + "?subject=" + ProgramTitle() + " Feedback");
      break;
    case Command::VisitHomepage: ShellOpen(std::string(MakerProgramPage)); break;
    case Command::CheckForNewVersion: CheckForNewVersion(); break;
    case Command::About: About(); break;
  }
}

WindowShow MainWindow::ShowState() const {
  if (isMinimized()) return WindowShow::Minimized;
  if (isMaximized()) return WindowShow::Maximized;
  return WindowShow::Normal;
}

WindowFrame MainWindow::Frame() const { return {x(), y(), width(), height()}; }
