// Filling the controls from the settings, odd stored values included, and what OK then stores.
#include "gui/preferences/spin_boxes.h"
#include "pictures/themes.h"
#include "preferences_fixture.h"
#include "support/scoped_variable.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <limits>

// Each stored value below is one the dialog's controls cannot show as stored; the checks trace how
// filling maps it and what OK then writes back from the control rather than from the stored value.
TEST_F(PreferencesTest, StoredValuesWithoutAnItemShowWhatTheirRuleSaysAndOkStoresIt) {
  settings.output.pngBpp = 7;  // not in png's depth list
  settings.output.bmpBpp = 24;
  settings.output.format = "JPG";  // names no row: formats are lower case
  // The input list offers a single item, so any other stored format falls back to it and OK stores
  // it.
  settings.input.format = "tga";
  // Spaces around the commas are dropped from the listed items, so the first item shows without
  // them.
  settings.watermark.text.fonts = "Arial, Tahoma ,Verdana";
  // A font the offer lacks leaves the list on its first item.
  settings.watermark.text.font = "Comic Sans";
  settings.watermark.text.fontColor = "123456";  // not offered
  settings.watermark.text.backColor = "ffff00";  // offered, in other letters
  // Five digits is no colour code; the field shows 000000 and OK stores that.
  settings.transform.rotationBackColor = "12345";
  // 9 matches none of the update list's six items and 1 none of sizing's single item, so both
  // lists end with no current row.
  settings.general.updateRange = 9;
  settings.watermark.text.sizing = 1;
  settings.general.language = "de";
  Open();
  settings.interface.theme = "gone";  // removed while the program runs
  // Reopen() keeps the prepared window, so the new dialog reads the theme key as just changed; a
  // key with no theme falls back to the first listed theme.
  Reopen();

  // No current row reads -1; after OK png's depth becomes 0 while the update range and sizing
  // become -1, so the fallback differs by setting.
  EXPECT_EQ(List(&settings.output.pngBpp)->currentIndex(), -1);
  EXPECT_EQ(List(&settings.output.bmpBpp)->currentText(), "24");
  // jpgBpp keeps the window default, which the list shows as Auto.
  EXPECT_EQ(List(&settings.output.jpgBpp)->currentText(), "Auto");
  EXPECT_EQ(List(&settings.output.format)->currentText(), "BMP");
  EXPECT_EQ(List(&settings.input.format)->currentText(), "BMP");
  EXPECT_EQ(List(&settings.watermark.text.font)->currentText(), "Arial");
  EXPECT_EQ(List(&settings.watermark.text.fontColor)->currentText(), "Black");
  // Colour codes match offered items ignoring letter case, and OK stores the code in capitals.
  EXPECT_EQ(List(&settings.watermark.text.backColor)->currentText(), "Yellow");
  EXPECT_EQ(Row(&settings.transform.rotationBackColor).field->text(), "000000");
  EXPECT_EQ(List(&settings.general.updateRange)->currentIndex(), -1);
  EXPECT_EQ(List(&settings.watermark.text.sizing)->currentIndex(), -1);
  // An unknown language code falls back to the one language offered.
  EXPECT_EQ(List(&settings.general.language)->currentText(), "English");
  EXPECT_EQ(List(&settings.interface.theme)->currentText(), "Hand-drawn");

  // OK writes every row back from its control, untouched rows included.
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.output.pngBpp, 0);
  EXPECT_EQ(settings.output.bmpBpp, 24);
  EXPECT_EQ(settings.output.format, "bmp");
  EXPECT_EQ(settings.input.format, "bmp");
  EXPECT_EQ(settings.watermark.text.font, "Arial");
  EXPECT_EQ(settings.watermark.text.fonts, "Arial, Tahoma ,Verdana");  // only the font chooser changes the offer
  EXPECT_EQ(settings.watermark.text.fontColor, "000000");
  EXPECT_EQ(settings.watermark.text.backColor, "FFFF00");
  EXPECT_EQ(settings.transform.rotationBackColor, "000000");
  EXPECT_EQ(settings.general.updateRange, -1);
  EXPECT_EQ(settings.watermark.text.sizing, -1);
  EXPECT_EQ(settings.general.language, "en");
  EXPECT_EQ(settings.interface.theme, "handdrawn");
}

TEST_F(PreferencesTest, FontListIsTheFontWhenTheOfferIsEmptyAndMatchesTheFontIgnoringCase) {
  // An empty offer is filled with the chosen font when the dialog opens, so the setting changes
  // before OK is pressed.
  settings.watermark.text.fonts = "";
  settings.watermark.text.font = "DejaVu Sans";
  Open();
  EXPECT_EQ(settings.watermark.text.fonts, "DejaVu Sans");
  EXPECT_EQ(Items(List(&settings.watermark.text.font)), std::vector<std::string>{"DejaVu Sans"});
  dialog_.reset();

  settings.watermark.text.fonts = "Arial,Tahoma,Verdana";
  // The lower-case font finds its offered item ignoring case, and OK stores the item's spelling.
  settings.watermark.text.font = "tahoma";
  Open();
  EXPECT_EQ(List(&settings.watermark.text.font)->currentText(), "Tahoma");
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.watermark.text.font, "Tahoma");
}

TEST_F(PreferencesTest, GammaShowsHundredthsWithTwoDecimalsWhateverIsStored) {
  // Each case: stored gamma, slider position in hundredths, shown text, and gamma after OK. The
  // slider clamps to 1..999 hundredths: 1.236 gives 123.6, rounded to 124, shown as 1.24 and
  // stored as 1.24; 1e9 and infinity go to 999, while zero, -3 and NaN go to 1.
  const std::vector<std::tuple<float, int, std::string, float>> cases = {
      {2.5f, 250, "2.50", 2.5f},
      {1.0f, 100, "1.00", 1.0f},
      {1.236f, 124, "1.24", 1.24f},
      {0.0f, 1, "0.01", 0.01f},
      {1e9f, 999, "9.99", 9.99f},
      {-3.0f, 1, "0.01", 0.01f},
      {std::numeric_limits<float>::quiet_NaN(), 1, "0.01", 0.01f},
      {std::numeric_limits<float>::infinity(), 999, "9.99", 9.99f},
  };
  // Open() replaces the window and dialog each time, and OK stores the slider's hundredths divided
  // by 100.
  for (const auto& [stored, hundredths, shown, kept] : cases) {
    settings.adjustment.gamma = stored;
    Open();
    const RowControls& gamma = Row(&settings.adjustment.gamma);
    EXPECT_EQ(gamma.slider->value(), hundredths) << stored;
    EXPECT_EQ(gamma.gamma->text().toStdString(), shown) << stored;
    dialog_->OkButton()->click();
    EXPECT_FLOAT_EQ(settings.adjustment.gamma, kept) << stored;
    dialog_.reset();
  }
}

TEST_F(PreferencesTest, SlidersShowTheirValueAndKeepItInRange) {
  // Quality 150 is capped at 100 in both controls and in what OK stores.
  settings.output.jpgQuality = 150;
  // The brightness and contrast sliders run shifted by 100: -30 sits at 70, and -300 is clamped to
  // -100, the slider's 0, which OK then stores.
  settings.adjustment.brightness = -30;
  settings.adjustment.contrast = -300;
  // The threshold slider holds its value unshifted.
  settings.adjustment.thresholdLevel = 77;
  // Zero folders is raised to 1 in the spin box, and OK stores 1.
  settings.advanced.outFoldersNumber = 0;
  Open();
  EXPECT_EQ(Row(&settings.output.jpgQuality).spin->value(), 100);
  EXPECT_EQ(Row(&settings.output.jpgQuality).slider->value(), 100);
  EXPECT_EQ(Row(&settings.adjustment.brightness).spin->value(), -30);
  EXPECT_EQ(Row(&settings.adjustment.brightness).slider->value(), 70);
  EXPECT_EQ(Row(&settings.adjustment.contrast).slider->value(), 0);
  EXPECT_EQ(Row(&settings.adjustment.thresholdLevel).slider->value(), 77);
  EXPECT_EQ(Row(&settings.advanced.outFoldersNumber).spin->value(), 1);
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.output.jpgQuality, 100);
  EXPECT_EQ(settings.adjustment.brightness, -30);
  EXPECT_EQ(settings.adjustment.contrast, -100);
  EXPECT_EQ(settings.adjustment.thresholdLevel, 77);
  EXPECT_EQ(settings.advanced.outFoldersNumber, 1);
}

TEST_F(PreferencesTest, NumberFieldsShowTheStoredIntegerAndStoreTheDigitsTheyHold) {
  // A negative margin shows with its sign and is kept by OK, though typing cannot enter a minus,
  // as checked below.
  settings.frame.left = -5;
  settings.frame.top = std::numeric_limits<int32_t>::max();
  settings.transform.width = 640;
  // Units are stored as list indexes: 1 is percent in the list pixels, percent; 7 leaves the
  // height unit list with no current row, and OK stores -1.
  settings.transform.widthUnit = 1;
  settings.transform.heightUnit = 7;  // no such unit
  Open();
  EXPECT_EQ(Row(&settings.frame.left).field->text(), "-5");
  EXPECT_EQ(Row(&settings.frame.top).field->text(), "2147483647");
  EXPECT_EQ(Row(&settings.transform.width).unit->currentText(), "percent");
  EXPECT_EQ(Row(&settings.transform.height).unit->currentIndex(), -1);
  // An untouched unit shows the first unit.
  EXPECT_EQ(Row(&settings.frame.right).unit->currentText(), "pixels");

  // What a field can come to hold: typed digits only, however many.
  QLineEdit* bottom = Row(&settings.frame.bottom).field;
  bottom->clear();
  // Letters, the minus and the space are refused as typed, leaving only the digits.
  QTest::keyClicks(bottom, "12ab-3 4");
  EXPECT_EQ(bottom->text(), "1234");
  QLineEdit* right = Row(&settings.frame.right).field;
  right->clear();
  // Fifty nines exceed int32, and OK stores the largest int32 instead.
  QTest::keyClicks(right, std::string(50, '9').c_str());
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.frame.left, -5);
  EXPECT_EQ(settings.frame.bottom, 1234);
  EXPECT_EQ(settings.frame.right, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(settings.transform.widthUnit, 1);
  EXPECT_EQ(settings.transform.heightUnit, -1);
}

TEST_F(PreferencesTest, TextsAreStoredTrimmedOfSpacesAndWithoutTabsOrLineBreaks) {
  Open();
  // Spaces are trimmed from both ends before tabs and line breaks are removed, with nothing in
  // their place. In the path, the leading tab stops the trim at the start, so the space after it
  // remains once the tab is gone. A field of only spaces stores empty.
  Row(&settings.watermark.text.content).field->setText("  Made\twith\r\nlove  ");
  Row(&settings.watermark.image.path).field->setText("\t /home/user/logo.png ");
  Row(&settings.advanced.filenameMask).field->setText("   ");
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.watermark.text.content, "Madewithlove");
  EXPECT_EQ(settings.watermark.image.path, " /home/user/logo.png");
  EXPECT_EQ(settings.advanced.filenameMask, "");
}

TEST_F(PreferencesTest, TheDateShowsTheStoredLocalClockSecondsAndGivesThemBack) {
  settings.advanced.customTimestamp = 1000000007;  // 2001-09-09 01:46:47 counted on the local clock
  Open();
  // The display stops at minutes, yet OK returns the stored seconds unchanged when the date is not
  // edited.
  EXPECT_EQ(Row(&settings.advanced.customTimestamp).date->text(), "2001/09/09 01:46");
  EXPECT_EQ(Row(&settings.advanced.customTimestamp).date->displayFormat(), "yyyy/MM/dd HH:mm");
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.advanced.customTimestamp, 1000000007);
}

TEST_F(PreferencesTest, ChecksAndColoursShowTheirSettings) {
  // Any nonzero check value shows checked, and OK stores it as 1.
  settings.output.pngInterlaced = 5;
  settings.transform.keepAspectRatio = 0;
  // Colour codes show in capitals and are stored in capitals.
  settings.frame.leftColor = "ff8000";
  Open();
  EXPECT_TRUE(Row(&settings.output.pngInterlaced).check->isChecked());
  EXPECT_FALSE(Row(&settings.transform.keepAspectRatio).check->isChecked());
  const RowControls& left = Row(&settings.frame.leftColor);
  EXPECT_EQ(left.field->text(), "FF8000");
  // The swatch icon renders as a 34 by 12 picture of the colour, checked at its centre pixel.
  const QImage swatch = left.swatch->icon().pixmap(34, 12).toImage();
  EXPECT_EQ(swatch.size(), QSize(34, 12));
  EXPECT_EQ(swatch.pixelColor(17, 6), QColor(255, 128, 0));
  // Item 3 of the font colour list is Orange, whose icon has the same colour as this frame colour.
  const QImage item = List(&settings.watermark.text.fontColor)->itemIcon(3).pixmap(16, 16).toImage();
  EXPECT_EQ(item.pixelColor(8, 8), QColor(255, 128, 0));  // "Orange"
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.output.pngInterlaced, 1);
  EXPECT_EQ(settings.frame.leftColor, "FF8000");
}

TEST_F(PreferencesTest, ThemesAreListedByKeyIgnoringCaseAndANamelessThemeByItsKey) {
  ScratchFolder themes;
  // Three archives, each with a theme.cfg: keys gamma, Beta and alpha, with the Beta one lacking a
  // Name line.
  const std::string script =
      "import sys, zipfile\n"
      "for key, config in (('gamma', '[Theme]\\r\\nName = Gamma\\r\\n'), ('Beta', '[Theme]\\r\\n'),\n"
      "                    ('alpha', '[Theme]\\r\\nName = Alpha\\r\\n')):\n"
      "    with zipfile.ZipFile(sys.argv[1] + '/' + key + '.zip', 'w') as z: z.writestr('theme.cfg', config)\n";
  WriteBytes(themes.File("make.py"), {script.begin(), script.end()});
  // The script takes the scratch folder as its argument, and the test stops if it fails.
  ASSERT_EQ(RunCommand("/usr/bin/python3 " + Quote(themes.File("make.py")) + " " + Quote(themes.Path())), 0);
  SetThemeFolder(themes.Path() + "/");
  ListThemes();
  settings.interface.theme = "gamma";
  Open();
  // Setting the key again after Open() makes Reopen() fill the list from gamma as stored at that
  // moment.
  settings.interface.theme = "gamma";
  Reopen();
  // Sorted by key ignoring case: alpha, Beta, gamma; the nameless Beta is listed by its key.
  EXPECT_EQ(Items(List(&settings.interface.theme)), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(List(&settings.interface.theme)->currentIndex(), 2);
  Select(&settings.interface.theme, 1);
  dialog_->OkButton()->click();
  // OK stores the key in its own letter case, not the shown name.
  EXPECT_EQ(settings.interface.theme, "Beta");
}

// Themes a user added in a scratch $XDG_DATA_HOME stand in the list among the program's; the user's
// archive of a key the program also has is the one listed, under its own name.
TEST_F(PreferencesTest, TheUsersThemesAreListedWithTheProgramsAndCanBeChosen) {
  ScratchFolder program, data;
  // XDG_DATA_HOME points at the scratch data folder while dataHome lives, so the user's archives
  // are looked for under it.
  const ScopedVariable dataHome("XDG_DATA_HOME", data.Path());
  // The program folder gets alpha and shared; the user's folder gets shared and zeta, so the key
  // shared exists twice, named Program and Mine.
  const std::string script =
      "import os, sys, zipfile\n"
      "for folder, key, name in ((sys.argv[1], 'alpha', 'Alpha'), (sys.argv[1], 'shared', 'Program'),\n"
      "                          (sys.argv[2], 'shared', 'Mine'), (sys.argv[2], 'zeta', 'Zeta')):\n"
      "    os.makedirs(folder, exist_ok=True)\n"
      "    with zipfile.ZipFile(folder + '/' + key + '.zip', 'w') as z:\n"
      "        z.writestr('theme.cfg', '[Theme]\\r\\nName = ' + name + '\\r\\n')\n";
  WriteBytes(program.File("make.py"), {script.begin(), script.end()});
  ASSERT_EQ(RunCommand("/usr/bin/python3 " + Quote(program.File("make.py")) + " " + Quote(program.Path()) + " " +
                       Quote(data.File("vantorel/gfx"))),
            0);
  SetThemeFolder(program.Path() + "/");
  ListThemes();
  settings.interface.theme = "zeta";
  Open();
  // Listed by key as alpha, shared, zeta, with shared shown by the user's name Mine and the
  // program's Program left out.
  EXPECT_EQ(Items(List(&settings.interface.theme)), (std::vector<std::string>{"Alpha", "Mine", "Zeta"}));
  EXPECT_EQ(List(&settings.interface.theme)->currentIndex(), 2);
  Select(&settings.interface.theme, 1);
  dialog_->OkButton()->click();
  // Item 1 stores its key, which the user's and the program's archives share.
  EXPECT_EQ(settings.interface.theme, "shared");
}

TEST_F(PreferencesTest, WithoutThemesTheListOffersNoneAndOkStoresNoTheme) {
  ScratchFolder empty;
  // An empty theme folder gives a single selected None item, and OK then stores no theme.
  SetThemeFolder(empty.Path() + "/");
  ListThemes();
  Open();
  EXPECT_EQ(Items(List(&settings.interface.theme)), std::vector<std::string>{"None"});
  EXPECT_EQ(List(&settings.interface.theme)->currentIndex(), 0);
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.interface.theme, "");
}
