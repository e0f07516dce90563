#pragma once
// The preferences: nine pages of settings chosen from a page list, with Defaults, OK and Cancel.
// Built and filled from the settings when created; OK writes every control back and saves the
// configuration, and tells its opener what changed in the window's look (Change()); Cancel, Escape
// and the close box write nothing.
#include "gui/preferences/apply_preferences.h"
#include "gui/preferences/choosers.h"
#include "gui/preferences/page_builder.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QTreeWidget;

class PreferencesDialog : public QDialog {
public:
  // Opens on page `startPage` (0 to 8) over `window`. Without choosers of its own the dialog asks
  // the desktop's.
  PreferencesDialog(QWidget& window, std::string configPath, int startPage = 0, Choosers choosers = {});

  // Once accepted: the change of the window's pictures that OK or Defaults made.
  InterfaceChange Change() const { return change_; }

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
  InterfaceChange ChosenInterfaceChange() const;
  void SaveAndClose();

  std::string configPath_;
  InterfaceChange change_ = InterfaceChange::None;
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
