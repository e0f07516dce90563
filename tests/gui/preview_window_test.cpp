// The preview window offscreen, with the real conversion thread, pipeline, writers and decoders:
// what it shows against the files a conversion from the same window then writes, and how it follows
// the chosen row, the format box and the settings.
#include "gui/preview_window.h"
#include "engine/run_preparation.h"
#include "file_list_rows.h"
#include "gui/preview_commands.h"
#include "gui/preview_pane.h"
#include "gui/preview_worker.h"
#include "settings/settings.h"
#include "settings/settings_table.h"
#include "support/images.h"
#include "support/test_files.h"
#include "window_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

namespace {

constexpr int kWaitMilliseconds = 60000;

void SetOutputSetting(const char* key, int value) { SetSettingInt(*FindSetting("Output", key), value); }

void ChooseFormat(MainWindow& window, const QString& shownName) {
  window.OutputFormatBox()->setCurrentIndex(window.OutputFormatBox()->findText(shownName, Qt::MatchStartsWith));
}

// True once the window shows the answer to every change made so far.
bool Settled(const MainWindow& window) {
  return QTest::qWaitFor([&] { return window.Previews().Answered(); }, kWaitMilliseconds);
}

// The exact count of "Output size: 1,234 bytes (1.2 KB)".
uint64_t ShownBytes(const QLabel* label) {
  QString digits = label->text().section(": ", 1).section(' ', 0, 0);
  digits.remove(',');
  return digits.toULongLong();
}

// A photograph-like picture, whose compression each setting changes.
std::string Photo(const ScratchFolder& folder, const std::string& name, const std::string& size) {
  const std::string path = folder.File(name);
  RunCommand("/usr/bin/convert -seed 5 -size " + size + " plasma:fractal -blur 0x1 BMP3:" + Quote(path));
  return path;
}

// Converts the list from the window, as Convert and then OK on its outcome would.
void ConvertFromTheWindow(MainWindow& window) {
  WhenDialogShows("", [](QWidget* dialog) {
    auto* ok = dialog->findChild<QPushButton*>();
    if (!ok->isEnabled()) return false;
    ok->click();
    return true;
  });
  window.Run(Command::Convert);
}

// A main window listing `paths`, the first row chosen, writing into `out`.
std::unique_ptr<MainWindow> WindowListing(const std::vector<std::string>& paths, const ScratchFolder& out) {
  auto window = PreparedMainWindow();
  ListPaths(*window, paths);
  window->FileList()->setCurrentIndex(window->FileList()->model()->index(0, 0));
  window->OutputFolderBox()->addItem(QString::fromStdString(out.Path()));
  window->OutputFolderBox()->setCurrentIndex(window->OutputFolderBox()->count() - 1);
  return window;
}

QString ZoomShown(const PreviewWindow& preview) {
  for (const QLabel* label : preview.findChildren<QLabel*>())
    if (label->accessibleDescription() == "Zoom:") return label->text();
  return {};
}

QAbstractButton* Button(const PreviewWindow& preview, const QString& name) {
  for (QAbstractButton* button : preview.findChildren<QAbstractButton*>())
    if (button->accessibleName() == name) return button;
  return nullptr;
}

}  // namespace

TEST(PreviewWindow, ShowsTheSizeOfTheFileAConversionThenWrites) {
  ScratchFolder in, out;
  const std::string photo = Photo(in, "photo.bmp", "160x120");
  auto window = WindowListing({photo}, out);
  window->Run(Command::ShowPreview);
  PreviewWindow* preview = window->Previews().Window();
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(preview->isVisible());

  const struct {
    QString format;
    std::string extension;
    const char* key;
    int value;
  } cases[] = {{"JPG", "jpg", "JPG Quality", 10},
               {"JPG", "jpg", "JPG Quality", 60},
               {"JPG", "jpg", "JPG Quality", 95},
               {"PNG", "png", "PNG Compression", 3}};
  for (const auto& c : cases) {
    const std::string label = c.extension + " " + std::to_string(c.value);
    SetOutputSetting(c.key, c.value);
    ChooseFormat(*window, c.format);
    window->Previews().Refresh();  // as the preferences' OK does
    ASSERT_TRUE(Settled(*window)) << label;
    EXPECT_EQ(preview->Status()->text().toStdString(), "Up to date") << label;
    const uint64_t shown = ShownBytes(preview->OutputSize());
    EXPECT_EQ(preview->Ratio()->text(), "Output to source: " + RatioText(shown, ReadBytes(photo).size())) << label;
    EXPECT_EQ(ShownBytes(preview->SourceSize()), ReadBytes(photo).size()) << label;
    EXPECT_TRUE(preview->OutputCaption()->text().startsWith("Output: " + c.format + ", 160 × 120")) << label;

    ConvertFromTheWindow(*window);
    const std::string written = out.File("photo." + c.extension);
    EXPECT_EQ(shown, ReadBytes(written).size()) << label;
    std::remove(written.c_str());
  }
}

TEST(PreviewWindow, FollowsTheChosenRowTheFormatBoxAndTheSettings) {
  ScratchFolder in, out;
  const std::string wide = Photo(in, "wide.bmp", "90x30");
  const std::string tall = Photo(in, "tall.bmp", "20x70");
  auto window = WindowListing({wide, tall}, out);
  ChooseFormat(*window, "PNG");
  window->Run(Command::ShowPreview);
  PreviewWindow& preview = *window->Previews().Window();
  ASSERT_TRUE(Settled(*window));
  EXPECT_EQ(preview.SourceCaption()->text().toStdString(), "Source: wide.bmp, 90 × 30");
  EXPECT_EQ(preview.OutputCaption()->text().toStdString(), "Output: PNG, 90 × 30");

  // The format box alone asks again.
  ChooseFormat(*window, "GIF");
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return preview.OutputCaption()->text().startsWith("Output: GIF"); }, kWaitMilliseconds));

  // So does another row; the pictures are the new file's.
  window->FileList()->setCurrentIndex(window->FileList()->model()->index(1, 0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return preview.SourceCaption()->text().startsWith("Source: tall.bmp"); },
                              kWaitMilliseconds));
  EXPECT_EQ(preview.SourcePane()->Image().size(), QSize(20, 70));
  EXPECT_EQ(preview.OutputPane()->Image().size(), QSize(20, 70));

  // A changed setting reaches the preview when the window says so, as the preferences' OK does.
  SetSettingInt(*FindSetting("Transform", "Do Image Resize"), 1);
  SetSettingInt(*FindSetting("Transform", "Image Width"), 10);
  SetSettingInt(*FindSetting("Transform", "Image Height"), 35);
  window->Previews().Refresh();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return preview.OutputPane()->Image().size() == QSize(10, 35); }, kWaitMilliseconds));
  EXPECT_EQ(preview.SourcePane()->Image().size(), QSize(20, 70));

  // No chosen row: the first file stands in, as it does for files just added.
  window->FileList()->clearSelection();
  window->FileList()->setCurrentIndex({});
  ASSERT_TRUE(QTest::qWaitFor([&] { return preview.SourceCaption()->text().startsWith("Source: wide.bmp"); },
                              kWaitMilliseconds));

  // An empty list: nothing to show, and it says how to get something.
  window->Run(Command::New);
  ASSERT_TRUE(QTest::qWaitFor([&] { return preview.SourcePane()->Image().isNull(); }, kWaitMilliseconds));
  EXPECT_EQ(preview.Status()->text().toStdString(), "Add files to the list to see one converted.");
}

TEST(PreviewWindow, RefusedSettingsAndFailedFilesAreSaidInTheWindow) {
  ScratchFolder in, out;
  const std::string photo = Photo(in, "photo.bmp", "40x30");
  WriteBytes(in.File("broken.bmp"), {'B', 'M', 0, 0});
  auto window = WindowListing({photo, in.File("broken.bmp")}, out);
  ChooseFormat(*window, "PNG");
  window->Run(Command::ShowPreview);
  PreviewWindow& preview = *window->Previews().Window();
  ASSERT_TRUE(Settled(*window));

  SetSettingInt(*FindSetting("Transform", "Do Image Resize"), 1);
  SetSettingInt(*FindSetting("Transform", "Image Width"), 0);
  window->Previews().Refresh();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return preview.Status()->text() == "Invalid resize width value!"; }, kWaitMilliseconds));
  EXPECT_TRUE(preview.OutputPane()->Image().isNull());
  EXPECT_TRUE(preview.OutputSize()->text().isEmpty());
  SetSettingInt(*FindSetting("Transform", "Do Image Resize"), 0);

  SetSettingInt(*FindSetting("Watermark", "Do Watermark"), 1);
  SetSettingText(*FindSetting("Watermark", "Font"), "No Such Face");
  window->Previews().Refresh();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return preview.Status()->text() == "Unable to load selected font for a watermark: No Such Face"; },
      kWaitMilliseconds));
  SetSettingInt(*FindSetting("Watermark", "Do Watermark"), 0);

  window->FileList()->setCurrentIndex(window->FileList()->model()->index(1, 0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return preview.Status()->text() == "Not converted: not a bitmap, or damaged"; },
                              kWaitMilliseconds));
  EXPECT_TRUE(preview.SourcePane()->Image().isNull());
  EXPECT_EQ(preview.SourceSize()->text().toStdString(), "Source size: 4 bytes");
}

TEST(PreviewWindow, ADoubleClickOnARowOpensItAndElsewhereTheChooser) {
  ScratchFolder in, out;
  const std::string photo = Photo(in, "photo.bmp", "30x20");
  auto window = WindowListing({photo}, out);
  window->FileList()->clearSelection();
  QWidget* rows = window->FileList()->viewport();
  const QPoint onTheRow = window->FileList()->visualRect(window->FileList()->model()->index(0, 0)).center();
  QTest::mouseClick(rows, Qt::LeftButton, {}, onTheRow);
  QTest::mouseDClick(rows, Qt::LeftButton, {}, onTheRow);
  PreviewWindow* preview = window->Previews().Window();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->isVisible());
  ASSERT_TRUE(Settled(*window));
  EXPECT_EQ(preview->SourceCaption()->text().toStdString(), "Source: photo.bmp, 30 × 20");
  preview->close();

  bool chooserShown = false;
  WhenDialogShows("Add Input Files", [&](QWidget* chooser) {
    chooserShown = true;
    chooser->close();
    return true;
  });
  QTest::mouseDClick(rows, Qt::LeftButton, {}, QPoint(onTheRow.x(), rows->height() - 5));
  EXPECT_TRUE(chooserShown);
  EXPECT_FALSE(preview->isVisible());
}

TEST(PreviewWindow, SwitchesBetweenThePicturesAndZoomsToOneToOne) {
  ScratchFolder in, out;
  auto window = WindowListing({Photo(in, "large.bmp", "1600x1200")}, out);
  ChooseFormat(*window, "JPG");
  window->Run(Command::ShowPreview);
  PreviewWindow& preview = *window->Previews().Window();
  ASSERT_TRUE(Settled(*window));
  PreviewPane& source = *preview.SourcePane();
  PreviewPane& output = *preview.OutputPane();
  EXPECT_LT(output.Scale(), 1);  // fitted: the whole picture in its half of the window
  EXPECT_LE(output.widget()->width(), output.viewport()->width());

  Button(preview, "Actual Size (1:1)")->click();
  EXPECT_EQ(output.Scale(), 1);
  EXPECT_EQ(output.widget()->size(), QSize(1600, 1200));
  EXPECT_EQ(source.widget()->size(), QSize(1600, 1200));
  // Side by side, both show the same part of the image.
  output.horizontalScrollBar()->setValue(300);
  EXPECT_EQ(source.horizontalScrollBar()->value(), 300);
  Button(preview, "Zoom In")->click();
  EXPECT_EQ(output.widget()->size(), QSize(3200, 2400));
  EXPECT_EQ(ZoomShown(preview).toStdString(), "Zoom: 200 %");
  Button(preview, "Zoom Out")->click();
  Button(preview, "Zoom Out")->click();
  EXPECT_EQ(output.widget()->size(), QSize(800, 600));
  Button(preview, "Fit to Window")->click();
  EXPECT_FALSE(preview.Zoom().has_value());

  Button(preview, "Output")->click();
  EXPECT_FALSE(source.isVisible());
  EXPECT_TRUE(output.isVisible());
  Button(preview, "Source")->click();
  EXPECT_TRUE(source.isVisible());
  EXPECT_FALSE(output.isVisible());
  Button(preview, "Side by Side")->click();
  EXPECT_TRUE(source.isVisible() && output.isVisible());

  // Every control is found by its name, as a screen reader finds it.
  for (QAbstractButton* button : preview.findChildren<QAbstractButton*>())
    EXPECT_FALSE(button->accessibleName().isEmpty()) << button->text().toStdString();
  for (const QWidget* named : std::initializer_list<const QWidget*>{
           &source, &output, preview.SourceSize(), preview.OutputSize(), preview.Ratio(), preview.Status()})
    EXPECT_FALSE(named->accessibleName().isEmpty());
}

TEST(PreviewWorker, OnlyTheLatestWaitingRequestIsConvertedAndAPauseHoldsItBack) {
  ScratchFolder in;
  const std::string photo = Photo(in, "photo.bmp", "40x30");
  ResetSettings(DefaultSet::Window);
  JobState described = job;
  std::vector<PreviewResult> results;
  QObject context;
  PreviewWorker worker(context, [&](PreviewResult result) { results.push_back(std::move(result)); });
  const auto requestFor = [&](const std::string& extension) {
    described.outputExtension = extension;
    return PreviewRequest{photo, 0, DescribeRun(settings, described).value()};
  };

  worker.Pause();
  worker.Submit(requestFor("png"));
  const uint64_t latest = worker.Submit(requestFor("gif"));
  QTest::qWait(200);
  EXPECT_TRUE(results.empty());  // held while paused
  worker.Resume();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !results.empty(); }, kWaitMilliseconds));
  QTest::qWait(200);
  ASSERT_EQ(results.size(), 1u);  // the png request was dropped unconverted
  EXPECT_EQ(results[0].serial, latest);
  EXPECT_EQ(results[0].output.whole.size(), QSize(40, 30));
}

// The conversion in hand is cut short, never waited for: a newer request is answered first (the old
// one's result never comes), and a pause (a run of the window starting) takes effect in the middle
// of a large file, whose request is converted again, whole, once the pause is over.
TEST(PreviewWorker, ANewerRequestOrAPauseCutsTheConversionInHandShort) {
  ScratchFolder in;
  const std::string large = Photo(in, "large.bmp", "4000x4000");
  const std::string small = Photo(in, "small.bmp", "40x30");
  ResetSettings(DefaultSet::Window);
  settings.output.pngCompression = 3;  // zlib 9: seconds for the large one
  JobState described = job;
  described.outputExtension = "png";
  const RunOptions run = DescribeRun(settings, described).value();
  std::vector<PreviewResult> results;
  QObject context;
  PreviewWorker worker(context, [&](PreviewResult result) { results.push_back(std::move(result)); });

  worker.Submit({large, 0, run});
  QTest::qWait(300);  // well into the large file
  const uint64_t newer = worker.Submit({small, 1, run});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !results.empty(); }, kWaitMilliseconds));
  EXPECT_EQ(results[0].serial, newer);

  results.clear();
  const uint64_t again = worker.Submit({large, 0, run});
  QTest::qWait(300);
  worker.Pause();
  EXPECT_TRUE(results.empty());
  worker.Resume();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !results.empty(); }, 60000));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].serial, again);
  EXPECT_EQ(results[0].output.whole.size(), QSize(4000, 4000));
}
