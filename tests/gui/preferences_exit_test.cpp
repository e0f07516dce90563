// The ways out of the preferences: OK, Defaults, Cancel, Escape and the close box, and what each
// leaves in the settings, in config.ini and on the main window.
#include "gui/picture_pixmaps.h"
#include "gui/preferences/apply_preferences.h"
#include "gui/preferences/spin_boxes.h"
#include "pictures/picture_sets.h"
#include "preferences_fixture.h"
#include "texts/message_boxes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Answers every question as told and counts the questions.
struct Answering {
  // Installs a presenter that records each request and returns the fixed answer. The destructor
  // clears it so later tests do not meet a recorder from an earlier one.
  explicit Answering(bool yes) {
    SetMessageBoxPresenter([this, yes](const MessageBoxRequest& request) {
      asked.push_back(request);
      return yes;
    });
  }
  ~Answering() { SetMessageBoxPresenter(nullptr); }
  std::vector<MessageBoxRequest> asked;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

// Controls are set through their rows. Select picks by index, so format item 15 is png and TIFF
// BPP item 7 stores 96. The mask's leading space and trailing tab must be cleaned off before it is
// stored.
TEST_F(PreferencesTest, OkWritesEveryPageSavesTheFileAndCloses) {
  Open();
  Select(&settings.general.updateRange, 5);
  Row(&settings.general.saveWindowPosition).check->setChecked(false);
  Select(&settings.output.format, 15);  // png
  Select(&settings.output.pngCompression, 3);
  Select(&settings.output.tiffBpp, 7);  // 96
  Row(&settings.transform.rotate).check->setChecked(true);
  Row(&settings.transform.rotationAngle).slider->setValue(90);
  Row(&settings.input.rawHeaderSize).field->setText("54");
  Select(&settings.watermark.kind, 1);
  Row(&settings.advanced.filenameMask).field->setText(" %filename%_small.%ext%\t");
  dialog_->OkButton()->click();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);

  EXPECT_EQ(settings.general.updateRange, 5);
  EXPECT_EQ(settings.general.saveWindowPosition, 0);
  EXPECT_EQ(settings.output.format, "png");
  EXPECT_EQ(settings.output.pngCompression, 3);
  EXPECT_EQ(settings.output.tiffBpp, 96);
  EXPECT_EQ(settings.transform.rotate, 1);
  EXPECT_EQ(settings.transform.rotationAngle, 90);
  EXPECT_EQ(settings.input.rawHeaderSize, 54);
  EXPECT_EQ(settings.watermark.kind, 1);
  EXPECT_EQ(settings.advanced.filenameMask, "%filename%_small.%ext%");

  // The saved file uses CRLF line ends. The file must begin with its expected prefix and the
  // [General] section, and each pair of lines here must appear in that form.
  const std::string file = ConfigText();
  EXPECT_TRUE(file.starts_with("\xEF\xBB\xBF\r\n[General]\r\n"));
  for (const char* line : {"Update Range = 5\r\n", "[Output]\r\nFormat = png\r\n", "PNG Compression = 3\r\n",
                           "TIFF BPP = 96\r\n", "Image Rotation = 90\r\n", "Do Watermark = 1\r\n",
                           "Filename Mask = %filename%_small.%ext%\r\n", "[Window]\r\n; \r\n"})
    EXPECT_TRUE(Contains(file, line)) << line;
  // The main window shows the chosen format.
  EXPECT_EQ(window_->OutputFormatBox()->currentIndex(), 15);
}

// The correction flag is set to 7 before each run, so the 0 or 1 found afterwards must have been
// worked out on OK. 100, 100 and 100 with no invert leaves the image as it is and gives 0. Any one
// change, even gamma 99 (0.99), gives 1.
TEST_F(PreferencesTest, ColourCorrectionIsOnWhenAnyAdjustmentChangesTheImage) {
  // brightness slider, contrast slider, gamma hundredths, invert
  const std::vector<std::tuple<int, int, int, bool, int>> cases = {
      {100, 100, 100, false, 0}, {101, 100, 100, false, 1}, {100, 0, 100, false, 1},
      {100, 100, 99, false, 1},  {100, 100, 100, true, 1},
  };
  for (const auto& [brightness, contrast, gamma, invert, corrected] : cases) {
    settings.adjustment.colorCorrection = 7;
    Open();
    Row(&settings.adjustment.brightness).slider->setValue(brightness);
    Row(&settings.adjustment.contrast).slider->setValue(contrast);
    Row(&settings.adjustment.gamma).slider->setValue(gamma);
    Row(&settings.adjustment.invert).check->setChecked(invert);
    dialog_->OkButton()->click();
    EXPECT_EQ(settings.adjustment.colorCorrection, corrected)
        << brightness << " " << contrast << " " << gamma << " " << invert;
    EXPECT_TRUE(Contains(ConfigText(), "Do Image Color Correction = " + std::to_string(corrected) + "\r\n"));
  }
}

// way 0 is Cancel, 1 is Escape and 2 is the close box. In every case the changed controls must
// leave the settings as copied before, write no config file and report no interface change.
TEST_F(PreferencesTest, CancelEscapeAndTheCloseBoxLeaveEverySettingAsItWas) {
  for (int way = 0; way < 3; ++way) {
    ResetSettings(DefaultSet::Window);
    Open();
    const Settings before = settings;
    Select(&settings.general.updateRange, 0);
    Select(&settings.interface.size, 4);
    Row(&settings.output.jpgQuality).spin->setValue(10);
    Row(&settings.watermark.text.content).field->setText("changed");
    if (way == 0) dialog_->CancelButton()->click();
    if (way == 1) QTest::keyClick(dialog_.get(), Qt::Key_Escape);
    if (way == 2) dialog_->close();
    EXPECT_FALSE(dialog_->isVisible()) << way;
    EXPECT_EQ(settings.general.updateRange, before.general.updateRange) << way;
    EXPECT_EQ(settings.interface.size, before.interface.size) << way;
    EXPECT_EQ(settings.output.jpgQuality, before.output.jpgQuality) << way;
    EXPECT_EQ(settings.watermark.text.content, before.watermark.text.content) << way;
    EXPECT_FALSE(FileExists(configPath_)) << way;
    EXPECT_EQ(dialog_->Change(), InterfaceChange::None) << way;
  }
}

TEST_F(PreferencesTest, DefaultsAsksFirstAndNoKeepsTheDialogAsItIs) {
  Open();
  Select(&settings.general.updateRange, 0);
  // Set on the settings directly, not through a control, so it also shows that the refused reset
  // wrote nothing.
  settings.output.jpgQuality = 40;
  {
    const Answering no(false);
    // Exactly one Yes/No question is asked. Answering No keeps the dialog open with the control
    // still on item 0.
    dialog_->DefaultsButton()->click();
    ASSERT_EQ(no.asked.size(), 1u);
    EXPECT_EQ(no.asked[0].title, "Reset to Defaults");
    EXPECT_EQ(no.asked[0].text, "Are you sure you want to reset all your settings to the default values?");
    EXPECT_EQ(no.asked[0].icon, MessageIcon::Question);
    EXPECT_TRUE(no.asked[0].yesNo);
  }
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(List(&settings.general.updateRange)->currentIndex(), 0);
  EXPECT_EQ(settings.output.jpgQuality, 40);
  EXPECT_FALSE(FileExists(configPath_));
}

TEST_F(PreferencesTest, DefaultsAnsweredYesResetsTheWindowDefaultsSavesAndCloses) {
  settings.output.jpgQuality = 40;
  settings.transform.keepAspectRatio = 0;
  settings.output.format = "gif";
  settings.watermark.text.content = "mine";
  Open();
  // The control set to 0 here must not survive: the yes answer stores the defaults, where the
  // update range is 2.
  Select(&settings.general.updateRange, 0);  // the controls' values are not written
  const Answering yes(true);
  dialog_->DefaultsButton()->click();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(settings.output.jpgQuality, 95);
  EXPECT_EQ(settings.transform.keepAspectRatio, 1);
  EXPECT_EQ(settings.general.updateRange, 2);
  EXPECT_EQ(settings.watermark.text.content, "Converted with Tarnwick");
  const std::string file = ConfigText();
  EXPECT_TRUE(Contains(file, "JPG Quality = 95\r\n"));
  EXPECT_TRUE(Contains(file, "Keep Aspect Ratio = 1\r\n"));
  // The main window shows the format the settings now hold.
  EXPECT_EQ(window_->OutputFormatBox()->currentIndex(), 0);
}

// Item 1 of the theme list is stored as "outline". The small icons and button pictures must
// change, and the main window's menu bar and toolbar must be new objects, so pointers are
// compared.
TEST_F(PreferencesTest, AThemeChangeReloadsTheThemeAndRebuildsTheMainWindow) {
  Open();
  const QMenuBar* menus = window_->menuBar();
  const QToolBar* toolbar = window_->findChild<QToolBar*>();
  const Picture handdrawnIcon = PictureOf(PictureSet::SmallIcons, "Preferences");
  const Picture handdrawnButton = PictureOf(PictureSet::Buttons, "Convert");
  Select(&settings.interface.theme, 1);  // Outline
  dialog_->OkButton()->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(settings.interface.theme, "outline");
  EXPECT_EQ(dialog_->Change(), InterfaceChange::Theme);
  EXPECT_NE(PictureOf(PictureSet::SmallIcons, "Preferences").rgba, handdrawnIcon.rgba);
  EXPECT_NE(PictureOf(PictureSet::Buttons, "Convert").rgba, handdrawnButton.rgba);
  EXPECT_NE(window_->menuBar(), menus);
  EXPECT_NE(window_->findChild<QToolBar*>(), toolbar);
  // The menus show the new pictures.
  const QImage shown = window_->menuBar()->actions()[2]->menu()->actions().last()->icon().pixmap(16, 16).toImage();
  EXPECT_EQ(shown, ToPixmap(PictureOf(PictureSet::SmallIcons, "Preferences")).toImage());
}

// Huge, item 4, gives 64 pixel toolbar icons. The menu bar stays the same object and the small
// menu icons are not reloaded.
TEST_F(PreferencesTest, AnIconSizeChangeReloadsOnlyTheToolbar) {
  Open();
  const QMenuBar* menus = window_->menuBar();
  const Picture menuIcon = PictureOf(PictureSet::SmallIcons, "New");
  Select(&settings.interface.size, 4);  // Huge
  dialog_->OkButton()->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(settings.interface.size, 4);
  EXPECT_EQ(window_->menuBar(), menus);
  EXPECT_EQ(PictureOf(PictureSet::SmallIcons, "New").rgba, menuIcon.rgba);
  EXPECT_EQ(window_->findChild<QToolBar*>()->iconSize(), QSize(64, 64));
  EXPECT_EQ(PictureOf(PictureSet::ToolbarIcons, "New").width, 64);
  EXPECT_EQ(dialog_->Change(), InterfaceChange::IconSize);
}

TEST_F(PreferencesTest, AThemeChangeWinsOverASizeChange) {
  settings.interface.size = 2;
  settings.interface.theme = "handdrawn";
  using C = InterfaceChange;
  // The theme is compared by exact text, so "Handdrawn" counts as a new theme. When the theme and
  // the size both change, the result is Theme.
  const std::vector<std::tuple<std::string, int, InterfaceChange>> cases = {
      // theme, size → change
      {"handdrawn", 2, C::None}, {"handdrawn", 3, C::IconSize}, {"outline", 2, C::Theme},
      {"outline", 3, C::Theme},  {"Handdrawn", 2, C::Theme},
  };
  for (const auto& [theme, size, change] : cases)
    EXPECT_EQ(InterfaceChangeOf(size, theme), change) << theme << " " << size;
}

// Lowering the number to 2 refills the box with the first two folders, "/a/" and "/b/".
TEST_F(PreferencesTest, FewerRecentFoldersRefillTheOutputFolderBox) {
  settings.file.recentOutFolders = "/a/\t/b/\t/c/\t/d/\t/e/";
  Open();
  ASSERT_EQ(window_->OutputFolderBox()->count(), 5);
  Row(&settings.advanced.outFoldersNumber).spin->setValue(2);
  dialog_->OkButton()->click();
  EXPECT_EQ(window_->OutputFolderBox()->count(), 2);
  EXPECT_EQ(window_->OutputFolderBox()->itemText(1), "/b/");
}

// The colour dialog opens on the field's current colour, black by default. The answer goes into
// the field and the swatch icon, read at pixel 3,3. An invalid QColor stands for a cancelled
// dialog and leaves the field as it was.
TEST_F(PreferencesTest, ColourButtonsTakeADifferentChosenColour) {
  Open();
  const RowControls& left = Row(&settings.frame.leftColor);
  answers_.colour = QColor(0x12, 0x34, 0x56);
  left.swatch->click();
  ASSERT_EQ(answers_.colourAsked.size(), 1u);
  EXPECT_EQ(answers_.colourAsked[0], QColor(0, 0, 0));
  EXPECT_EQ(left.field->text(), "123456");
  EXPECT_EQ(left.swatch->icon().pixmap(34, 12).toImage().pixelColor(3, 3), QColor(0x12, 0x34, 0x56));
  answers_.colour = QColor();  // cancelled
  left.swatch->click();
  EXPECT_EQ(answers_.colourAsked[1], QColor(0x12, 0x34, 0x56));
  EXPECT_EQ(left.field->text(), "123456");
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.frame.leftColor, "123456");
}

// The font colour list starts with nine colours. Red is among them, so it is selected and nothing
// is added.
TEST_F(PreferencesTest, AChosenColourNewToTheListIsOfferedFromNowOnEvenAfterCancel) {
  Open();
  const RowControls& fontColour = Row(&settings.watermark.text.fontColor);
  answers_.colour = QColor(255, 0, 0);  // offered already as "FF0000"
  fontColour.browse->click();
  EXPECT_EQ(answers_.colourAsked.back(), QColor(255, 255, 255));  // the selected "White"
  EXPECT_EQ(fontColour.list->count(), 9);
  EXPECT_EQ(fontColour.list->currentText(), "Red");

  // A new colour is appended as item 10 and written into the list setting at once. The background
  // list is unchanged.
  answers_.colour = QColor(0x12, 0x3a, 0xbc);
  fontColour.browse->click();
  EXPECT_EQ(fontColour.list->count(), 10);
  EXPECT_EQ(fontColour.list->currentIndex(), 9);
  EXPECT_EQ(fontColour.list->currentText(), "Color #123ABC");
  EXPECT_EQ(settings.watermark.text.fontColors,
            "000000,FFFFFF,FF0000,FF8000,FFFF00,008000,00FFFF,0000FF,8000FF,123ABC");
  EXPECT_EQ(settings.watermark.text.backColors, "000000,FFFFFF,FF0000,FF8000,FFFF00,008000,00FFFF,0000FF,8000FF");

  // 008080 is appended to the background list and captioned Teal because it is one of the named
  // colours. Cancelling the next choice keeps Teal selected.
  answers_.colour = QColor(0, 0x80, 0x80);
  Row(&settings.watermark.text.backColor).browse->click();
  EXPECT_EQ(settings.watermark.text.backColors,
            "000000,FFFFFF,FF0000,FF8000,FFFF00,008000,00FFFF,0000FF,8000FF,008080");
  EXPECT_EQ(Row(&settings.watermark.text.backColor).list->currentText(), "Teal");
  answers_.colour = QColor();
  Row(&settings.watermark.text.backColor).browse->click();
  EXPECT_EQ(Row(&settings.watermark.text.backColor).list->currentText(), "Teal");

  // Cancel leaves the chosen font colour as it was, but the added list entries stay.
  dialog_->CancelButton()->click();
  EXPECT_EQ(settings.watermark.text.fontColor, "FFFFFF");
  EXPECT_TRUE(settings.watermark.text.fontColors.ends_with(",123ABC"));
  EXPECT_TRUE(settings.watermark.text.backColors.ends_with(",008080"));
}

// The dialog is asked with the size typed in the field, 14, and the family the stored Arial draws
// with, neither bold nor italic. A family not yet listed is appended and selected, and its size
// and style fill their controls.
TEST_F(PreferencesTest, TheFontChooserExtendsTheFontsAndSetsSizeAndStyle) {
  Open();
  const RowControls& font = Row(&settings.watermark.text.font);
  Row(&settings.watermark.text.fontSize).field->setText("14");
  QFont chosen("Times New Roman", 22);
  chosen.setBold(true);
  chosen.setItalic(true);
  answers_.font = chosen;
  font.browse->click();
  ASSERT_EQ(answers_.fontAsked.size(), 1u);
  EXPECT_EQ(answers_.fontAsked[0].family(), "Liberation Sans");  // what Arial draws with
  EXPECT_EQ(answers_.fontAsked[0].pointSize(), 14);
  EXPECT_FALSE(answers_.fontAsked[0].bold() || answers_.fontAsked[0].italic());
  EXPECT_EQ(settings.watermark.text.fonts, "Arial,Tahoma,Verdana,Times New Roman");
  EXPECT_EQ(Items(font.list), (std::vector<std::string>{"Arial", "Tahoma", "Verdana", "Times New Roman"}));
  EXPECT_EQ(font.list->currentText(), "Times New Roman");
  EXPECT_EQ(Row(&settings.watermark.text.fontSize).field->text(), "22");
  EXPECT_EQ(List(&settings.watermark.text.style)->currentText(), "Bold Italic");

  // Underline is an effect: no style matches, the style stays, the effect is not touched.
  QFont underlined("Tahoma", 9);
  underlined.setBold(true);
  underlined.setUnderline(true);
  answers_.font = underlined;
  font.browse->click();
  EXPECT_EQ(settings.watermark.text.fonts, "Arial,Tahoma,Verdana,Times New Roman");
  EXPECT_EQ(font.list->currentText(), "Tahoma");
  EXPECT_EQ(List(&settings.watermark.text.style)->currentText(), "Bold Italic");
  EXPECT_EQ(List(&settings.watermark.text.effect)->currentText(), "None");

  QFont withComma;
  // The comma is removed from the family before it is appended: "A, B" becomes "A B". A font with
  // neither bold nor italic selects Regular.
  withComma.setFamily("A, B");  // a comma would split the list
  withComma.setPointSize(12);
  answers_.font = withComma;
  font.browse->click();
  EXPECT_EQ(settings.watermark.text.fonts, "Arial,Tahoma,Verdana,Times New Roman,A B");
  EXPECT_EQ(List(&settings.watermark.text.style)->currentText(), "Regular");

  // A cancelled font dialog keeps the current choice. OK then stores "A B" and size 12 from the
  // last answer.
  answers_.font.reset();
  font.browse->click();
  EXPECT_EQ(font.list->currentText(), "A B");
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.watermark.text.font, "A B");
  EXPECT_EQ(settings.watermark.text.fontSize, 12);
}

TEST_F(PreferencesTest, TheWatermarkImageIsChosenWithFiveFilters) {
  Open();
  const RowControls& image = Row(&settings.watermark.image.path);
  // The field's text is trimmed before it is handed to the file dialog as the preset. The dialog
  // offers five filters, the combined one first and All Files last.
  image.field->setText("  /home/user/old logo.png ");
  answers_.file = "/home/user/new.png";
  image.browse->click();
  EXPECT_EQ(answers_.fileTitle, "Select Watermark Image");
  EXPECT_EQ(answers_.filePreset, "/home/user/old logo.png");
  EXPECT_EQ(answers_.fileFilters,
            (QStringList{"All Supported Files (*.jpg *.jpeg *.jpe *.jif *.png *.bmp *.rle *.dib)",
                         "JPEG File (*.jpg *.jpeg *.jpe *.jif)", "Portable Network Graphics (*.png)",
                         "Windows or OS/2 Bitmap (*.bmp *.rle *.dib)", "All Files (*)"}));
  EXPECT_EQ(image.field->text(), "/home/user/new.png");
  // An empty answer stands for a cancelled dialog and leaves the field's path as it was.
  answers_.file.clear();
  image.browse->click();
  EXPECT_EQ(image.field->text(), "/home/user/new.png");
}
