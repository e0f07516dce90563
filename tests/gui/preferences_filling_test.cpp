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

TEST_F(PreferencesTest, StoredValuesWithoutAnItemShowWhatTheirRuleSaysAndOkStoresIt) {
  settings.pngBpp = 7;  // not in png's depth list
  settings.bmpBpp = 24;
  settings.outputFormat = "JPG";  // names no row: formats are lower case
  settings.inputFormat = "tga";
  settings.fonts = "Arial, Tahoma ,Verdana";
  settings.font = "Comic Sans";
  settings.fontColor = "123456";  // not offered
  settings.backColor = "ffff00";  // offered, in other letters
  settings.imageRotationBackColor = "12345";
  settings.updateRange = 9;
  settings.textSize = 1;
  settings.language = "de";
  Open();
  settings.uiTheme = "gone";  // removed while the program runs
  Reopen();

  EXPECT_EQ(List(&Settings::pngBpp)->currentIndex(), -1);
  EXPECT_EQ(List(&Settings::bmpBpp)->currentText(), "24");
  EXPECT_EQ(List(&Settings::jpgBpp)->currentText(), "Auto");
  EXPECT_EQ(List(&Settings::outputFormat)->currentText(), "BMP");
  EXPECT_EQ(List(&Settings::inputFormat)->currentText(), "BMP");
  EXPECT_EQ(List(&Settings::font)->currentText(), "Arial");
  EXPECT_EQ(List(&Settings::fontColor)->currentText(), "Black");
  EXPECT_EQ(List(&Settings::backColor)->currentText(), "Yellow");
  EXPECT_EQ(Row(&Settings::imageRotationBackColor).field->text(), "000000");
  EXPECT_EQ(List(&Settings::updateRange)->currentIndex(), -1);
  EXPECT_EQ(List(&Settings::textSize)->currentIndex(), -1);
  EXPECT_EQ(List(&Settings::language)->currentText(), "English");
  EXPECT_EQ(List(&Settings::uiTheme)->currentText(), "Hand-drawn");

  dialog_->OkButton()->click();
  EXPECT_EQ(settings.pngBpp, 0);
  EXPECT_EQ(settings.bmpBpp, 24);
  EXPECT_EQ(settings.outputFormat, "bmp");
  EXPECT_EQ(settings.inputFormat, "bmp");
  EXPECT_EQ(settings.font, "Arial");
  EXPECT_EQ(settings.fonts, "Arial, Tahoma ,Verdana");  // only the font chooser changes the offer
  EXPECT_EQ(settings.fontColor, "000000");
  EXPECT_EQ(settings.backColor, "FFFF00");
  EXPECT_EQ(settings.imageRotationBackColor, "000000");
  EXPECT_EQ(settings.updateRange, -1);
  EXPECT_EQ(settings.textSize, -1);
  EXPECT_EQ(settings.language, "en");
  EXPECT_EQ(settings.uiTheme, "handdrawn");
}

TEST_F(PreferencesTest, FontListIsTheFontWhenTheOfferIsEmptyAndMatchesTheFontIgnoringCase) {
  settings.fonts = "";
  settings.font = "DejaVu Sans";
  Open();
  EXPECT_EQ(settings.fonts, "DejaVu Sans");
  EXPECT_EQ(Items(List(&Settings::font)), std::vector<std::string>{"DejaVu Sans"});
  dialog_.reset();

  settings.fonts = "Arial,Tahoma,Verdana";
  settings.font = "tahoma";
  Open();
  EXPECT_EQ(List(&Settings::font)->currentText(), "Tahoma");
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.font, "Tahoma");
}

TEST_F(PreferencesTest, GammaShowsHundredthsWithTwoDecimalsWhateverIsStored) {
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
  for (const auto& [stored, hundredths, shown, kept] : cases) {
    settings.imageGamma = stored;
    Open();
    const RowControls& gamma = Row(&Settings::imageGamma);
    EXPECT_EQ(gamma.slider->value(), hundredths) << stored;
    EXPECT_EQ(gamma.gamma->text().toStdString(), shown) << stored;
    dialog_->OkButton()->click();
    EXPECT_FLOAT_EQ(settings.imageGamma, kept) << stored;
    dialog_.reset();
  }
}

TEST_F(PreferencesTest, SlidersShowTheirValueAndKeepItInRange) {
  settings.jpgQuality = 150;
  settings.imageBrightness = -30;
  settings.imageContrast = -300;
  settings.imageThreshold = 77;
  settings.outFoldersNumber = 0;
  Open();
  EXPECT_EQ(Row(&Settings::jpgQuality).spin->value(), 100);
  EXPECT_EQ(Row(&Settings::jpgQuality).slider->value(), 100);
  EXPECT_EQ(Row(&Settings::imageBrightness).spin->value(), -30);
  EXPECT_EQ(Row(&Settings::imageBrightness).slider->value(), 70);
  EXPECT_EQ(Row(&Settings::imageContrast).slider->value(), 0);
  EXPECT_EQ(Row(&Settings::imageThreshold).slider->value(), 77);
  EXPECT_EQ(Row(&Settings::outFoldersNumber).spin->value(), 1);
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.jpgQuality, 100);
  EXPECT_EQ(settings.imageBrightness, -30);
  EXPECT_EQ(settings.imageContrast, -100);
  EXPECT_EQ(settings.imageThreshold, 77);
  EXPECT_EQ(settings.outFoldersNumber, 1);
}

TEST_F(PreferencesTest, NumberFieldsShowTheStoredIntegerAndStoreTheDigitsTheyHold) {
  settings.solidLeft = -5;
  settings.solidTop = std::numeric_limits<int32_t>::max();
  settings.imageWidth = 640;
  settings.imageWidthUnit = 1;
  settings.imageHeightUnit = 7;  // no such unit
  Open();
  EXPECT_EQ(Row(&Settings::solidLeft).field->text(), "-5");
  EXPECT_EQ(Row(&Settings::solidTop).field->text(), "2147483647");
  EXPECT_EQ(Row(&Settings::imageWidth).unit->currentText(), "percent");
  EXPECT_EQ(Row(&Settings::imageHeight).unit->currentIndex(), -1);
  EXPECT_EQ(Row(&Settings::solidRight).unit->currentText(), "pixels");

  // What a field can come to hold: typed digits only, however many.
  QLineEdit* bottom = Row(&Settings::solidBottom).field;
  bottom->clear();
  QTest::keyClicks(bottom, "12ab-3 4");
  EXPECT_EQ(bottom->text(), "1234");
  QLineEdit* right = Row(&Settings::solidRight).field;
  right->clear();
  QTest::keyClicks(right, std::string(50, '9').c_str());
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.solidLeft, -5);
  EXPECT_EQ(settings.solidBottom, 1234);
  EXPECT_EQ(settings.solidRight, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(settings.imageWidthUnit, 1);
  EXPECT_EQ(settings.imageHeightUnit, -1);
}

TEST_F(PreferencesTest, TextsAreStoredTrimmedOfSpacesAndWithoutTabsOrLineBreaks) {
  Open();
  Row(&Settings::text).field->setText("  Made\twith\r\nlove  ");
  Row(&Settings::image).field->setText("\t /home/user/logo.png ");
  Row(&Settings::filenameMask).field->setText("   ");
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.text, "Madewithlove");
  EXPECT_EQ(settings.image, " /home/user/logo.png");
  EXPECT_EQ(settings.filenameMask, "");
}

TEST_F(PreferencesTest, TheDateShowsTheStoredLocalClockSecondsAndGivesThemBack) {
  settings.customTimestamp = 1000000007;  // 2001-09-09 01:46:47 counted on the local clock
  Open();
  EXPECT_EQ(Row(&Settings::customTimestamp).date->text(), "2001/09/09 01:46");
  EXPECT_EQ(Row(&Settings::customTimestamp).date->displayFormat(), "yyyy/MM/dd HH:mm");
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.customTimestamp, 1000000007);
}

TEST_F(PreferencesTest, ChecksAndColoursShowTheirSettings) {
  settings.pngInterlaced = 5;
  settings.keepAspectRatio = 0;
  settings.solidLeftColor = "ff8000";
  Open();
  EXPECT_TRUE(Row(&Settings::pngInterlaced).check->isChecked());
  EXPECT_FALSE(Row(&Settings::keepAspectRatio).check->isChecked());
  const RowControls& left = Row(&Settings::solidLeftColor);
  EXPECT_EQ(left.field->text(), "FF8000");
  const QImage swatch = left.swatch->icon().pixmap(34, 12).toImage();
  EXPECT_EQ(swatch.size(), QSize(34, 12));
  EXPECT_EQ(swatch.pixelColor(17, 6), QColor(255, 128, 0));
  const QImage item = List(&Settings::fontColor)->itemIcon(3).pixmap(16, 16).toImage();
  EXPECT_EQ(item.pixelColor(8, 8), QColor(255, 128, 0));  // "Orange"
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.pngInterlaced, 1);
  EXPECT_EQ(settings.solidLeftColor, "FF8000");
}

TEST_F(PreferencesTest, ThemesAreListedByKeyIgnoringCaseAndANamelessThemeByItsKey) {
  ScratchFolder themes;
  const std::string script =
      "import sys, zipfile\n"
      "for key, config in (('gamma', '[Theme]\\r\\nName = Gamma\\r\\n'), ('Beta', '[Theme]\\r\\n'),\n"
      "                    ('alpha', '[Theme]\\r\\nName = Alpha\\r\\n')):\n"
      "    with zipfile.ZipFile(sys.argv[1] + '/' + key + '.zip', 'w') as z: z.writestr('theme.cfg', config)\n";
  WriteBytes(themes.File("make.py"), {script.begin(), script.end()});
  ASSERT_EQ(RunCommand("/usr/bin/python3 " + Quote(themes.File("make.py")) + " " + Quote(themes.Path())), 0);
  SetThemeFolder(themes.Path() + "/");
  ListThemes();
  settings.uiTheme = "gamma";
  Open();
  settings.uiTheme = "gamma";
  Reopen();
  EXPECT_EQ(Items(List(&Settings::uiTheme)), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(List(&Settings::uiTheme)->currentIndex(), 2);
  Select(&Settings::uiTheme, 1);
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.uiTheme, "Beta");
}

// Themes a user added in a scratch $XDG_DATA_HOME stand in the list among the program's; the user's
// archive of a key the program also has is the one listed, under its own name.
TEST_F(PreferencesTest, TheUsersThemesAreListedWithTheProgramsAndCanBeChosen) {
  ScratchFolder program, data;
  const ScopedVariable dataHome("XDG_DATA_HOME", data.Path());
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
  settings.uiTheme = "zeta";
  Open();
  EXPECT_EQ(Items(List(&Settings::uiTheme)), (std::vector<std::string>{"Alpha", "Mine", "Zeta"}));
  EXPECT_EQ(List(&Settings::uiTheme)->currentIndex(), 2);
  Select(&Settings::uiTheme, 1);
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.uiTheme, "shared");
}

TEST_F(PreferencesTest, WithoutThemesTheListOffersNoneAndOkStoresNoTheme) {
  ScratchFolder empty;
  SetThemeFolder(empty.Path() + "/");
  ListThemes();
  Open();
  EXPECT_EQ(Items(List(&Settings::uiTheme)), std::vector<std::string>{"None"});
  EXPECT_EQ(List(&Settings::uiTheme)->currentIndex(), 0);
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.uiTheme, "");
}
