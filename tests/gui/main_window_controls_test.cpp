// The main window's controls as a user meets them: menus, toolbar, boxes, layout, commands.
#include "batch/input_list.h"
#include "file_list_rows.h"
#include "gui/main_window.h"
#include "gui/output_boxes.h"
#include "pictures/picture_sets.h"
#include "platform/shell_open.h"
#include "settings/settings.h"
#include "window_driver.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <string>
#include <vector>

namespace {

// Builds a main window from the window defaults at position 0,0 with the given size, 510 by 330
// unless a test asks otherwise. Prepare shows it, and the event pass lets its layout settle before
// any test measures it.
struct PreparedWindow {
  explicit PreparedWindow(int width = 510, int height = 330) {
    ResetSettings(DefaultSet::Window);
    settings.window.x = 0;
    settings.window.y = 0;
    settings.window.width = width;
    settings.window.height = height;
    window = std::make_unique<MainWindow>();
    window->Prepare();
    QCoreApplication::processEvents();
  }
  // Walks every child of type T and returns the first whose accessible name matches, or nullptr.
  // When two widgets share a name, whichever findChildren yields first wins.
  template <typename T>
  T* Find(const QString& accessibleName) const {
    for (T* widget : window->findChildren<T*>())
      if (widget->accessibleName() == accessibleName) return widget;
    return nullptr;
  }
  std::unique_ptr<MainWindow> window;
};

// Caption, shortcut text and separators of a menu as one line: "New\tCtrl+N|-|...".
std::string Describe(const QMenu* menu) {
  // Joins the items with "|", writes "-" for a separator and adds a tab and the shortcut text when
  // one is set. It also expects every non-separator item to carry an icon, so a missing picture
  // fails the calling test.
  std::string text;
  for (const QAction* action : menu->actions()) {
    if (!text.empty()) text += "|";
    if (action->isSeparator()) {
      text += "-";
      continue;
    }
    text += action->text().toStdString();
    if (!action->shortcut().isEmpty()) text += "\t" + action->shortcut().toString().toStdString();
    EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
  }
  return text;
}

}  // namespace

// The menu bar must hold exactly four menus. Each is checked for its caption with mnemonic and for
// its items as Describe writes them.
TEST(MainWindowControls, MenusShowTheirCaptionsShortcutsPicturesAndSeparators) {
  const PreparedWindow prepared;
  const QList<QAction*> menus = prepared.window->menuBar()->actions();
  ASSERT_EQ(menus.size(), 4);
  // Each caption with its mnemonic: a letter no other item of its menu (or no other menu, nor Alt+X)
  // has taken.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"&File",
       "&New\tCtrl+N|-|&Add Input Files...|&Select Output Folder...|-|&Import Files...|&Export "
       "Files...|-|E&xit\tAlt+X"},
      {"&Edit", "&Copy\tCtrl+C|&Delete\tCtrl+Del|-|&Select All\tCtrl+A"},
      {"&Converter", "&Convert\tF5|&Show Preview...\tCtrl+P|-|&Find a File Converter...|-|&Preferences..."},
      {"&Help",
       "&User Manual...\tF1|-|&Send Feedback|&Visit the Program's Homepage|&Check For a New Version|-|&About..."},
  };
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(menus[i]->text().toStdString(), expected[i].first);
    EXPECT_EQ(Describe(menus[i]->menu()), expected[i].second);
  }
}

// Each pair is an interface size setting and the icon side it must give: 0 to 4 map to 16, 24, 32,
// 48 and 64. The out-of-range 7 falls back to 16. The icons are reloaded before each window so the
// toolbar picks up the size.
TEST(MainWindowControls, ToolbarHasNineButtonsWithTooltipsAtTheChosenIconSize) {
  for (const auto& [uiSize, side] :
       std::vector<std::pair<int, int>>{{0, 16}, {1, 24}, {2, 32}, {3, 48}, {4, 64}, {7, 16}}) {
    ResetSettings(DefaultSet::Window);
    settings.interface.size = uiSize;
    LoadBuiltinToolbarIcons();
    MainWindow window;
    const QList<QToolBar*> bars = window.findChildren<QToolBar*>();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars[0]->iconSize(), QSize(side, side)) << uiSize;
    std::string layout;
    for (const QAction* action : bars[0]->actions()) {
      if (!layout.empty()) layout += "|";
      layout += action->isSeparator() ? "-" : action->toolTip().toStdString();
      if (!action->isSeparator()) {
        // widgetForAction takes a non-const action, hence the cast. The button built for each
        // action must carry the tooltip as its accessible name.
        EXPECT_EQ(bars[0]->widgetForAction(const_cast<QAction*>(action))->accessibleName(), action->toolTip());
        EXPECT_EQ(action->icon().actualSize(QSize(side, side)), QSize(side, side)) << action->toolTip().toStdString();
      }
    }
    // Nine buttons and three separators, in this order, at every size.
    EXPECT_EQ(
        layout,
        "New|Add Input Files...|Select Output Folder...|-|Preferences...|-|Convert|-|User Manual...|Send Feedback|"
        "Visit the Program's Homepage|Check For a New Version");
  }
  // Puts the size back to 2 and reloads the toolbar pictures so that the loop's last size, 7, does
  // not carry into later tests.
  settings.interface.size = 2;
  LoadBuiltinToolbarIcons();
}

TEST(MainWindowControls, LayoutFollowsTheWindowSize) {
  PreparedWindow prepared;
  MainWindow& window = *prepared.window;
  const auto* list = prepared.window->FileList();
  const auto* folderBox = prepared.Find<QComboBox>("Output Folder:");
  const auto* formatBox = prepared.Find<QComboBox>("Output Format:");
  ASSERT_TRUE(folderBox);
  // The side button shares its name with the toolbar's button; it lives beside the boxes.
  const auto sideButton = [&](const QString& name) {
    for (QToolButton* button : folderBox->parentWidget()->findChildren<QToolButton*>())
      if (button->accessibleName() == name) return button;
    return static_cast<QToolButton*>(nullptr);
  };
  const auto* folderButton = sideButton("Select Output Folder...");
  const auto* formatButton = sideButton("Options...");
  const auto* convert = prepared.Find<QPushButton>("Convert");
  ASSERT_TRUE(list && formatBox && folderButton && formatButton && convert);
  // The first label under the boxes' parent is taken as the folder box's caption.
  const auto* folderLabel = qobject_cast<const QLabel*>(folderBox->parentWidget()->findChildren<QLabel*>()[0]);
  ASSERT_TRUE(folderLabel);

  // Positions inside the content area, which starts at the left edge below the toolbar.
  const auto place = [&](const QWidget* widget) { return QRect(widget->mapTo(&window, QPoint()), widget->size()); };
  // top is the height of the menu bar and toolbar together. U is the height left between them and
  // the status bar. The expected rectangles are written against these two values.
  const int top = window.menuBar()->height() + window.findChild<QToolBar*>()->height();
  const int W = window.width();
  const int U = window.height() - top - window.statusBar()->height();
  ASSERT_EQ(W, 510);
  // At W = 510 the list is 380 wide (W - 130), with a 10 pixel margin at left and top. Its first
  // column is 350 (W - 160). The Convert button sits at x 400 (W - 110), leaving 10 pixels at the
  // right edge.
  EXPECT_EQ(place(list), QRect(10, top + 10, W - 130, U - 109));
  EXPECT_EQ(list->header()->sectionSize(0), W - 160);
  EXPECT_EQ(place(folderLabel), QRect(10, top + U - 94, 380, 20));
  EXPECT_EQ(place(folderBox), QRect(10, top + U - 79, W - 130, 21));
  EXPECT_EQ(place(folderButton), QRect(W - 114, top + U - 80, 24, 24));
  EXPECT_EQ(place(formatBox), QRect(10, top + U - 39, W - 130, 21));
  EXPECT_EQ(place(formatButton), QRect(W - 114, top + U - 40, 24, 24));
  EXPECT_EQ(place(convert), QRect(W - 110, top + 10, 100, 100));

  // 100 more each way: list and boxes 100 wider, list 100 taller, the lower controls 100 down,
  // the buttons 100 to the right.
  const QRect listBefore = place(list), folderBefore = place(folderBox), buttonBefore = place(formatButton),
              convertBefore = place(convert);
  // The event pass lets the resize and its layout run before the new positions are read.
  window.resize(W + 100, window.height() + 100);
  QCoreApplication::processEvents();
  // Growing by 100 each way: the list grows in both directions and the folder box moves down and
  // widens. The format button and Convert only move, and the first column widens with the list.
  EXPECT_EQ(place(list), listBefore.adjusted(0, 0, 100, 100));
  EXPECT_EQ(place(folderBox), folderBefore.adjusted(0, 100, 100, 100));
  EXPECT_EQ(place(formatButton), buttonBefore.translated(100, 100));
  EXPECT_EQ(place(convert), convertBefore.translated(100, 0));
  EXPECT_EQ(list->header()->sectionSize(0), W + 100 - 160);
}

TEST(MainWindowControls, FormatBoxListsEveryFormatAndWritesTheChoiceAtOnce) {
  ResetSettings(DefaultSet::Window);
  settings.output.format = "png";
  MainWindow window;
  window.Prepare();
  QComboBox* box = window.OutputFormatBox();
  // 23 formats, each item's data equal to its index and each with an icon. The stored "png" must
  // select the item whose text starts with "PNG ".
  ASSERT_EQ(box->count(), 23);
  EXPECT_EQ(box->itemText(0).toStdString(), "BMP (Windows or OS/2 Bitmap)");
  EXPECT_EQ(box->currentText().toStdString().substr(0, 4), "PNG ");
  for (int i = 0; i < box->count(); ++i) {
    EXPECT_EQ(box->itemData(i).toInt(), i);
    EXPECT_FALSE(box->itemIcon(i).isNull());
  }
  const int tiff = box->findText("TIFF (Tagged Image File Format)");
  ASSERT_GE(tiff, 0);
  const int gif = box->findText("GIF", Qt::MatchStartsWith);
  // Picking GIF in the box writes "gif" to the settings straight away, with no OK step.
  box->setCurrentIndex(gif);
  EXPECT_EQ(settings.output.format, "gif");

  // An unknown stored format falls back to the first item, BMP, when the box is refilled.
  settings.output.format = "nonsense";
  window.Outputs().FillFormatBox();
  EXPECT_EQ(box->currentIndex(), 0);
}

// With no recent folders the box holds one empty item, and nothing is selected.
TEST(MainWindowControls, OutputFolderBoxOffersRecentFoldersOrOneEmptyItem) {
  ResetSettings(DefaultSet::Window);
  MainWindow empty;
  empty.Prepare();
  ASSERT_EQ(empty.OutputFolderBox()->count(), 1);
  EXPECT_EQ(empty.OutputFolderBox()->itemText(0), "");
  EXPECT_EQ(empty.OutputFolderBox()->currentIndex(), -1);

  // Recent folders are tab-separated and appear in stored order, so the second is item 1.
  settings.file.recentOutFolders = "/srv/out/\t/home/me/pics/";
  MainWindow window;
  window.Prepare();
  QComboBox* box = window.OutputFolderBox();
  ASSERT_EQ(box->count(), 2);
  EXPECT_EQ(box->itemText(1), "/home/me/pics/");
  EXPECT_FALSE(box->itemIcon(0).isNull());
  EXPECT_EQ(box->currentIndex(), -1);  // no folder chosen until the user or the first file does
  EXPECT_EQ(job.outputFolder, "");
  // Selecting an item is what sets the job's output folder.
  box->setCurrentIndex(1);
  EXPECT_EQ(job.outputFolder, "/home/me/pics/");
}

// Fills the list and changes the status text and folder selection first, so each expectation below
// proves that New reset it.
TEST(MainWindowControls, NewEmptiesTheListAndShowsReady) {
  PreparedWindow prepared;
  MainWindow& window = *prepared.window;
  ListPaths(window, {"/a/1.bmp", "/a/2.bmp"});
  window.findChild<QStatusBar*>()->findChild<QLabel*>()->setText("Converting...");
  window.OutputFolderBox()->setCurrentIndex(0);
  window.Run(Command::New);
  EXPECT_EQ(RowCount(window.FileList()), 0);
  EXPECT_TRUE(Entries(window).Empty());
  EXPECT_EQ(window.OutputFolderBox()->currentIndex(), -1);
  EXPECT_EQ(window.statusBar()->findChild<QLabel*>()->text(), "Ready");
}

// The window is made active and waited for so that focus changes and key clicks reach the widgets
// named.
TEST(MainWindowControls, ListShortcutsActOnlyWhileTheListHasTheFocus) {
  PreparedWindow prepared;
  MainWindow& window = *prepared.window;
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTreeView* list = window.FileList();
  ListPaths(window, {"/a/1.bmp", "/a/2.bmp", "/a/3.bmp"});

  // Ctrl+A with the format box focused must select no rows.
  window.OutputFormatBox()->setFocus();
  QTest::keyClick(window.OutputFormatBox(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(SelectedRowCount(list), 0);
  const QString formatBefore = window.OutputFormatBox()->currentText();

  list->setFocus();
  // The same keys in the list select all three rows and leave the format box's choice alone.
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(SelectedRowCount(list), 3);
  EXPECT_EQ(window.OutputFormatBox()->currentText(), formatBefore);

  // Delete with the focus in the list: the rows and their entries go.
  list->clearSelection();
  // Only the middle row, "/a/2.bmp", is selected. Ctrl+Del removes it and its entry, and the row
  // after it becomes current.
  SelectRow(list, 1);
  QTest::keyClick(list, Qt::Key_Delete, Qt::ControlModifier);
  ASSERT_EQ(RowCount(list), 2);
  EXPECT_EQ(Entries(window).Size(), 2u);
  EXPECT_EQ(CurrentRowText(list), "/a/3.bmp");
}

TEST(MainWindowControls, HelpCommandsOpenTheirAddresses) {
  const PreparedWindow prepared;
  std::vector<std::string> opened;
  // Replaces the shell opener with a recorder, so each help command stores its target instead of
  // launching it. The opener is cleared again before the checks. Only the manual target's ending
  // is compared.
  SetShellOpener([&opened](const std::string& target) { opened.push_back(target); });
  prepared.window->Run(Command::SendFeedback);
  prepared.window->Run(Command::VisitHomepage);
  prepared.window->Run(Command::Manual);
  SetShellOpener(nullptr);
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], "mailto:support@tarnwick.example?subject=Tarnwick 2.5 Feedback");
  EXPECT_EQ(opened[1], "https://tarnwick.example/vantorel/");
  EXPECT_TRUE(opened[2].ends_with("/vantorel.html")) << opened[2];
}

// Exit hides the window. The second window tests the Alt+X shortcut, which needs an active window
// to receive the key.
TEST(MainWindowControls, ExitAndAltXCloseTheWindow) {
  PreparedWindow prepared;
  prepared.window->Run(Command::Exit);
  EXPECT_FALSE(prepared.window->isVisible());

  PreparedWindow second;
  second.window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(second.window.get()));
  QTest::keyClick(second.window.get(), Qt::Key_X, Qt::AltModifier);
  EXPECT_FALSE(second.window->isVisible());
}

// Rebuilding menus, toolbar and side buttons three times must not pile up duplicates. One toolbar,
// one menu bar with four menus, and no tool buttons placed directly on the window.
TEST(MainWindowControls, ThemeRebuildKeepsOneOfEachBar) {
  PreparedWindow prepared;
  MainWindow& window = *prepared.window;
  for (int i = 0; i < 3; ++i) {
    window.BuildMenus();
    window.BuildToolbar();
    window.BuildSideButtons();
    window.RefreshPictures();
  }
  EXPECT_EQ(window.findChildren<QToolBar*>().size(), 1);
  EXPECT_EQ(window.findChildren<QMenuBar*>().size(), 1);
  EXPECT_EQ(window.menuBar()->actions().size(), 4);
  EXPECT_EQ(window.findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly).size(), 0);
  EXPECT_NE(prepared.Find<QToolButton>("Options..."), nullptr);
  window.resize(700, 500);
  QCoreApplication::processEvents();
  // The rebuilt Options button still follows the right edge: 700 - 114 = 586.
  EXPECT_EQ(prepared.Find<QToolButton>("Options...")->mapTo(&window, QPoint()).x(), 700 - 114);
}
