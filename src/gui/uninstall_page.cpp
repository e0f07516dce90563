/*
 * Builds a small fixed-size dialog with a checked box and a Next button. Next opens the maker's
 * uninstall page through the desktop shell while the box is checked, then accepts the dialog.
 * RunUninstallPage checks for a display before creating the application, so without one it prints
 * to standard error and returns 1.
 */
#include "gui/uninstall_page.h"

#include "gui/desktop_services.h"
#include "gui/display_check.h"
#include "gui/program_identity.h"
#include "platform/shell_open.h"
#include "texts/language_table.h"
#include "texts/maker.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScreen>

#include <cstdio>

namespace {

// Every text comes from the "Uninstall" group of the language table.
QString Text(std::string_view key) { return QString::fromStdString(LangText("Uninstall", key)); }

}  // namespace

UninstallPage::UninstallPage()
    : QDialog(nullptr,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  ShowProgramIdentity();
  setWindowTitle(Text("Title"));
  setFixedSize(kWidth, kHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desktop = screen->geometry();
    // Centres on the primary screen, including its offset: on a 1920x1080 screen at 0,0 the page
    // goes to 810,490.
    move(desktop.x() + (desktop.width() - kWidth) / 2, desktop.y() + (desktop.height() - kHeight) / 2);
  }

  visit_ = new QCheckBox(Text("Uninstall Text"), this);
  visit_->setGeometry(30, 20, 250, 20);
  visit_->setChecked(true);
  visit_->setAccessibleName(visit_->text());

  next_ = new QPushButton(Text("Next"), this);
  next_->setGeometry(200, 60, 80, 25);
  next_->setDefault(true);
  next_->setAccessibleName(next_->text());
  connect(next_, &QPushButton::clicked, this, &UninstallPage::Next);
}

void UninstallPage::Next() {
  if (visit_->isChecked()) ShellOpen(std::string(MakerProgramPage) + "uninstall.html");
  accept();
}

int RunUninstallPage(int& argc, char** argv) {
  if (!DisplayAvailable()) {
    std::fputs("vantorel: the uninstall page needs a graphical display (set DISPLAY or WAYLAND_DISPLAY).\n", stderr);
    return 1;
  }
  QApplication application(argc, argv);
  const DesktopServices desktop;
  UninstallPage page;
  page.exec();
  // Returns 0 whether the page ended by Next or by the close box.
  return 0;
}
