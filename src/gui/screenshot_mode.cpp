/*
 * Screenshot mode: checks for a folder to write to and for a display, then builds the main window
 * filled with sample entries. It lets the window draw for half a second, captures it, marks the
 * web address near its lower right corner, and saves the capture and a thumbnail as JPEG files.
 * Any failed step ends the mode with 1.
 */
#include "gui/screenshot_mode.h"

#include "batch/input_list.h"
#include "gui/display_check.h"
#include "gui/file_list_commands.h"
#include "gui/main_window.h"
#include "gui/picture_pixmaps.h"
#include "pictures/picture_sets.h"
#include "pictures/themes.h"
#include "platform/file_status.h"
#include "platform/jpeg_file.h"
#include "platform/paths.h"
#include "settings/input_formats.h"
#include "texts/maker.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <cmath>
#include <cstdio>
#include <random>

namespace {

constexpr int kThumbnailWidth = 180;
constexpr int kJpegQuality = 90;
constexpr int kSettleMilliseconds = 500;

// Sample entries in this platform's path form; each gets an extension of the input-format list.
constexpr const char* kSampleFolder = "/home/user/images/";
constexpr const char* kSampleNames[] = {"pic0102.",     "picture_a.", "picture_b.", "quillmere.",
                                        "layout-haus.", "summer.",    "winter."};
constexpr const char* kSampleOutputFolder = "/home/user/converted/";

// Each sample name gets an extension picked at random from the input formats. The view scrolls to
// row 5, and focus ends on the Convert button.
void ShowSamples(MainWindow& window) {
  const auto formats = InputFormats();
  std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, formats.size() - 1);
  FileListModel& rows = window.Rows().Model();
  for (const char* name : kSampleNames)
    rows.Entries().Add(std::string(kSampleFolder) + name + formats[pick(generator)], "");
  rows.ShowNewEntries();
  window.FileList()->scrollTo(rows.index(5, 0));

  QComboBox* folders = window.OutputFolderBox();
  folders->addItem(IconOf(PictureSet::SmallIcons, "FavFolder"), kSampleOutputFolder);
  folders->setCurrentIndex(folders->count() - 1);

  window.OutputFormatBox()->setFocus();
  folders->setFocus();
  window.ConvertButton()->setFocus();
}

// Lets the window draw itself for a moment without taking the user's input. False when the window
// was closed meanwhile.
bool LetSettle(MainWindow& window) {
  // The loop ends after kSettleMilliseconds or when the last window closes. Leaving out user input
  // keeps clicks and keys from changing the window before it is captured.
  QEventLoop loop;
  QTimer::singleShot(kSettleMilliseconds, &loop, &QEventLoop::quit);
  QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  return window.isVisible();
}

// The window as it is on the screen, frame included; where the screen cannot be read (Wayland),
// the window's own drawing without the frame.
QImage Capture(QWidget& window) {
  // The frame's position is taken relative to its screen, since grabWindow with window 0 reads
  // that screen; a null shot falls back to grab.
  const QRect frame = window.frameGeometry();
  if (QScreen* screen = window.screen()) {
    const QPoint origin = frame.topLeft() - screen->geometry().topLeft();
    const QPixmap shot = screen->grabWindow(0, origin.x(), origin.y(), frame.width(), frame.height());
    if (!shot.isNull()) return shot.toImage();
  }
  return window.grab().toImage();
}

}  // namespace

// An empty result means there is nowhere to write: there is no folder given and no program folder
// known, or the path is not a folder. The trailing slash lets file names be appended directly.
std::string ScreenshotFolder(const std::string& given) {
  std::string folder = given.empty() ? ProgramFolder() : given;
  if (folder.empty()) return {};  // the program's folder is unknown: "/" is no stand-in for it
  if (!folder.ends_with('/')) folder += '/';
  return IsFolder(folder) ? folder : std::string();
}

// Keeps the aspect ratio at a fixed width. For example, 800×600 gives 180×135, and a 10000×10
// capture rounds to height 0, which is raised to 1.
QSize ThumbnailSize(QSize capture) {
  if (capture.isEmpty()) return {};
  const float ratio = static_cast<float>(capture.width()) / static_cast<float>(capture.height());
  const long height = std::lround(static_cast<float>(kThumbnailWidth) / ratio);
  return {kThumbnailWidth, static_cast<int>(std::max(1L, height))};
}

// The text's right end sits 35 pixels from the right edge and its top 26 pixels above the bottom,
// whatever the capture's size.
void MarkWithWebAddress(QImage& capture) {
  // Tahoma 8 points at 96 dots per inch, 11 pixels; fontconfig names the family that stands in for it.
  QFont font("Tahoma");
  font.setPixelSize(11);
  font.setStyleStrategy(QFont::PreferAntialias);
  const QString address = QString::fromUtf8(MakerWebAddress.data(), static_cast<qsizetype>(MakerWebAddress.size()));
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(address);
  QPainter painter(&capture);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRect place(capture.width() - width - 35, capture.height() - 26, width, metrics.height());
  painter.drawText(place, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, address);
}

// RGB888 gives three bytes a pixel, and the row length is passed as bytesPerLine because QImage
// pads rows to four bytes. The thumbnail is written only after the full picture is saved.
bool SaveScreenshots(const QImage& capture, const std::string& folder) {
  const QImage picture = capture.convertToFormat(QImage::Format_RGB888);
  const QImage thumbnail = picture.scaled(ThumbnailSize(picture.size()), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  const auto save = [](const QImage& image, const std::string& path) {
    return SaveJpeg(path, image.constBits(), image.width(), image.height(), static_cast<size_t>(image.bytesPerLine()),
                    kJpegQuality);
  };
  return !picture.isNull() && save(picture, folder + "vantorel1.jpg") && save(thumbnail, folder + "vantorel1x.jpg");
}

// The folder is checked before the display check and before the application is created, so nothing
// is shown when there is nowhere to write. The capture is converted to RGB32, a format QPainter
// can draw on, before it is marked.
int RunScreenshotMode(int& argc, char** argv, const std::string& given) {
  const std::string folder = ScreenshotFolder(given);
  if (folder.empty()) return 1;  // nowhere to write: nothing is shown
  if (!DisplayAvailable()) {
    std::fputs("vantorel: screenshot mode needs a graphical display (set DISPLAY or WAYLAND_DISPLAY).\n", stderr);
    return 1;
  }
  QApplication application(argc, argv);
  LoadBuiltinPictures();
  ListThemes();
  LoadTheme(true, true, true);

  MainWindow window;
  window.move(400, 400);
  window.resize(MainWindow::kMinimumWidth, MainWindow::kMinimumHeight);
  window.Prepare();
  window.activateWindow();
  ShowSamples(window);
  if (!LetSettle(window)) return 1;

  QImage capture = Capture(window).convertToFormat(QImage::Format_RGB32);
  MarkWithWebAddress(capture);
  return SaveScreenshots(capture, folder) ? 0 : 1;
}
