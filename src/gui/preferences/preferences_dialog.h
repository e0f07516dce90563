#pragma once
// The preferences: nine pages of settings chosen from a page list, with Defaults, OK and Cancel.
// Built and filled from the settings when created; OK writes every control back, saves the
// configuration and applies it to the main window; Cancel, Escape and the close box write nothing.
#include "gui/preferences/choosers.h"
#include "gui/preferences/page_builder.h"

#include <QDialog>

#include <string>

class MainWindow;
class QLabel;
class QPushButton;
class QTreeWidget;

class PreferencesDialog : public QDialog {
public:
  // Opens on page `preferencesStartPage` and sets it back to 0. Without choosers of its own the
  // dialog asks the desktop's.
  PreferencesDialog(MainWindow& window, std::string configPath, Choosers choosers = {});

  const PreferencePages& Pages() const { return pages_; }
  QTreeWidget* PageList() const { return pageList_; }
  QLabel* HeaderTitle() const { return headerTitle_; }
  QPushButton* DefaultsButton() const { return defaultsButton_; }
  QPushButton* OkButton() const { return okButton_; }
  QPushButton* CancelButton() const { return cancelButton_; }

private:
  void BuildFixedParts();
  void BuildButtons();
  void ShowPage(int index);
  void Ok();
  void Defaults();
  // The icon size and theme chosen on the Interface page, against the stored ones.
  void NoteChosenInterface() const;
  void SaveApplyAndClose();

  MainWindow& window_;
  std::string configPath_;
  Choosers choosers_;
  QTreeWidget* pageList_ = nullptr;
  QLabel* headerTitle_ = nullptr;
  QWidget* pageArea_ = nullptr;
  QPushButton* defaultsButton_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  PreferencePages pages_;
};

// The header title's font: "MS Shell Dlg" 10 point bold where fontconfig has that font, else the
// window's font in bold at 10 point.
QFont HeaderFont(const QFont& windowFont);
