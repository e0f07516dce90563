// The window looks at home: its own icon and desktop entry name, texts that fit their places in
// every font, paths that stay told apart, a busy pointer while it waits, and sharp pictures on a
// screen scaled to 200 %.
#include "batch/add_file.h"
#include "gui/conversion_window.h"
#include "gui/input_selection.h"
#include "gui/main_window.h"
#include "gui/picture_pixmaps.h"
#include "gui/recorded_desktop.h"
#include "preferences_fixture.h"
#include "support/images.h"
#include "support/local_server.h"
#include "support/test_files.h"
#include "window_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>

#include <string>
#include <vector>

namespace {

// The build folder, where the program and the files an install copies are made.
std::string BuildFolder() {
  const std::string exe = VANTOREL_EXE;
  return exe.substr(0, exe.rfind('/') + 1);
}

// A picture as a pixmap holds it (premultiplied), in one format, so that pictures read from files
// compare with those the window shows.
QImage Rgba(const QImage& image) {
  return QPixmap::fromImage(image).toImage().convertToFormat(QImage::Format_RGBA8888);
}

// Whether the columns 0..`last` of two pictures are the same.
bool SameColumns(const QImage& a, const QImage& b, int last) {
  if (a.height() != b.height() || a.width() <= last || b.width() <= last) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x <= last; ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

// The rightmost column, left of the drop-down arrow, with a pixel much darker than the list's
// background: the end of the drawn text.
int LastDarkColumn(const QImage& image) {
  const int background = qGray(image.pixel(image.width() / 2, image.height() / 2));
  int last = -1;
  for (int x = 0; x < image.width() - 40; ++x)
    for (int y = 3; y < image.height() - 3; ++y)
      if (qGray(image.pixel(x, y)) < background - 100) last = x;
  return last;
}

}  // namespace

TEST(WindowLook, EveryWindowCarriesTheProgramIconAndTheClassOfItsDesktopEntry) {
  const auto window = PreparedMainWindow();
  const QIcon icon = QApplication::windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(window->windowIcon().cacheKey(), icon.cacheKey());
  // The pictures of the icon theme an install puts under hicolor.
  for (const int side : {16, 48, 256}) {
    const std::string file =
        BuildFolder() + "icons/hicolor/" + std::to_string(side) + "x" + std::to_string(side) + "/apps/vantorel.png";
    const QImage installed(QString::fromStdString(file));
    ASSERT_FALSE(installed.isNull()) << file;
    EXPECT_EQ(Rgba(icon.pixmap(QSize(side, side), 1.0).toImage()), Rgba(installed)) << side;
  }

  // Task bars match a window to its desktop entry by the window class (X11) or app id (Wayland).
  QFile entry(QString(TESTS_SOURCE_DIR) + "/../assets/app/vantorel.desktop");
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(entry.readAll());
  EXPECT_TRUE(text.contains("\nStartupWMClass=" + QCoreApplication::applicationName() + "\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("\nIcon=vantorel\n"));
  EXPECT_EQ(QGuiApplication::desktopFileName(), "vantorel");
  EXPECT_EQ(QCoreApplication::applicationName(), "vantorel");
}

TEST(WindowLook, AtTwiceThePixelsThePicturesAreDrawnAtTwiceTheSize) {
  // The pictures an icon hands out, against the renderings of the vector sources the build made.
  const QString rendered = QString::fromStdString(BuildFolder() + "pictures/builtin/");
  const QIcon icon = IconOf(PictureSet::SmallIcons, "New");
  const QPixmap single = icon.pixmap(QSize(16, 16), 1.0);
  const QPixmap twice = icon.pixmap(QSize(16, 16), 2.0);
  EXPECT_EQ(Rgba(single.toImage()), Rgba(QImage(rendered + "New_16.png")));
  EXPECT_EQ(twice.deviceIndependentSize(), QSizeF(16, 16));
  EXPECT_EQ(Rgba(twice.toImage()), Rgba(QImage(rendered + "New_32.png")));
  const QPixmap button = IconOf(PictureSet::Buttons, "Convert").pixmap(QSize(64, 64), 2.0);
  EXPECT_EQ(Rgba(button.toImage()), Rgba(QImage(rendered + "button_Convert@2x.png")));
  const QPixmap banner = BannerPixmap(2.0);
  EXPECT_EQ(banner.deviceIndependentSize(), QSizeF(360, 40));
  EXPECT_EQ(Rgba(banner.toImage()), Rgba(QImage(rendered + "banner@2x.png")));
  EXPECT_EQ(BannerPixmap(1.0).size(), QSize(360, 40));

  // A theme's picture comes at one size only: it is shown enlarged rather than replaced by the
  // built-in one.
  SetPicture(PictureSet::SmallIcons, "New", PictureOf(PictureSet::SmallIcons, "Exit"));
  EXPECT_EQ(IconOf(PictureSet::SmallIcons, "New").availableSizes(), QList<QSize>{QSize(16, 16)});
  LoadBuiltinPictures();
}

TEST(WindowLook, LongPathsLoseTheirMiddleAndShowWholeAsTooltips) {
  ScratchFolder folder;
  const std::string deep = folder.File(std::string(90, 'd') + "/" + std::string(90, 'e'));
  ASSERT_EQ(RunCommand("mkdir -p " + Quote(deep)), 0);
  const std::vector<std::string> paths = {deep + "/holiday-001.bmp", deep + "/holiday-002.bmp"};
  for (const std::string& path : paths) SaveBmp(MakeColourful(2, 2), path);
  const auto window = PreparedMainWindow();
  for (const std::string& path : paths) AddFile(Entries(*window), path, job.inputRoot);
  window->Input().ShowAddedRows();
  QTreeView* list = window->FileList();
  ASSERT_EQ(list->model()->rowCount(), 2);
  list->clearSelection();
  list->setCurrentIndex({});
  window->OutputFormatBox()->setFocus();

  const QImage shot = list->viewport()->grab().toImage();
  std::vector<QImage> rows;
  for (int i = 0; i < 2; ++i) {
    const QModelIndex row = list->model()->index(i, 0);
    EXPECT_EQ(row.data().toString().toStdString(), paths[static_cast<size_t>(i)]);  // screen readers read it whole
    EXPECT_EQ(row.data(Qt::ToolTipRole).toString().toStdString(), paths[static_cast<size_t>(i)]);
    rows.push_back(shot.copy(list->visualRect(row)));
  }
  // The names differ at the end, which a cut at the end would hide.
  EXPECT_NE(rows[0], rows[1]);
  EXPECT_EQ(list->textElideMode(), Qt::ElideMiddle);
}

TEST(WindowLook, TheProgressPathFitsItsLabelInAnyScript) {
  struct Case {
    const char* name;
    QString path;
  };
  const Case cases[] = {
      {"Latin", "/home/user/" + QString("pictures/").repeated(12) + "holiday.bmp"},
      {"Cyrillic", "/home/пользователь/" + QString("Фотографии/").repeated(10) + "отпуск-001.bmp"},
      {"CJK", "/home/user/" + QString("写真のフォルダ/").repeated(10) + "休暇.bmp"},
      {"wide letters", "/" + QString("WWWWMMMM/").repeated(12) + "W.bmp"},
  };
  const int width = 280;
  for (const QFont& font : {QApplication::font(), QFont("DejaVu Sans", 14)}) {
    const QFontMetrics metrics(font);
    for (const Case& c : cases) {
      const QString shown = FittedPath(c.path, metrics, width);
      EXPECT_LE(metrics.horizontalAdvance(shown), width) << c.name;
      // Both ends are kept, and no more of them would fit.
      const qsizetype cut = shown.indexOf("...");
      ASSERT_GT(cut, 0) << c.name;
      EXPECT_TRUE(c.path.startsWith(shown.left(cut))) << c.name;
      EXPECT_TRUE(c.path.endsWith(shown.mid(cut + 3))) << c.name;
      EXPECT_GT(metrics.horizontalAdvance(ShortenPath(c.path, static_cast<int>(shown.size()) + 2)), width) << c.name;
    }
    EXPECT_EQ(FittedPath("/tmp/a.bmp", metrics, width), "/tmp/a.bmp");
  }
}

TEST_F(PreferencesTest, TheUnitListsShowPercentWholeInEveryFont) {
  const QFont before = QApplication::font();
  for (const QFont& font : {before, QFont("DejaVu Sans", 12), QFont("Liberation Serif", 16)}) {
    QApplication::setFont(font);
    settings.transform.resize = 1;  // the lists as the user meets them, enabled
    Open(4);
    for (const SettingField field :
         {SettingField(&settings.transform.width), SettingField(&settings.transform.height)}) {
      QComboBox* unit = Row(field).unit;
      unit->setCurrentText("percent");
      ASSERT_EQ(unit->currentText(), "percent");
      // The same text in a list with room to spare: as far as its text goes, the list must look alike.
      QComboBox roomy(unit->parentWidget());
      roomy.addItem("percent");
      roomy.resize(unit->width() + 200, unit->height());
      const QImage wide = roomy.grab().toImage();
      const int end = LastDarkColumn(wide);
      ASSERT_GT(end, 0) << font.family().toStdString();
      EXPECT_TRUE(SameColumns(unit->grab().toImage(), wide, end + 1))
          << font.family().toStdString() << " " << font.pointSize();
      EXPECT_EQ(unit->geometry().right(), 409);
      EXPECT_LT(Row(field).field->geometry().right(), unit->x());
    }
  }
  QApplication::setFont(before);
}

TEST(WindowLook, WhileTheUpdateServerIsAskedThePointerIsBusyAndTheStatusSaysSo) {
  LocalServer server({"HTTP/1.0 200 OK\r\n\r\n25"}, LocalServer::Mode::Held);
  ASSERT_TRUE(server.Ok());
  const ScopedEnvironment url("VANTOREL_UPDATE_URL", server.Url());
  RecordedDesktop desktop;
  const auto window = PreparedMainWindow();
  ASSERT_EQ(StatusText(*window), "Ready");
  bool busy = false;
  QString status;
  QTimer::singleShot(0, window.get(), [&] {
    busy = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    status = StatusText(*window);
    server.Release();
  });
  window->Run(Command::CheckForNewVersion);
  EXPECT_TRUE(busy);
  EXPECT_EQ(status, "Checking for a new version...");
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(StatusText(*window), "Ready");
  EXPECT_EQ(desktop.boxes.size(), 1u);  // the answer: this version is the latest
}
