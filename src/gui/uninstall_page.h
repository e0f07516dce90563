#pragma once
// The page "-U" shows when the program is removed: one check box that offers the maker's uninstall
// page, and Next. It runs alone, before and instead of window mode, and leaves the configuration
// file as it is.
#include <QDialog>

class QCheckBox;
class QPushButton;

class UninstallPage : public QDialog {
public:
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 100;

  // Without an owner, centred on the screen, the box checked.
  UninstallPage();

  QCheckBox* VisitBox() const { return visit_; }
  QPushButton* NextButton() const { return next_; }

private:
  // Opens the maker's uninstall page while the box is checked, then ends the page. The close box
  // ends it without opening anything.
  void Next();

  QCheckBox* visit_ = nullptr;
  QPushButton* next_ = nullptr;
};

// Shows the page until Next or the close box; the process's exit status.
int RunUninstallPage(int& argc, char** argv);
