#pragma once
// A prepared main window and a preferences dialog over it, with choosers that answer as a test
// says and remember what they were asked.
#include "gui/main_window.h"
#include "gui/preferences/preferences_dialog.h"
#include "settings/settings.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Failures show Qt texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

struct ChooserAnswers {
  QColor colour;              // invalid: cancelled
  std::optional<QFont> font;  // none: cancelled
  QString file;               // empty: cancelled
  std::vector<QColor> colourAsked;
  std::vector<QFont> fontAsked;
  QString fileTitle, filePreset;
  QStringList fileFilters;
};

class PreferencesTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The settings as the window default with the program's two themes, "handdrawn" chosen; change
  // them before Open().
  PreferencesDialog& Open(int startPage = 0);
  // A new dialog over the same main window, filled from the settings as they are now.
  PreferencesDialog& Reopen(int startPage = 0);
  const RowControls& Row(SettingField field) const { return *dialog_->Pages().RowFor(field); }
  QComboBox* List(SettingField field) const { return Row(field).list; }
  void Select(SettingField field, int index) const { List(field)->setCurrentIndex(index); }
  // Shows the page of the row, as a user does before typing into it.
  void GoTo(SettingField field) const;
  // Texts of a list's items, one line each.
  static std::vector<std::string> Items(const QComboBox* list);

  // The configuration file the dialog saves.
  std::string ConfigText() const;

  ScratchFolder folder_;
  std::string configPath_ = folder_.File("config.ini");
  ChooserAnswers answers_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<PreferencesDialog> dialog_;
};
