// The preview on a large image, timed as a user feels it: how long the window is held by the request
// (from the change until its event loop runs again), the longest pause of the event loop while the
// preview converts, the time until the result is shown, and the longest pause while the window
// draws it (the half second after). Runs offscreen; prints
// "preview EXT WIDTHxHEIGHT REQUEST_MS LONGEST_PAUSE_MS RESULT_MS DRAWING_PAUSE_MS".
//   bench_preview FOLDER EXT [SIDE]    (writes FOLDER/large.bmp, SIDE × SIDE pixels, 4000 unless given)
#include "app/program.h"
#include "batch/add_file.h"
#include "gui/file_list_commands.h"
#include "gui/file_list_model.h"
#include "gui/input_selection.h"
#include "gui/main_window.h"
#include "gui/preview_commands.h"
#include "pictures/picture_sets.h"
#include "settings/settings.h"
#include "texts/language_table.h"

#include <FreeImage.h>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A picture with detail everywhere, so that the encoders have work to do.
bool WriteLargeBitmap(const std::string& path, int side) {
  FIBITMAP* dib = FreeImage_Allocate(side, side, 24);
  for (int y = 0; y < side; ++y) {
    BYTE* row = FreeImage_GetScanLine(dib, y);
    for (int x = 0; x < side; ++x) {
      row[3 * x + FI_RGBA_RED] = static_cast<BYTE>(x * 255 / side);
      row[3 * x + FI_RGBA_GREEN] = static_cast<BYTE>(y * 255 / side);
      row[3 * x + FI_RGBA_BLUE] = static_cast<BYTE>((x * 37 + y * 91) ^ (x * y));
    }
  }
  const bool saved = FreeImage_Save(FIF_BMP, dib, path.c_str(), 0);
  FreeImage_Unload(dib);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: bench_preview FOLDER EXT [SIDE]\n", stderr);
    return 2;
  }
  const int side = argc > 3 ? std::atoi(argv[3]) : 4000;
  const std::string source = std::string(argv[1]) + "/large.bmp";
  if (!WriteLargeBitmap(source, side)) return 1;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  StartProgram();
  QApplication application(argc, argv);
  LoadLanguageTable();
  ResetSettings(DefaultSet::Window);
  settings.output.format = argv[2];
  LoadBuiltinPictures();
  MainWindow window;
  window.Prepare();
  AddFile(window.Rows().Model().Entries(), source, "");
  window.Input().ShowAddedRows();
  window.FileList()->setCurrentIndex(window.FileList()->model()->index(0, 0));

  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  Clock::time_point last = Clock::now();
  Clock::duration longestPause{}, drawingPause{};
  Clock::time_point start, held, shown;
  QTimer ticks;
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    const Clock::time_point now = Clock::now();
    if (held == Clock::time_point{}) held = now;
    if (shown == Clock::time_point{}) {
      longestPause = std::max(longestPause, now - last);
      if (window.Previews().Answered()) shown = now;
    } else {
      drawingPause = std::max(drawingPause, now - last);
      if (now - shown > std::chrono::milliseconds(500)) application.quit();
    }
    last = now;
  });
  QTimer::singleShot(0, [&] {
    start = Clock::now();
    window.Run(Command::ShowPreview);
    last = Clock::now();
    ticks.start(1);
  });
  application.exec();
  std::printf("preview %s %dx%d %.1f %.1f %.1f %.1f\n", argv[2], side, side, ms(held - start), ms(longestPause),
              ms(shown - start), ms(drawingPause));
  EndProgram(0);
}
