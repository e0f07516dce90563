// Sliders and spin boxes in step, and typed numbers kept in range at once.
#include "gui/preferences/spin_boxes.h"
#include "preferences_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

namespace {

// Replaces the box's text by typing, as a user does after selecting it all.
template <typename Box>
void Type(Box* box, const char* text) {
  // The box takes focus first because key clicks go to the focused widget. Ctrl+A then selects the
  // old text so the typed keys replace it one character at a time.
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, text);
}

}  // namespace

// Each case gives the typed text, the text shown afterwards and the slider position. Brightness
// and contrast sliders sit 100 above the value, so -50 becomes 50 and 75 becomes 175. A typed -150
// is clamped to -100, which puts the slider at 0. A number far past the integer range still shows
// as 100.
TEST_F(PreferencesTest, TypedNumbersAreKeptInTheRangeAsTheyAreTyped) {
  // Rotation is switched on so that the angle row is enabled and accepts typing.
  settings.transform.rotate = 1;
  Open(3);
  // row, typed, shown, slider
  const std::vector<std::tuple<SettingField, const char*, std::string, int>> cases = {
      {&settings.output.jpgQuality, "150", "100", 100},
      {&settings.output.jpgQuality, "0", "1", 1},
      {&settings.output.jpgQuality, "42", "42", 42},
      {&settings.output.jpgQuality, "99999999999999999999999999999999999999999999999999", "100", 100},
      {&settings.transform.rotationAngle, "-5", "0", 0},
      {&settings.transform.rotationAngle, "361", "360", 360},
      {&settings.adjustment.brightness, "-50", "-50", 50},
      {&settings.adjustment.brightness, "-150", "-100", 0},
      {&settings.adjustment.contrast, "75", "75", 175},
      {&settings.frame.opacity, "0", "1", 1},
      {&settings.watermark.text.scale, "500", "200", 200},
      {&settings.advanced.outFoldersNumber, "51", "50", 50},
  };
  for (const auto& [field, typed, shown, slider] : cases) {
    const RowControls& row = Row(field);
    GoTo(field);
    Type(row.spin, typed);
    EXPECT_EQ(row.spin->text().toStdString(), shown) << typed;
    EXPECT_EQ(row.slider->value(), slider) << typed;
  }
}

TEST_F(PreferencesTest, LettersAndPastedTextNeverReachASpinBox) {
  Open();
  const RowControls& row = Row(&settings.adjustment.thresholdLevel);
  GoTo(&settings.adjustment.thresholdLevel);
  // The threshold box is checked so that the level row is enabled before anything is typed into
  // it.
  Row(&settings.adjustment.threshold).check->setChecked(true);
  // The letter is dropped and the digits around it are kept, giving 12.
  Type(row.spin, "1a2");
  EXPECT_EQ(row.spin->text(), "12");
  // Pasted text with a tab or a line break is refused as a whole.
  for (const char* pasted : {"3\t4", "5\n6", "7\r\n"}) {
    // Each pasted text is refused whole rather than stripped, so the box still shows 12 and the
    // slider stays at 12 after every paste.
    QGuiApplication::clipboard()->setText(pasted);
    row.spin->setFocus();
    QTest::keyClick(row.spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(row.spin, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(row.spin->text(), "12");
    EXPECT_EQ(row.slider->value(), 12);
  }
}

TEST_F(PreferencesTest, GammaTakesHundredthsOfWhatIsTyped) {
  Open();
  const RowControls& row = Row(&settings.adjustment.gamma);
  GammaSpinBox* gamma = row.gamma;
  GoTo(&settings.adjustment.gamma);
  // typed, shown at once, shown once editing ends, slider
  const std::vector<std::tuple<const char*, std::string, std::string, int>> cases = {
      {"1.236", "1.24", "1.24", 124}, {"12", "9.99", "9.99", 999}, {"0", "0", "0.01", 1},
      {"0.5", "0.5", "0.50", 50},     {"2,5", "2,5", "2.50", 250}, {".75", ".75", "0.75", 75},
  };
  for (const auto& [typed, atOnce, finished, slider] : cases) {
    Type(gamma, typed);
    EXPECT_EQ(gamma->text().toStdString(), atOnce) << typed;
    EXPECT_EQ(row.slider->value(), slider) << typed;
    QTest::keyClick(gamma, Qt::Key_Return);
    EXPECT_EQ(gamma->text().toStdString(), finished) << typed;
    // Hundredths() must agree with the slider after each edit.
    EXPECT_EQ(gamma->Hundredths(), slider) << typed;
  }
  // A trailing letter is dropped, leaving 1.
  Type(gamma, "1x");
  EXPECT_EQ(gamma->text(), "1");
}

TEST_F(PreferencesTest, GammaArrowsStepByAHundredthWithinTheRange) {
  settings.adjustment.gamma = 9.98f;
  Open();
  const RowControls& row = Row(&settings.adjustment.gamma);
  GoTo(&settings.adjustment.gamma);
  row.gamma->setFocus();
  // Starting from 9.98, the first Up reaches the top value of 9.99 and the second Up leaves it
  // there.
  QTest::keyClick(row.gamma, Qt::Key_Up);
  EXPECT_EQ(row.gamma->text(), "9.99");
  QTest::keyClick(row.gamma, Qt::Key_Up);
  EXPECT_EQ(row.gamma->text(), "9.99");
  EXPECT_EQ(row.slider->value(), 999);
  // From 2 hundredths, two Down steps go to 1 and then stay at 1, the lowest value.
  row.gamma->SetHundredths(2);
  QTest::keyClick(row.gamma, Qt::Key_Down);
  QTest::keyClick(row.gamma, Qt::Key_Down);
  EXPECT_EQ(row.gamma->text(), "0.01");
  EXPECT_EQ(row.slider->value(), 1);
}

TEST_F(PreferencesTest, MovingASliderSetsItsSpinBox) {
  Open();
  // Slider to box uses the same offsets as typing: brightness 50 shows -50 and contrast 200 shows
  // 100. Gamma slider 7 shows 0.07.
  const std::vector<std::tuple<SettingField, int, std::string>> cases = {
      {&settings.adjustment.brightness, 50, "-50"},   {&settings.adjustment.contrast, 200, "100"},
      {&settings.adjustment.gamma, 250, "2.50"},      {&settings.adjustment.gamma, 7, "0.07"},
      {&settings.watermark.text.opacity, 128, "128"},
  };
  for (const auto& [field, position, shown] : cases) {
    const RowControls& row = Row(field);
    row.slider->setValue(position);
    // A row has either an integer spin box or a gamma box, so whichever one exists is read.
    EXPECT_EQ((row.spin ? row.spin->text() : row.gamma->text()).toStdString(), shown) << position;
  }
  // OK stores the last slider positions, which is why gamma is saved as 0.07, its second case, and
  // not 2.50.
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.adjustment.brightness, -50);
  EXPECT_EQ(settings.adjustment.contrast, 100);
  EXPECT_FLOAT_EQ(settings.adjustment.gamma, 0.07f);
  EXPECT_EQ(settings.watermark.text.opacity, 128);
}
