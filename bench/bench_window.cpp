// Converting from the window, timed the way a user would: from the Convert command until the progress
// window offers OK. Runs offscreen; prints "window EXT MS_PER_FILE".
//   bench_window FOLDER EXT    (FOLDER holds the bitmaps; outputs go to FOLDER/out/)
#include "app/program.h"
#include "batch/add_file.h"
#include "gui/file_list_commands.h"
#include "gui/file_list_model.h"
#include "gui/input_selection.h"
#include "gui/main_window.h"
#include "pictures/picture_sets.h"
#include "platform/folder_entries.h"
#include "settings/settings.h"
#include "texts/language_table.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: bench_window FOLDER EXT\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  StartProgram();
  QApplication application(argc, argv);
  LoadLanguageTable();
  ResetSettings(DefaultSet::Window);
  settings.advanced.keepSubfolders = 0;
  settings.output.format = argv[2];
  LoadBuiltinPictures();
  MainWindow window;
  window.Prepare();

  const std::string folder = std::string(argv[1]) + "/";
  int files = 0;
  // Only files that AddFile accepts are counted, so the time per file is divided by the rows
  // actually queued.
  for (const std::string& name : SortedFolderEntries(folder))
    if (name.ends_with(".bmp") && AddFile(window.Rows().Model().Entries(), folder + name, "")) ++files;
  window.Input().ShowAddedRows();
  // Adding the folder as the box's last item and selecting it sends every output into FOLDER/out/.
  window.OutputFolderBox()->addItem(QString::fromStdString(folder + "out/"));
  window.OutputFolderBox()->setCurrentIndex(window.OutputFolderBox()->count() - 1);

  using Clock = std::chrono::steady_clock;
  Clock::time_point end;
  QTimer watch;
  // Every millisecond, look for a visible dialog whose first push button is enabled; that moment
  // is the end of the conversion, and clicking the button closes the progress window.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      // findChild returns the first QPushButton it meets, which is taken as the OK button.
      auto* ok = qobject_cast<QDialog*>(widget) ? widget->findChild<QPushButton*>() : nullptr;
      if (!ok || !ok->isEnabled() || !widget->isVisible()) continue;
      end = Clock::now();
      ok->click();
      watch.stop();
    }
  });
  watch.start(1);
  const Clock::time_point start = Clock::now();
  // Qt delivers timer events only inside an event loop, so end is set only if Run handles events
  // before it returns.
  window.Run(Command::Convert);
  // For example, 4 files finished 2000 ms after start print 500.00; with no files the output is
  // 0.00.
  const double ms = std::chrono::duration<double, std::milli>(end - start).count();
  std::printf("window %s %.2f\n", argv[2], files ? ms / files : 0.0);
  EndProgram(0);
}
