/*
 * Builds a prepared main window and a preferences dialog over it for each test, and clears them
 * afterwards. SetUp() resets the settings to the window defaults and points the theme folder at
 * the archives beside the program. Open() reloads the pictures and theme and makes a new main
 * window, then hands off to Reopen(). Reopen() builds the dialog with choosers that record what
 * they were asked into answers_ and return its prepared answers. TearDown() destroys the dialog
 * before the window that owns it, then empties the theme folder and reloads the built-in pictures.
 */
#include "preferences_fixture.h"

#include "gui/preferences/preferences_command.h"
#include "pictures/picture_sets.h"
#include "pictures/themes.h"

#include <QCoreApplication>
#include <QTest>
#include <QTreeWidget>

namespace {

// The theme archives built beside the program.
std::string ProgramThemes() {
  // The folder of the executable plus "gfx/": "/a/b/app" gives "/a/b/gfx/", and a path with no
  // slash makes rfind give npos, npos + 1 is 0, and the result is just "gfx/".
  const std::string exe = VANTOREL_EXE;
  return exe.substr(0, exe.rfind('/') + 1) + "gfx/";
}

}  // namespace

void PreferencesTest::SetUp() {
  ResetSettings(DefaultSet::Window);
  settings.window.x = settings.window.y = 0;
  SetThemeFolder(ProgramThemes());
  ListThemes();
}

void PreferencesTest::TearDown() {
  dialog_.reset();
  window_.reset();
  // An empty theme folder, relisted, and the built-in pictures reloaded leave nothing from a
  // test's scratch themes for the next test.
  SetThemeFolder("");
  ListThemes();
  LoadBuiltinPictures();
}

PreferencesDialog& PreferencesTest::Open(int startPage) {
  dialog_.reset();  // before the window that owns it
  LoadBuiltinPictures();
  LoadTheme(true, true, true);
  window_ = std::make_unique<MainWindow>();
  window_->Prepare();
  return Reopen(startPage);
}

PreferencesDialog& PreferencesTest::Reopen(int startPage) {
  // Each reopening destroys the previous dialog first, so at most one dialog from the fixture
  // exists.
  dialog_.reset();
  Choosers choosers;
  // Each chooser records its argument and returns the prepared answer; an invalid colour, an empty
  // font or an empty file name stands for a cancelled chooser.
  choosers.colour = [this](const QColor& preselected) {
    answers_.colourAsked.push_back(preselected);
    return answers_.colour;
  };
  choosers.font = [this](const QFont& preselected) {
    answers_.fontAsked.push_back(preselected);
    return answers_.font;
  };
  choosers.openFile = [this](const QString& title, const QString& preset, const QStringList& filters) {
    answers_.fileTitle = title;
    answers_.filePreset = preset;
    answers_.fileFilters = filters;
    return answers_.file;
  };
  dialog_ = std::make_unique<PreferencesDialog>(*window_, configPath_, startPage, choosers);
  PreferencesCommands::FollowDialog(*dialog_, *window_);
  dialog_->show();
  dialog_->activateWindow();
  // A failed wait is only an expectation, so the dialog is still returned; tests of focus and
  // typing rely on it being active.
  EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
  return *dialog_;
}

void PreferencesTest::GoTo(SettingField field) const {
  QTreeWidget* pages = dialog_->PageList();
  // The page enum's value is taken as the index of the page's top-level item, so the enum order
  // must match the list order.
  pages->setCurrentItem(pages->topLevelItem(static_cast<int>(Row(field).row->page)));
  // Processing events lets the page switch take effect before a test types into the row.
  QCoreApplication::processEvents();
}

std::vector<std::string> PreferencesTest::Items(const QComboBox* list) {
  std::vector<std::string> items;
  for (int i = 0; i < list->count(); ++i) items.push_back(list->itemText(i).toStdString());
  return items;
}

std::string PreferencesTest::ConfigText() const {
  // The whole file is read back, so tests can check what OK saved.
  const std::vector<uint8_t> bytes = ReadBytes(configPath_);
  return {bytes.begin(), bytes.end()};
}
