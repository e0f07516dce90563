// Controls that depend on others, as the user changes them.
#include "preferences_fixture.h"

#include <QCheckBox>
#include <QSlider>

namespace {

bool RowEnabled(const RowControls& row) {
  for (const QWidget* widget : row.Widgets())
    if (!widget->isEnabled()) return false;
  return true;
}

bool RowDisabled(const RowControls& row) {
  for (const QWidget* widget : row.Widgets())
    if (widget->isEnabled()) return false;
  return true;
}

bool RowShown(const RowControls& row) { return !row.label->isHidden() && !row.Widgets().back()->isHidden(); }

}  // namespace

TEST_F(PreferencesTest, RawLoadingEnablesTheSizeRowsOrToneMapping) {
  Open();
  const std::vector<SettingField> sizes = {&Settings::rawHeaderSize, &Settings::rawImageWidth,
                                           &Settings::rawImageHeight};
  // selection → sizes enabled, tone mapping enabled
  const std::vector<std::tuple<int, bool, bool>> cases = {{0, false, false}, {1, true, false}, {2, true, false},
                                                          {3, false, false}, {4, false, true}, {5, false, true},
                                                          {-1, false, false}};
  for (const auto& [selection, sizesOn, toneOn] : cases) {
    Select(&Settings::rawLoadAs, selection);
    for (const SettingField& size : sizes)
      EXPECT_TRUE(sizesOn ? RowEnabled(Row(size)) : RowDisabled(Row(size))) << selection;
    EXPECT_TRUE(toneOn ? RowEnabled(Row(&Settings::rawToneMapping)) : RowDisabled(Row(&Settings::rawToneMapping)))
        << selection;
    EXPECT_TRUE(RowEnabled(Row(&Settings::rawLoadAs)));
  }
}

TEST_F(PreferencesTest, CheckBoxesEnableTheRowsThatDependOnThem) {
  settings.doImageResize = 1;
  Open();
  const std::vector<std::pair<SettingField, std::vector<SettingField>>> rules = {
      {&Settings::doImageRotation,
       {&Settings::imageRotationType, &Settings::imageRotation, &Settings::imageRotationBackColor}},
      {&Settings::doImageResize,
       {&Settings::imageWidth, &Settings::imageHeight, &Settings::keepAspectRatio, &Settings::imageResizeType,
        &Settings::imageResizeAlgorithm}},
      {&Settings::doImageThreshold, {&Settings::imageThreshold}},
  };
  for (const auto& [box, rows] : rules) {
    QCheckBox* check = Row(box).check;
    for (const bool checked : {!check->isChecked(), check->isChecked()}) {
      check->setChecked(checked);
      for (const SettingField& row : rows)
        EXPECT_TRUE(checked ? RowEnabled(Row(row)) : RowDisabled(Row(row))) << Row(row).label->text().toStdString();
    }
  }
  // Flipping does not depend on resizing.
  Row(&Settings::doImageResize).check->setChecked(false);
  EXPECT_TRUE(RowEnabled(Row(&Settings::doImageFlipHorizontal)));
  EXPECT_TRUE(RowEnabled(Row(&Settings::doImageFlipVertical)));
}

TEST_F(PreferencesTest, FilledStateFollowsTheStoredSwitches) {
  settings.doImageRotation = 1;
  settings.doImageThreshold = 0;
  settings.rawLoadAs = 4;
  settings.fileTimestamp = 2;
  settings.doFrame = 1;
  settings.doWatermark = 2;
  Open();
  EXPECT_TRUE(RowEnabled(Row(&Settings::imageRotation)));
  EXPECT_TRUE(RowDisabled(Row(&Settings::imageThreshold)));
  EXPECT_TRUE(RowDisabled(Row(&Settings::rawImageWidth)));
  EXPECT_TRUE(RowEnabled(Row(&Settings::rawToneMapping)));
  EXPECT_TRUE(RowEnabled(Row(&Settings::customTimestamp)));
  EXPECT_FALSE(dialog_->Pages().frameOptions->isHidden());
  EXPECT_TRUE(dialog_->Pages().textOptions->isHidden());
  EXPECT_FALSE(dialog_->Pages().imageOptions->isHidden());
}

TEST_F(PreferencesTest, TypeListsShowTheirOptionAreas) {
  Open();
  const PreferencePages& pages = dialog_->Pages();
  for (const auto& [selection, shown] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {-1, false}}) {
    Select(&Settings::doFrame, selection);
    EXPECT_EQ(!pages.frameOptions->isHidden(), shown) << selection;
  }
  for (const auto& [selection, text, image] : std::vector<std::tuple<int, bool, bool>>{
           {1, true, false}, {2, false, true}, {0, false, false}, {-1, false, false}}) {
    Select(&Settings::doWatermark, selection);
    EXPECT_EQ(!pages.textOptions->isHidden(), text) << selection;
    EXPECT_EQ(!pages.imageOptions->isHidden(), image) << selection;
  }
}

TEST_F(PreferencesTest, ScaleRowsShowOnlyWithTheSecondSizeItem) {
  Open();
  EXPECT_FALSE(RowShown(Row(&Settings::textScale)));
  EXPECT_FALSE(RowShown(Row(&Settings::imageScale)));
  // The lists hold "Fixed" alone; a second item is what the rule waits for.
  for (const SettingField size : {&Settings::textSize, &Settings::imageSize}) List(size)->addItem("Second");
  Select(&Settings::textSize, 1);
  EXPECT_TRUE(RowShown(Row(&Settings::textScale)));
  EXPECT_FALSE(RowShown(Row(&Settings::imageScale)));
  Select(&Settings::imageSize, 1);
  Select(&Settings::textSize, 0);
  EXPECT_FALSE(RowShown(Row(&Settings::textScale)));
  EXPECT_TRUE(RowShown(Row(&Settings::imageScale)));
}

TEST_F(PreferencesTest, CustomTimestampIsEnabledOnlyForTheCustomChoice) {
  Open();
  for (const auto& [selection, enabled] : std::vector<std::pair<int, bool>>{{2, true}, {0, false}, {1, false}}) {
    Select(&Settings::fileTimestamp, selection);
    EXPECT_EQ(RowEnabled(Row(&Settings::customTimestamp)), enabled) << selection;
    EXPECT_EQ(RowDisabled(Row(&Settings::customTimestamp)), !enabled) << selection;
  }
}

TEST_F(PreferencesTest, TheOutputFormatShowsItsOwnPanel) {
  settings.outputFormat = "png";
  Open(3);
  const PreferencePages& pages = dialog_->Pages();
  const auto shownPanels = [&] {
    std::vector<std::string> shown;
    for (const auto& [extension, panel] : pages.outputPanels)
      if (panel->isVisible()) shown.emplace_back(extension);
    return shown;
  };
  EXPECT_EQ(shownPanels(), std::vector<std::string>{"png"});
  Select(&Settings::outputFormat, 9);
  EXPECT_EQ(shownPanels(), std::vector<std::string>{"jpg"});
  EXPECT_TRUE(Row(&Settings::jpgQuality).slider->isVisible());
  // The input page's only format has no panel.
  for (const auto& [extension, panel] : pages.inputPanels) EXPECT_TRUE(panel->isHidden()) << extension;
}
