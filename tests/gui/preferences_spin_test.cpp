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
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, text);
}

}  // namespace

TEST_F(PreferencesTest, TypedNumbersAreKeptInTheRangeAsTheyAreTyped) {
  settings.doImageRotation = 1;
  Open(3);
  // row, typed, shown, slider
  const std::vector<std::tuple<SettingField, const char*, std::string, int>> cases = {
      {&Settings::jpgQuality, "150", "100", 100},
      {&Settings::jpgQuality, "0", "1", 1},
      {&Settings::jpgQuality, "42", "42", 42},
      {&Settings::jpgQuality, "99999999999999999999999999999999999999999999999999", "100", 100},
      {&Settings::imageRotation, "-5", "0", 0},
      {&Settings::imageRotation, "361", "360", 360},
      {&Settings::imageBrightness, "-50", "-50", 50},
      {&Settings::imageBrightness, "-150", "-100", 0},
      {&Settings::imageContrast, "75", "75", 175},
      {&Settings::solidOpacity, "0", "1", 1},
      {&Settings::textScale, "500", "200", 200},
      {&Settings::outFoldersNumber, "51", "50", 50},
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
  const RowControls& row = Row(&Settings::imageThreshold);
  GoTo(&Settings::imageThreshold);
  Row(&Settings::doImageThreshold).check->setChecked(true);
  Type(row.spin, "1a2");
  EXPECT_EQ(row.spin->text(), "12");
  // Pasted text with a tab or a line break is refused as a whole.
  for (const char* pasted : {"3\t4", "5\n6", "7\r\n"}) {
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
  const RowControls& row = Row(&Settings::imageGamma);
  GammaSpinBox* gamma = row.gamma;
  GoTo(&Settings::imageGamma);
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
    EXPECT_EQ(gamma->Hundredths(), slider) << typed;
  }
  Type(gamma, "1x");
  EXPECT_EQ(gamma->text(), "1");
}

TEST_F(PreferencesTest, GammaArrowsStepByAHundredthWithinTheRange) {
  settings.imageGamma = 9.98f;
  Open();
  const RowControls& row = Row(&Settings::imageGamma);
  GoTo(&Settings::imageGamma);
  row.gamma->setFocus();
  QTest::keyClick(row.gamma, Qt::Key_Up);
  EXPECT_EQ(row.gamma->text(), "9.99");
  QTest::keyClick(row.gamma, Qt::Key_Up);
  EXPECT_EQ(row.gamma->text(), "9.99");
  EXPECT_EQ(row.slider->value(), 999);
  row.gamma->SetHundredths(2);
  QTest::keyClick(row.gamma, Qt::Key_Down);
  QTest::keyClick(row.gamma, Qt::Key_Down);
  EXPECT_EQ(row.gamma->text(), "0.01");
  EXPECT_EQ(row.slider->value(), 1);
}

TEST_F(PreferencesTest, MovingASliderSetsItsSpinBox) {
  Open();
  const std::vector<std::tuple<SettingField, int, std::string>> cases = {
      {&Settings::imageBrightness, 50, "-50"}, {&Settings::imageContrast, 200, "100"},
      {&Settings::imageGamma, 250, "2.50"},    {&Settings::imageGamma, 7, "0.07"},
      {&Settings::textOpacity, 128, "128"},
  };
  for (const auto& [field, position, shown] : cases) {
    const RowControls& row = Row(field);
    row.slider->setValue(position);
    EXPECT_EQ((row.spin ? row.spin->text() : row.gamma->text()).toStdString(), shown) << position;
  }
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.imageBrightness, -50);
  EXPECT_EQ(settings.imageContrast, 100);
  EXPECT_FLOAT_EQ(settings.imageGamma, 0.07f);
  EXPECT_EQ(settings.textOpacity, 128);
}
