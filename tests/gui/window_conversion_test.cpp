// Filling the file list and converting from the window, offscreen, with the real collection tasks,
// worker and writers; outputs are read back with ImageMagick.
#include "batch/add_file.h"
#include "batch/input_list.h"
#include "file_list_rows.h"
#include "gui/conversion_window.h"
#include "gui/failed_files_dialog.h"
#include "gui/file_filters.h"
#include "gui/file_list_commands.h"
#include "gui/input_chooser.h"
#include "gui/input_selection.h"
#include "gui/list_commands.h"
#include "gui/recorded_desktop.h"
#include "platform/paths.h"
#include "settings/settings.h"
#include "support/images.h"
#include "support/test_files.h"
#include "texts/byte_size_text.h"
#include "window_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Gives the texts of the file list's visible rows, so they can be compared with the expected full
// paths.
QStringList Rows(const MainWindow& window) { return RowTexts(window.FileList()); }

// Creates any subfolders a relative name contains, then writes a square colourful bitmap of the
// given side, 8 pixels unless stated.
void MakeBitmaps(const ScratchFolder& folder, const std::vector<std::string>& names, unsigned side = 8) {
  for (const std::string& name : names) {
    RunCommand("mkdir -p " + Quote(FolderPart(folder.File(name))));
    SaveBmp(MakeColourful(side, side), folder.File(name));
  }
}

// Copies the bytes into a string one for one, so file contents can be compared with text that
// includes a prefix and CRLF line ends.
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// What the conversion window showed when its run had ended, after pressing OK.
struct Outcome {
  // The window title, the main label and the progress bar text, read at the moment OK became
  // enabled.
  QString title, label, barText;
  int bar = 0, barEnd = 0;
  bool okWasDisabledDuringRun = true;
  // Set from whether the "Not Converted..." button was visible when the outcome showed.
  bool failedFilesOffered = false;
};

// Registers a dialog handler and then runs Convert. The handler skips message boxes and any dialog
// whose OK is still disabled by returning false, leaving them to later showings. It records the
// finished dialog, clicks OK and returns true.
Outcome ConvertAndClose(MainWindow& window) {
  Outcome outcome;
  WhenDialogShows("", [&outcome](QWidget* dialog) {
    if (qobject_cast<QMessageBox*>(dialog)) return false;  // a question before the run: answered elsewhere
    auto* ok = dialog->findChild<QPushButton*>();
    // The first push button found is taken as OK. While it is disabled, the run is still going.
    if (!ok->isEnabled()) return false;
    outcome.title = dialog->windowTitle();
    outcome.label = dialog->findChild<QLabel*>()->text();
    outcome.bar = dialog->findChild<QProgressBar*>()->value();
    outcome.barEnd = dialog->findChild<QProgressBar*>()->maximum();
    outcome.barText = dialog->findChild<QProgressBar*>()->text();
    // If several buttons carry this text, the last one found decides the flag.
    for (auto* button : dialog->findChildren<QPushButton*>())
      if (button->text() == "Not Converted...") outcome.failedFilesOffered = button->isVisible();
    ok->click();
    return true;
  });
  // Run returns only after the outcome has been closed by the handler.
  window.Run(Command::Convert);
  return outcome;
}

}  // namespace

TEST(WindowInput, FilterEntriesComeFromTheFormatTables) {
  // Entries are joined with ";;", and a trailing "All Files (*)" follows the format-table entries.
  EXPECT_EQ(QtFilterText(InputFileFilters()).toStdString(),
            "All Supported Files (*.bmp *.rle *.dib);;Windows or OS/2 Bitmap (*.dib *.rle *.bmp);;All Files (*)");
  EXPECT_EQ(QtFilterText(ListFileFilters()).toStdString(), "Text Files (*.txt *.lst);;All Files (*)");
}

TEST(WindowInput, ShortenPathKeepsBothEnds) {
  const QString path = QString(50, 'a') + QString(50, 'b');
  // A 100-character path with a limit of 40 keeps 18 characters from each end around "...". A path
  // within the limit comes back unchanged, and an empty path stays empty.
  EXPECT_EQ(ShortenPath(path, 40), QString(18, 'a') + "..." + QString(18, 'b'));
  EXPECT_EQ(ShortenPath(path, 200), path);
  EXPECT_EQ(ShortenPath("", 3), "");
}

TEST(WindowInput, ChosenFilesAreAddedOnceAndTheFirstChoosesTheOutputFolder) {
  ScratchFolder folder;
  MakeBitmaps(folder, {"a.bmp", "b.bmp"});
  WriteBytes(folder.File("c.png"), {'x'});
  auto window = PreparedMainWindow();
  // Adding the first file and showing the rows makes that file's folder, with a trailing slash,
  // both the combo box text and the job's output folder.
  AddFile(Entries(*window), folder.File("a.bmp"), job.inputRoot);
  window->Input().ShowAddedRows();
  EXPECT_EQ(window->OutputFolderBox()->currentText().toStdString(), folder.Path() + "/");
  EXPECT_EQ(job.outputFolder, folder.Path() + "/");

  // The file dialog returns a.bmp again, b.bmp and a PNG: only b.bmp is new.
  AnswerNextFileDialog("\"a.bmp\" \"b.bmp\" \"c.png\"");
  // Set beforehand so the check at the end shows that choosing files clears it.
  job.lastListFile = folder.File("a.bmp");
  // Uses the queued file dialog answer. The already listed a.bmp and the PNG are not added,
  // leaving two rows and two entries.
  window->Input().SelectInputFiles();
  EXPECT_EQ(Rows(*window),
            QStringList({QString::fromStdString(folder.File("a.bmp")), QString::fromStdString(folder.File("b.bmp"))}));
  EXPECT_EQ(Entries(*window).Size(), 2u);
  EXPECT_EQ(job.lastListFile, "");
}

TEST(WindowInput, TheChooserClosesWithEscapeAndLeadsToTheDialogs) {
  auto window = PreparedMainWindow();
  InputChooser chooser(window.get());
  EXPECT_EQ(chooser.size(), QSize(270, 160));
  // The key press is queued so it arrives only after exec has entered its loop with the chooser
  // open; Escape then ends it with Closed.
  QTimer::singleShot(0, &chooser, [&chooser] { QTest::keyClick(&chooser, Qt::Key_Escape); });
  EXPECT_EQ(chooser.exec(), InputChooser::Closed);

  InputChooser again(window.get());
  QPushButton* folderButton = nullptr;
  // The folder button is found by its accessible name.
  for (QPushButton* button : again.findChildren<QPushButton*>())
    if (button->accessibleName() == "Add Input Folder...") folderButton = button;
  ASSERT_NE(folderButton, nullptr);
  // Queued in the same way: clicking inside the running exec ends it with Folder.
  QTimer::singleShot(0, folderButton, &QPushButton::click);
  EXPECT_EQ(again.exec(), InputChooser::Folder);
}

TEST(WindowInput, DroppedFoldersAreCollectedAndReportedTogether) {
  ScratchFolder folder;
  MakeBitmaps(folder, {"one/a.bmp", "one/sub/b.bmp", "two/c.bmp", "loose.bmp"});
  auto window = PreparedMainWindow();
  // Two folders, a loose bitmap and a path that does not exist. Rows come from a, sub/b, c and
  // loose.bmp. The missing path adds nothing.
  window->Input().DropPaths({QString::fromStdString(folder.File("one")), QString::fromStdString(folder.File("two")),
                             QString::fromStdString(folder.File("loose.bmp")),
                             QString::fromStdString(folder.File("nothing"))});
  EXPECT_EQ(Rows(*window).size(), 4);
  EXPECT_EQ(Entries(*window).Size(), 4u);
  // The status is the one of the last folder import, counting both folders.
  EXPECT_EQ(StatusText(*window), "Import complete, new files added: 3");
  // The output folder comes from the first dropped folder, not from the first file.
  EXPECT_EQ(window->OutputFolderBox()->currentText().toStdString(), folder.File("one") + "/");
}

TEST(WindowInput, ExportWritesTheListAndImportBringsItBack) {
  ScratchFolder folder;
  MakeBitmaps(folder, {"a.bmp", "b.bmp", "c.bmp"});
  auto window = PreparedMainWindow();
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) AddFile(Entries(*window), folder.File(name), job.inputRoot);
  window->Input().ShowAddedRows();

  MessageBoxRecorder boxes;
  // The chosen name has no extension, and the export writes files.txt.
  AnswerNextFileDialog(QString::fromStdString(folder.File("files")));
  window->Lists().ExportInputFiles();
  // The export starts with a fixed three-byte prefix, then gives each path on its own line, ended
  // by CRLF and in list order.
  const std::string expected =
      "\xEF\xBB\xBF" + folder.File("a.bmp") + "\r\n" + folder.File("b.bmp") + "\r\n" + folder.File("c.bmp") + "\r\n";
  EXPECT_EQ(Text(ReadBytes(folder.File("files.txt"))), expected);
  EXPECT_EQ(StatusText(*window), "Export complete, entries saved: 3");

  // Onto an existing list: asked first; No leaves it alone.
  boxes.yes = false;
  // Existing content that must survive the No answer to the overwrite question.
  WriteBytes(folder.File("other.lst"), {'k', 'e', 'e', 'p'});
  AnswerNextFileDialog(QString::fromStdString(folder.File("other.lst")));
  window->Lists().ExportInputFiles();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "The file already exist. Do you want to overwrite it?");
  EXPECT_EQ(Text(ReadBytes(folder.File("other.lst"))), "keep");

  // The list with a missing file and a repeated line comes back as the three rows, in order.
  WriteBytes(folder.File("files.txt"), {});
  // The expected list is extended with a missing file, indented by two spaces, and a repeat of
  // b.bmp. Import keeps only the three existing distinct files, in their first order.
  const std::string list = expected + "  " + folder.File("gone.bmp") + "\n" + folder.File("b.bmp") + "\n";
  WriteBytes(folder.File("files.txt"), {list.begin(), list.end()});
  // New empties the list, so the import starts from no rows.
  window->Run(Command::New);
  AnswerNextFileDialog(QString::fromStdString(folder.File("files.txt")));
  window->Lists().ImportInputFiles();
  EXPECT_EQ(Rows(*window),
            QStringList({QString::fromStdString(folder.File("a.bmp")), QString::fromStdString(folder.File("b.bmp")),
                         QString::fromStdString(folder.File("c.bmp"))}));
  EXPECT_EQ(StatusText(*window), "Import complete, new files added: 3");
  AnswerNextFileDialog(QString::fromStdString(folder.File("files.txt")));
  // A second import of the same list finds every file already present and reports 0.
  window->Lists().ImportInputFiles();
  EXPECT_EQ(StatusText(*window), "Import complete, new files added: 0");
}

TEST(WindowInput, ExportingAnEmptyListWarnsWithoutADialog) {
  auto window = PreparedMainWindow();
  MessageBoxRecorder boxes;
  // With no rows the export stops at the warning, so no file dialog answer is queued.
  window->Lists().ExportInputFiles();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "No input file(s) found. Please, add valid file(s) and try again!");
}

// Each case breaks one check, in the order they are made, and expects one Warning box. Checks made
// before preparing leave "Conversion stopped", while the watermark checks leave "Preparing...".
TEST(WindowConversion, ChecksComeInOrderWithTheirMessages) {
  ScratchFolder folder;
  MakeBitmaps(folder, {"a.bmp"});
  struct Case {
    const char* name;
    std::function<void(MainWindow&)> setUp;
    std::string warning;
    QString status;
  };
  const std::vector<Case> cases = {
      {"no files", [](MainWindow&) {}, "No input file(s) found. Please, add valid file(s) and try again!",
       "Conversion stopped"},
      {"no folder",
       [&](MainWindow& w) {
         AddFile(Entries(w), folder.File("a.bmp"), job.inputRoot);
         w.Input().ShowAddedRows();
         // An index of −1 leaves the output folder field empty.
         w.OutputFolderBox()->setCurrentIndex(-1);
       },
       "The output folder's field is empty. Please, select existed output folder and try again!", "Conversion stopped"},
      {"width",
       [&](MainWindow& w) {
         AddFile(Entries(w), folder.File("a.bmp"), job.inputRoot);
         w.Input().ShowAddedRows();
         settings.transform.resize = 1;
         // With resize on, width is checked before height, so a zero width is reported even though
         // the height is zero too.
         settings.transform.width = 0;
         settings.transform.height = 0;
       },
       "Invalid resize width value!", "Conversion stopped"},
      {"height",
       [&](MainWindow& w) {
         AddFile(Entries(w), folder.File("a.bmp"), job.inputRoot);
         w.Input().ShowAddedRows();
         settings.transform.resize = 1;
         // A valid width lets the check reach the zero height.
         settings.transform.width = 640;
         settings.transform.height = 0;
       },
       "Invalid resize height value!", "Conversion stopped"},
      {"font",
       [&](MainWindow& w) {
         AddFile(Entries(w), folder.File("a.bmp"), job.inputRoot);
         w.Input().ShowAddedRows();
         // Kind 1 is a text watermark whose face cannot be loaded; kind 2 below is an image
         // watermark whose file is missing.
         settings.watermark.kind = 1;
         settings.watermark.text.font = "No Such Face";
       },
       "Unable to load selected font for a watermark: No Such Face", "Preparing..."},
      {"image",
       [&](MainWindow& w) {
         AddFile(Entries(w), folder.File("a.bmp"), job.inputRoot);
         w.Input().ShowAddedRows();
         settings.watermark.kind = 2;
         settings.watermark.image.path = folder.File("gone.png");
       },
       "Unable to load selected file as a watermark image: " + folder.File("gone.png"), "Preparing..."},
  };
  for (const Case& c : cases) {
    auto window = PreparedMainWindow();
    // Each case gets a fresh prepared window, and the recorder is made after setup so it sees only
    // the run's boxes.
    c.setUp(*window);
    MessageBoxRecorder boxes;
    window->Run(Command::Convert);
    ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
    EXPECT_EQ(boxes.shown[0].text, c.warning) << c.name;
    EXPECT_EQ(boxes.shown[0].title, "Warning") << c.name;
    EXPECT_EQ(StatusText(*window), c.status) << c.name;
  }

  // An output folder that does not exist, written with spaces around it.
  auto window = PreparedMainWindow();
  AddFile(Entries(*window), folder.File("a.bmp"), job.inputRoot);
  window->Input().ShowAddedRows();
  // The surrounding spaces are trimmed before the check, since the message quotes the bare path
  // followed by a slash and CRLF.
  window->OutputFolderBox()->addItem("  " + QString::fromStdString(folder.File("none")) + "  ");
  window->OutputFolderBox()->setCurrentIndex(window->OutputFolderBox()->count() - 1);
  MessageBoxRecorder boxes;
  window->Run(Command::Convert);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].text.find(folder.File("none") + "/\r\n"), std::string::npos) << boxes.shown[0].text;
}

TEST(WindowConversion, ConvertsEveryEntryToTheChosenFormatAndTwiceWhenAskedTwice) {
  ScratchFolder in, out;
  MakeBitmaps(in, {"a.bmp", "b.bmp", "c.bmp"}, 16);
  // A four-byte file with only a header, which is expected to fail conversion.
  WriteBytes(in.File("broken.bmp"), {'B', 'M', 0, 0});
  auto window = PreparedMainWindow();
  for (const char* name : {"a.bmp", "broken.bmp", "b.bmp", "c.bmp"})
    AddFile(Entries(*window), in.File(name), job.inputRoot);
  window->Input().ShowAddedRows();
  window->OutputFolderBox()->addItem(QString::fromStdString(out.Path()));
  window->OutputFolderBox()->setCurrentIndex(window->OutputFolderBox()->count() - 1);
  // GIF is picked by the start of its combo text.
  window->OutputFormatBox()->setCurrentIndex(window->OutputFormatBox()->findText("GIF", Qt::MatchStartsWith));

  const Outcome outcome = ConvertAndClose(*window);
  // The title counts every entry handled, 4 of 4, while the label counts only successes, 3 of 4.
  EXPECT_EQ(outcome.title.toStdString(), "Conversion finished with errors (4/4)");
  EXPECT_EQ(outcome.label.toStdString(), "Files converted: 3 of 4");
  EXPECT_GT(outcome.barEnd, 0);
  EXPECT_EQ(outcome.bar, outcome.barEnd);  // full
  EXPECT_TRUE(std::regex_match(outcome.barText.toStdString(), std::regex("\\d+:\\d\\d elapsed")))
      << outcome.barText.toStdString();
  EXPECT_TRUE(outcome.failedFilesOffered);
  EXPECT_EQ(StatusText(*window), "Conversion finished with errors");
  // The chosen format is stored in settings as the lowercase extension.
  EXPECT_EQ(settings.output.format, "gif");
  EXPECT_EQ(ListFolder(out.Path()), (std::vector<std::string>{"a.gif", "b.gif", "c.gif"}));
  EXPECT_EQ(IdentifySize(out.File("b.gif")), "16x16");
  // The used output folder, with a trailing slash, is first in the recent folders text.
  EXPECT_EQ(settings.file.recentOutFolders.substr(0, out.Path().size() + 1), out.Path() + "/");

  // Emptying the output folder means the second run meets no existing outputs and writes all three
  // again.
  RunCommand("rm " + Quote(out.Path()) + "/*");
  ConvertAndClose(*window);
  EXPECT_EQ(ListFolder(out.Path()), (std::vector<std::string>{"a.gif", "b.gif", "c.gif"}));

  // Without the broken file the outcome is complete, and no list is offered. The outputs are there
  // now: the preferences say to replace them, so nothing is asked.
  settings.advanced.existingFiles = static_cast<int8_t>(ExistingFiles::Replace);
  // Clearing the model before adding a.bmp and b.bmp leaves only the two good files.
  window->Rows().Model().Clear();
  for (const char* name : {"a.bmp", "b.bmp"}) AddFile(Entries(*window), in.File(name), job.inputRoot);
  window->Input().ShowAddedRows();
  const Outcome clean = ConvertAndClose(*window);
  EXPECT_EQ(clean.title.toStdString(), "Conversion complete (2/2)");
  EXPECT_FALSE(clean.failedFilesOffered);
  EXPECT_EQ(StatusText(*window), "Conversion complete");
}

// The outcome adds the sizes read and written under the bar and, beside OK and the list of failed
// files, a button that opens the output folder in the file manager.
TEST(WindowConversion, TheOutcomeGivesTheSizesAndOpensTheOutputFolder) {
  ScratchFolder in, out;
  // The totals are computed from the real file sizes on disk, so any bitmap side works.
  MakeBitmaps(in, {"a.bmp", "c.bmp"}, 40);
  WriteBytes(in.File("broken.bmp"), {'B', 'M', 0, 0});
  auto window = PreparedMainWindow();
  window->OutputFolderBox()->addItem(QString::fromStdString(out.Path()));
  window->OutputFolderBox()->setCurrentIndex(window->OutputFolderBox()->count() - 1);
  window->OutputFormatBox()->setCurrentIndex(window->OutputFormatBox()->findText("PNG", Qt::MatchStartsWith));
  RecordedDesktop desktop;
  settings.advanced.existingFiles = static_cast<int8_t>(ExistingFiles::Replace);  // the second round replaces

  // Runs once with broken.bmp in the list and once without it, checking the buttons in each case.
  for (const bool withFailure : {true, false}) {
    SCOPED_TRACE(withFailure);
    window->Rows().Model().Clear();
    for (const char* name : {"a.bmp", "broken.bmp", "c.bmp"})
      if (withFailure || name != std::string("broken.bmp")) AddFile(Entries(*window), in.File(name), job.inputRoot);
    window->Input().ShowAddedRows();
    // The recorder lives across both rounds, so its openings are cleared each time.
    desktop.opened.clear();
    QString label, totals;
    std::vector<QString> row;  // the visible buttons, left to right
    bool inside = true;
    WhenDialogShows("", [&](QWidget* dialog) {
      auto* ok = dialog->findChild<QPushButton*>();
      if (!ok->isEnabled()) return false;
      // The first label holds the count. Any other visible label holds the sizes.
      label = dialog->findChild<QLabel*>()->text();
      for (auto* text : dialog->findChildren<QLabel*>())
        if (text->isVisible() && text->text() != label) totals = text->text();
      std::vector<QPushButton*> buttons;
      for (auto* button : dialog->findChildren<QPushButton*>()) {
        if (!button->isVisible()) continue;
        buttons.push_back(button);
        // Each visible button must lie wholly inside the dialog.
        inside = inside && dialog->rect().contains(button->geometry());
      }
      std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
      for (size_t i = 0; i < buttons.size(); ++i) {
        row.push_back(buttons[i]->text());
        // After sorting by x, each button must end left of where the next one starts, so no two
        // overlap.
        if (i > 0) inside = inside && buttons[i - 1]->geometry().right() < buttons[i]->x();
      }
      for (auto* button : buttons)
        if (button->text() == "Open Output Folder") button->click();
      ok->click();
      return true;
    });
    window->Run(Command::Convert);
    const auto size = [](const std::string& path) { return ReadBytes(path).size(); };
    // Read counts only the two good sources, and written counts their PNGs. ByteSizeText of each
    // sum gives the expected text, and a failure appends "; 1 failed".
    const std::string sizes = ByteSizeText(size(in.File("a.bmp")) + size(in.File("c.bmp"))) + " read, " +
                              ByteSizeText(size(out.File("a.png")) + size(out.File("c.png"))) + " written";
    EXPECT_EQ(label.toStdString(), withFailure ? "Files converted: 2 of 3" : "Files converted: 2 of 2");
    EXPECT_EQ(totals.toStdString(), withFailure ? sizes + "; 1 failed" : sizes);
    const std::vector<QString> expectedRow = withFailure
                                                 ? std::vector<QString>{"OK", "Not Converted...", "Open Output Folder"}
                                                 : std::vector<QString>{"OK", "Open Output Folder"};
    EXPECT_EQ(row, expectedRow);
    EXPECT_TRUE(inside);  // every button whole, none over another
    EXPECT_EQ(desktop.opened, std::vector<std::string>{out.Path() + "/"});
  }
}

TEST(WindowConversion, FailedFilesAreListedOneALineWithTheirReasons) {
  // Each failed file gives "path: reason" followed by a newline, the last one included.
  EXPECT_EQ(FailedFilesText({{"/in/a.bmp", "not a bitmap, or damaged"}, {"/in/b c.bmp", "disk full"}}).toStdString(),
            "/in/a.bmp: not a bitmap, or damaged\n/in/b c.bmp: disk full\n");
}

TEST(WindowConversion, AConfirmedStopFinishesTheFileInHandAndStartsNoOther) {
  ScratchFolder in, out;
  std::vector<std::string> names;
  // Forty 400-pixel bitmaps, numbered 100–139, so names sort in list order and the run lasts long
  // enough to be stopped.
  for (int i = 0; i < 40; ++i) names.push_back("f" + std::to_string(100 + i) + ".bmp");
  MakeBitmaps(in, names, 400);
  auto window = PreparedMainWindow();
  for (const std::string& name : names) AddFile(Entries(*window), in.File(name), job.inputRoot);
  window->Input().ShowAddedRows();
  window->OutputFolderBox()->addItem(QString::fromStdString(out.Path()));
  window->OutputFolderBox()->setCurrentIndex(window->OutputFolderBox()->count() - 1);
  window->OutputFormatBox()->setCurrentIndex(window->OutputFormatBox()->findText("PNG", Qt::MatchStartsWith));

  // The recorder answers Yes to the break question, so the close confirms the stop.
  MessageBoxRecorder boxes;  // answers Yes
  Outcome outcome;
  bool asked = false;
  WhenDialogShows("", [&](QWidget* dialog) {
    auto* ok = dialog->findChild<QPushButton*>();
    if (!asked) {
      if (!dialog->windowTitle().contains("(")) return false;  // the first file is under way
      // OK stays disabled while files are in progress.
      EXPECT_FALSE(ok->isEnabled());
      asked = true;
      dialog->close();  // the close box: asks, and stops on Yes
      return false;
    }
    // After the stop, the handler waits until OK is enabled, then records the outcome.
    if (!ok->isEnabled()) return false;
    outcome.title = dialog->windowTitle();
    outcome.label = dialog->findChild<QLabel*>()->text();
    ok->click();
    return true;
  });
  window->Run(Command::Convert);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Do you want to break the conversion?");
  EXPECT_EQ(outcome.label.toStdString(), "Conversion stopped");
  EXPECT_TRUE(outcome.title.startsWith("Conversion stopped (")) << outcome.title.toStdString();
  const std::vector<std::string> written = ListFolder(out.Path());
  // At least the file in hand is written, and the stop comes before all 40.
  EXPECT_GE(written.size(), 1u);
  EXPECT_LT(written.size(), 40u);
  // Every file written is whole, and they are the first ones in order.
  for (size_t i = 0; i < written.size(); ++i) {
    // Written files must be the leading ones in list order, each at full size, which shows nothing
    // was cut short.
    EXPECT_EQ(written[i], "f" + std::to_string(100 + i) + ".png");
    EXPECT_EQ(IdentifySize(out.File(written[i])), "400x400") << written[i];
  }
  EXPECT_EQ(StatusText(*window), "Conversion stopped");
}

// The first file's folder becomes the output folder, and bmp to bmp under the default name makes
// every bitmap its own target: the window asks once, and No converts nothing.
TEST(WindowConversion, ReplacingTheRunsOwnSourcesIsAskedFirst) {
  ScratchFolder in;
  MakeBitmaps(in, {"a.bmp", "b.bmp", "c.rle"}, 16);
  const std::vector<uint8_t> original = ReadBytes(in.File("a.bmp"));
  auto window = PreparedMainWindow();
  for (const char* name : {"a.bmp", "b.bmp", "c.rle"}) AddFile(Entries(*window), in.File(name), job.inputRoot);
  window->Input().ShowAddedRows();
  // The trailing "/." still names the source folder, so a.bmp and b.bmp would be their own
  // outputs. c.rle targets c.bmp, which does not exist, so the count is 2.
  window->OutputFolderBox()->addItem(QString::fromStdString(in.Path() + "/."));
  window->OutputFolderBox()->setCurrentIndex(window->OutputFolderBox()->count() - 1);
  window->OutputFormatBox()->setCurrentIndex(window->OutputFormatBox()->findText("BMP", Qt::MatchStartsWith));
  // Resizing to 4 × 4 makes replaced and newly written files tell apart from the 16-pixel sources.
  settings.transform.resize = 1;
  settings.transform.width = 4;
  settings.transform.height = 4;
  {
    // Answers No. The question must default to No, and nothing in the folder may change.
    MessageBoxRecorder boxes(false);
    window->Run(Command::Convert);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "2 of the files to convert would be replaced by their own outputs.\r\n\r\nDo you want to replace them?");
    EXPECT_TRUE(boxes.shown[0].noByDefault);
    EXPECT_EQ(StatusText(*window), "Conversion stopped");
    EXPECT_EQ(ListFolder(in.Path()), (std::vector<std::string>{"a.bmp", "b.bmp", "c.rle"}));
    EXPECT_EQ(ReadBytes(in.File("a.bmp")), original);
  }
  // With Yes, all three are converted: a.bmp is replaced in place, and c.bmp is created beside
  // c.rle.
  MessageBoxRecorder boxes(true);
  const Outcome outcome = ConvertAndClose(*window);
  EXPECT_EQ(outcome.label.toStdString(), "Files converted: 3 of 3");
  EXPECT_EQ(IdentifySize(in.File("a.bmp")), "4x4");
  EXPECT_EQ(IdentifySize(in.File("c.bmp")), "4x4");
}

// Outputs that would replace files already in the output folder: the window asks once how many and
// what to do, unless the preferences say it; sources of one stem never share an output.
TEST(WindowConversion, ExistingOutputsAreAskedAboutOnce) {
  ScratchFolder in, out;
  MakeBitmaps(in, {"a.bmp", "b.bmp", "x.bmp", "x.dib"}, 16);
  const std::vector<uint8_t> users = {'m', 'i', 'n', 'e'};
  for (const char* name : {"a.png", "b.png"}) WriteBytes(out.File(name), users);
  auto window = PreparedMainWindow();
  // x.bmp and x.dib share the stem x, so both would write x.png.
  for (const char* name : {"a.bmp", "b.bmp", "x.bmp", "x.dib"}) AddFile(Entries(*window), in.File(name), "");
  window->Input().ShowAddedRows();
  window->OutputFolderBox()->addItem(QString::fromStdString(out.Path()));
  window->OutputFolderBox()->setCurrentIndex(window->OutputFolderBox()->count() - 1);
  window->OutputFormatBox()->setCurrentIndex(window->OutputFormatBox()->findText("PNG", Qt::MatchStartsWith));
  // Clicks `answer` in the question and keeps its text.
  QString asked;
  // Registers a one-time handler for the dialog titled "Existing Files", keeps its text, and
  // clicks the button whose text matches.
  const auto answer = [&asked](const QString& button) {
    asked.clear();
    WhenDialogShows("Existing Files", [&asked, button](QWidget* box) {
      asked = static_cast<QMessageBox*>(box)->text();
      for (auto* choice : box->findChildren<QPushButton*>())
        if (choice->text() == button) choice->click();
      return true;
    });
  };

  answer("Cancel");
  window->Run(Command::Convert);
  // "2 files" means a.png and b.png; x.png does not exist yet when asked.
  EXPECT_EQ(asked.toStdString(),
            "2 files in the output folder already exist and would be replaced by outputs of this conversion.\r\n\r\n"
            "Replace them, skip the files whose outputs exist, or keep both and give the new files numbered names?");
  EXPECT_EQ(StatusText(*window), "Conversion stopped");
  EXPECT_EQ(ListFolder(out.Path()), (std::vector<std::string>{"a.png", "b.png"}));

  answer("Skip Those");
  Outcome outcome = ConvertAndClose(*window);
  // a and b are skipped and x.bmp writes x.png. x.dib fails because x.png already belongs to
  // x.bmp, so the list of failed files is offered.
  EXPECT_EQ(outcome.label.toStdString(), "Files converted: 1 of 4");
  EXPECT_TRUE(outcome.failedFilesOffered);  // x.dib: x.png is x.bmp's
  EXPECT_EQ(ReadBytes(out.File("a.png")), users);
  EXPECT_EQ(ListFolder(out.Path()), (std::vector<std::string>{"a.png", "b.png", "x.png"}));

  answer("Keep Both");
  outcome = ConvertAndClose(*window);
  EXPECT_EQ(outcome.label.toStdString(), "Files converted: 4 of 4");
  // Numbered names go to (2) for a, b and x.bmp, and to (3) for x.dib. The user's a.png stays
  // untouched.
  EXPECT_EQ(ListFolder(out.Path()),
            (std::vector<std::string>{"a (2).png", "a.png", "b (2).png", "b.png", "x (2).png", "x (3).png", "x.png"}));
  EXPECT_EQ(ReadBytes(out.File("a.png")), users);
  EXPECT_EQ(IdentifySize(out.File("a (2).png")), "16x16");

  // Chosen in the preferences, it is not asked.
  settings.advanced.existingFiles = static_cast<int8_t>(ExistingFiles::Replace);
  // A marker that stays as set only if no Existing Files question writes over it.
  asked = "not asked";
  outcome = ConvertAndClose(*window);
  EXPECT_EQ(asked, "not asked");
  // Replace overwrites a, b and x, but x.dib still fails because it shares x.png with x.bmp,
  // giving 3 of 4.
  EXPECT_EQ(outcome.label.toStdString(), "Files converted: 3 of 4");
  EXPECT_EQ(IdentifySize(out.File("a.png")), "16x16");
}

// The progress window has a Stop button in OK's place while the run goes on: it asks as closing the
// window does, and after Yes the window says "Stopping…" while the file in hand is given up in the
// middle of its encoding; the end lists that file as stopped, and only the file before it is written.
TEST(WindowConversion, TheStopButtonAsksAndGivesUpTheFileInHand) {
  ScratchFolder in, out;
  MakeBitmaps(in, {"a.bmp", "c.bmp"}, 8);
  // The middle file is 4000 pixels wide, so it is still encoding when Stop is pressed at (2/3);
  // the other two are small.
  MakeBitmaps(in, {"b.bmp"}, 4000);  // large enough as png to be in hand when Stop is pressed
  auto window = PreparedMainWindow();
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) AddFile(Entries(*window), in.File(name), "");
  window->Input().ShowAddedRows();
  window->OutputFolderBox()->addItem(QString::fromStdString(out.Path()));
  window->OutputFolderBox()->setCurrentIndex(window->OutputFolderBox()->count() - 1);
  window->OutputFormatBox()->setCurrentIndex(window->OutputFormatBox()->findText("PNG", Qt::MatchStartsWith));
  settings.output.pngCompression = 3;  // zlib 9, the slowest
  MessageBoxRecorder boxes(true);
  bool pressed = false;
  QString stopping, end;
  WhenDialogShows("", [&](QWidget* dialog) {
    // The handler looks for the progress dialog by its three buttons; a dialog lacking any of them
    // is the question.
    QPushButton *stop = nullptr, *ok = nullptr, *list = nullptr;
    for (auto* button : dialog->findChildren<QPushButton*>()) {
      if (button->text() == "Stop") stop = button;
      if (button->text() == "OK") ok = button;
      if (button->text() == "Not Converted...") list = button;
    }
    if (!stop || !ok || !list) return false;  // the question, answered by the recorder
    // Stop is pressed once, while the second file is in hand, and OK must be hidden while Stop is
    // shown.
    if (!pressed && dialog->windowTitle().endsWith("(2/3)") && stop->isVisible()) {
      EXPECT_FALSE(ok->isVisible());
      stop->click();
      pressed = true;
      // Read right after the click, once the recorder's Yes is back, so the title already shows
      // the stopping state.
      stopping = dialog->windowTitle();
      return false;
    }
    if (!ok->isEnabled()) return false;
    end = dialog->windowTitle();
    // At the end, Stop is gone and the failed list is offered, because b.bmp is listed as stopped.
    EXPECT_FALSE(stop->isVisible());
    EXPECT_TRUE(list->isVisible());
    ok->click();
    return true;
  });
  window->Run(Command::Convert);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Do you want to break the conversion?");
  EXPECT_EQ(stopping.toStdString(), "Stopping… (2/3)");
  EXPECT_EQ(end.toStdString(), "Conversion stopped (2/3)");
  // b.png is abandoned mid-encoding and leaves no file, and c.bmp is never started.
  EXPECT_EQ(ListFolder(out.Path()), std::vector<std::string>{"a.png"});
}
