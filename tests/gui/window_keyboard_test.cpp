// Everything from the keyboard, the way Linux desktops do it: Enter on a focused button presses it,
// Tab goes through a window in the order it is seen, menus open with Alt and their letter or with
// F10, and Del deletes the selected rows.
#include "batch/input_list.h"
#include "file_list_rows.h"
#include "gui/main_window.h"
#include "gui/mnemonics.h"
#include "gui/recorded_desktop.h"
#include "preferences_fixture.h"
#include "support/local_server.h"
#include "window_driver.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Key clicks reach the widgets only once the window is active. EXPECT rather than ASSERT, because
// a fatal assertion cannot return from a function that returns a value.
std::unique_ptr<MainWindow> ActiveMainWindow() {
  auto window = PreparedMainWindow();
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  return window;
}

// Searches the tool buttons sharing a parent with the format box, by accessible name. Returns null
// when none matches, so callers assert on it.
QToolButton* SideButton(const MainWindow& window, const QString& name) {
  for (QToolButton* button : window.OutputFormatBox()->parentWidget()->findChildren<QToolButton*>())
    if (button->accessibleName() == name) return button;
  return nullptr;
}

// ASSERT in a void helper returns only from the helper. Without focus, the Return key would not
// test Enter on a focused widget.
void PressEnterOn(QWidget* widget) {
  widget->setFocus();
  ASSERT_TRUE(widget->hasFocus());
  QTest::keyClick(widget, Qt::Key_Return);
}

// Closes whatever menu is open.
void CloseMenus() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

}  // namespace

TEST(WindowKeyboard, MnemonicsTakeAFreeLetterOfEachCaption) {
  struct Case {
    const char* name;
    QStringList captions;
    QString reserved;
    QStringList marked;
  };
  // Traced examples: in "Export", "Exit", E goes to Export and no later word start is free, so
  // Exit takes x. In three "ab" captions, the first takes a, the second b, and the third finds
  // nothing left and stays unmarked. A literal & is doubled.
  const Case cases[] = {
      {"first letters", {"File", "Edit", "Converter", "Help"}, "x", {"&File", "&Edit", "&Converter", "&Help"}},
      {"a later word's first letter", {"Save", "Select All"}, "", {"&Save", "Select &All"}},
      {"any letter when no word start is free", {"Export", "Exit"}, "", {"&Export", "E&xit"}},
      {"a reserved letter is left", {"Xylophone"}, "X", {"X&ylophone"}},
      {"case does not matter", {"copy", "Cut"}, "", {"&copy", "C&ut"}},
      {"an ampersand shows as itself", {"Save & Exit", "Save"}, "", {"&Save && Exit", "S&ave"}},
      {"no letter left", {"ab", "ab", "ab"}, "", {"&ab", "a&b", "ab"}},
      {"digits and letters beyond ASCII", {"Über", "3D", "..."}, "", {"&Über", "&3D", "..."}},
  };
  // The case name labels a failing comparison.
  for (const Case& c : cases) EXPECT_EQ(WithMnemonics(c.captions, c.reserved), c.marked) << c.name;
}

TEST(WindowKeyboard, AltAndTheLetterOrF10OpenTheMenusWhoseNamesStayTheCaptions) {
  const auto window = ActiveMainWindow();
  const QList<QAction*> menus = window->menuBar()->actions();
  ASSERT_EQ(menus.size(), 4);
  const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {{Qt::Key_F, Qt::AltModifier},
                                                                       {Qt::Key_E, Qt::AltModifier},
                                                                       {Qt::Key_C, Qt::AltModifier},
                                                                       {Qt::Key_H, Qt::AltModifier},
                                                                       {Qt::Key_F10, Qt::NoModifier}};
  // F10 opens the first menu, as Alt+F does.
  const std::vector<int> opened = {0, 1, 2, 3, 0};
  for (size_t i = 0; i < keys.size(); ++i) {
    // Each key is sent from the same starting focus.
    window->FileList()->setFocus();
    QTest::keyClick(window.get(), keys[i].first, keys[i].second);
    EXPECT_EQ(QApplication::activePopupWidget(), menus[opened[i]]->menu()) << i;
    CloseMenus();
  }

  // A screen reader reads the captions without their marks.
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window->menuBar());
  ASSERT_TRUE(bar);
  ASSERT_EQ(bar->childCount(), 4);
  EXPECT_EQ(bar->child(0)->text(QAccessible::Name), "File");
  EXPECT_EQ(bar->child(3)->text(QAccessible::Name), "Help");
  QAccessibleInterface* file = QAccessible::queryAccessibleInterface(menus[0]->menu());
  ASSERT_TRUE(file);
  QStringList names;
  for (int i = 0; i < file->childCount(); ++i) names.append(file->child(i)->text(QAccessible::Name));
  // Entries without a name are dropped so only item captions are compared.
  names.removeAll(QString());
  EXPECT_EQ(names, QStringList({"New", "Add Input Files...", "Select Output Folder...", "Import Files...",
                                "Export Files...", "Exit"}));

  // Within the open File menu, a letter chooses its item: "x" is Exit.
  QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
  ASSERT_EQ(QApplication::activePopupWidget(), menus[0]->menu());
  // x is Exit's mnemonic, so this closes the main window.
  QTest::keyClick(menus[0]->menu(), Qt::Key_X);
  EXPECT_FALSE(window->isVisible());
}

TEST(WindowKeyboard, EnterPressesTheFocusedButtonsOfTheMainWindow) {
  {
    RecordedDesktop desktop;
    const auto window = ActiveMainWindow();
    // The refusal shows as a warning message box, which the recorded desktop captures.
    PressEnterOn(window->ConvertButton());  // with an empty list: the first check refuses
    EXPECT_EQ(desktop.Boxes(),
              std::vector<std::string>{"Warning: No input file(s) found. Please, add valid file(s) and try again!"});
  }
  {
    ScratchFolder config;
    // Points the desktop config location at a scratch folder for this block only.
    const ScopedEnvironment home("XDG_CONFIG_HOME", config.Path());
    const auto window = ActiveMainWindow();
    QToolButton* options = SideButton(*window, "Options...");
    ASSERT_TRUE(options);
    PressEnterOn(options);
    auto* dialog = dynamic_cast<PreferencesDialog*>(window->findChild<QDialog*>());
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    // The Options button opens the dialog on its Output page.
    EXPECT_EQ(dialog->HeaderTitle()->text(), "Output");
    dialog->reject();
  }
  {
    // Enter in the format box is no button's.
    RecordedDesktop desktop;
    const auto window = ActiveMainWindow();
    PressEnterOn(window->OutputFormatBox());
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_EQ(window->findChild<QDialog*>(), nullptr);
  }
}

TEST_F(PreferencesTest, EnterPressesTheFocusedButtonButNotFromAField) {
  struct Case {
    const char* name;
    std::function<QWidget*(PreferencesDialog&)> focus;
    bool closed, saved, asked;
  };
  // Defaults asks before acting; the desktop answers No, so the dialog stays open and nothing is
  // saved. In a number field, Enter neither closes the dialog nor saves.
  const Case cases[] = {
      {"Cancel", [](PreferencesDialog& d) { return d.CancelButton(); }, true, false, false},
      {"OK", [](PreferencesDialog& d) { return d.OkButton(); }, true, true, false},
      {"Defaults", [](PreferencesDialog& d) { return d.DefaultsButton(); }, false, false, true},
      {"a number field", [this](PreferencesDialog&) { return Row(&settings.transform.width).field; }, false, false,
       false},
  };
  for (const Case& c : cases) {
    RecordedDesktop desktop(false);  // Defaults asks first: No
    settings.transform.resize = 1;   // the number field takes the focus
    PreferencesDialog& dialog = Open(4);
    SCOPED_TRACE(c.name);
    PressEnterOn(c.focus(dialog));
    EXPECT_EQ(!dialog.isVisible(), c.closed) << c.name;
    EXPECT_EQ(FileExists(configPath_), c.saved) << c.name;
    EXPECT_EQ(!desktop.boxes.empty(), c.asked) << c.name;
    // Removes the saved file so the next case's saved check starts with no file.
    std::remove(configPath_.c_str());
  }

  // The colour button opens the chooser.
  settings.transform.rotate = 1;
  Open(4);
  QWidget* swatch = Row(&settings.transform.rotationBackColor).swatch;
  ASSERT_TRUE(swatch);
  PressEnterOn(swatch);
  // One recorded chooser request means Enter on the swatch opened the chooser exactly once.
  EXPECT_EQ(answers_.colourAsked.size(), 1u);
}

TEST_F(PreferencesTest, TabGoesFromThePageListThroughThePageToDefaultsOkAndCancel) {
  for (const int page : {0, 4, 7}) {
    PreferencesDialog& dialog = Open(page);
    dialog.PageList()->setFocus();
    std::vector<QWidget*> order;
    // The 200-step cap ends the loop if Tab never returns to the page list.
    for (int step = 0; step < 200; ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      if (QApplication::focusWidget() == dialog.PageList()) break;
      order.push_back(QApplication::focusWidget());
    }
    ASSERT_GE(order.size(), 4u) << page;
    // The last three stops must be Defaults, OK and Cancel, in that order.
    const std::vector<QWidget*> last(order.end() - 3, order.end());
    EXPECT_EQ(last, std::vector<QWidget*>({dialog.DefaultsButton(), dialog.OkButton(), dialog.CancelButton()})) << page;
    QWidget* shown = dialog.Pages().pages[static_cast<size_t>(page)];
    // Every earlier stop must lie inside the page being shown.
    for (auto widget = order.begin(); widget != order.end() - 3; ++widget)
      EXPECT_TRUE(shown->isAncestorOf(*widget)) << page << ": " << (*widget)->accessibleName().toStdString();
    // The page begins with its first row's control.
    for (const RowControls& row : dialog.Pages().rows) {
      // Only the first row belonging to this page is checked; its second widget must take the
      // first Tab stop.
      if (static_cast<int>(row.row->page) != page) continue;
      EXPECT_EQ(order.front(), row.Widgets()[1]) << page;
      break;
    }
  }
}

TEST(WindowKeyboard, DelDeletesTheSelectedRowsAsCtrlDelDoes) {
  // Plain Del and Ctrl+Del must behave alike, so both go through the same steps.
  for (const Qt::KeyboardModifiers modifiers :
       {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
    const auto window = ActiveMainWindow();
    QTreeView* list = window->FileList();
    ListPaths(*window, {"/a/1.bmp", "/a/2.bmp", "/a/3.bmp"});
    // Selects the middle row, /a/2.bmp.
    SelectRow(list, 1);

    // Elsewhere the key deletes nothing.
    window->OutputFormatBox()->setFocus();
    // With focus in the format box, Delete must leave all three rows.
    QTest::keyClick(window->OutputFormatBox(), Qt::Key_Delete, modifiers);
    EXPECT_EQ(RowCount(list), 3);

    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete, modifiers);
    ASSERT_EQ(RowCount(list), 2);
    // After the middle row is deleted, /a/3.bmp moves up to index 1.
    EXPECT_EQ(RowTexts(list)[1], "/a/3.bmp");
    // The input list itself shrinks too, not only the view.
    EXPECT_EQ(Entries(*window).Size(), 2u);
  }
}
