// Controls that depend on others, as the user changes them.
#include "preferences_fixture.h"

#include <QCheckBox>
#include <QSlider>

namespace {

// True only when every widget in the row is enabled, so an empty row counts as enabled. It is not
// the opposite of RowDisabled: a row with some widgets on and some off fails both, which is why
// the tests call one or the other instead of negating.
bool RowEnabled(const RowControls& row) {
  for (const QWidget* widget : row.Widgets())
    if (!widget->isEnabled()) return false;
  return true;
}

// The mirror of RowEnabled: true only when no widget in the row is enabled. Together the two catch
// a row that is only partly switched.
bool RowDisabled(const RowControls& row) {
  for (const QWidget* widget : row.Widgets())
    if (widget->isEnabled()) return false;
  return true;
}

// Looks only at the label and the last of the row's widgets, so the widgets in between are not
// checked.
bool RowShown(const RowControls& row) { return !row.label->isHidden() && !row.Widgets().back()->isHidden(); }

}  // namespace

// Each choice in the raw loading list enables at most one dependent group. Choices 1 and 2 enable
// the size rows, and 4 and 5 enable tone mapping.
TEST_F(PreferencesTest, RawLoadingEnablesTheSizeRowsOrToneMapping) {
  Open();
  const std::vector<SettingField> sizes = {&settings.input.rawHeaderSize, &settings.input.rawImageWidth,
                                           &settings.input.rawImageHeight};
  // selection → sizes enabled, tone mapping enabled
  const std::vector<std::tuple<int, bool, bool>> cases = {{0, false, false}, {1, true, false}, {2, true, false},
                                                          {3, false, false}, {4, false, true}, {5, false, true},
                                                          {-1, false, false}};
  // The -1 case expects both groups off, the same as choices 0 and 3.
  for (const auto& [selection, sizesOn, toneOn] : cases) {
    Select(&settings.input.rawLoadAs, selection);
    for (const SettingField& size : sizes)
      EXPECT_TRUE(sizesOn ? RowEnabled(Row(size)) : RowDisabled(Row(size))) << selection;
    EXPECT_TRUE(toneOn ? RowEnabled(Row(&settings.input.rawToneMapping))
                       : RowDisabled(Row(&settings.input.rawToneMapping)))
        << selection;
    // The list that drives the rule must itself stay usable whatever is chosen.
    EXPECT_TRUE(RowEnabled(Row(&settings.input.rawLoadAs)));
  }
}

TEST_F(PreferencesTest, CheckBoxesEnableTheRowsThatDependOnThem) {
  // Resize is stored as on before the dialog opens, so that box starts checked while the others
  // start from the fixture's state.
  settings.transform.resize = 1;
  Open();
  const std::vector<std::pair<SettingField, std::vector<SettingField>>> rules = {
      {&settings.transform.rotate,
       {&settings.transform.rotationType, &settings.transform.rotationAngle, &settings.transform.rotationBackColor}},
      {&settings.transform.resize,
       {&settings.transform.width, &settings.transform.height, &settings.transform.keepAspectRatio,
        &settings.transform.resizeType, &settings.transform.resizeAlgorithm}},
      {&settings.adjustment.threshold, {&settings.adjustment.thresholdLevel}},
  };
  for (const auto& [box, rows] : rules) {
    QCheckBox* check = Row(box).check;
    // Each box is flipped to the opposite of its starting state and then back, so both directions
    // are tested and the box ends as it began. For example, resize starts checked, so its rows are
    // expected disabled first and enabled second.
    for (const bool checked : {!check->isChecked(), check->isChecked()}) {
      check->setChecked(checked);
      for (const SettingField& row : rows)
        EXPECT_TRUE(checked ? RowEnabled(Row(row)) : RowDisabled(Row(row))) << Row(row).label->text().toStdString();
    }
  }
  // Flipping does not depend on resizing.
  Row(&settings.transform.resize).check->setChecked(false);
  // After resize is unchecked, the flip rows must still be enabled.
  EXPECT_TRUE(RowEnabled(Row(&settings.transform.flipHorizontal)));
  EXPECT_TRUE(RowEnabled(Row(&settings.transform.flipVertical)));
}

// The values are stored before Open, so these checks cover the state the dialog builds from the
// settings, not the state after user changes.
TEST_F(PreferencesTest, FilledStateFollowsTheStoredSwitches) {
  settings.transform.rotate = 1;
  settings.adjustment.threshold = 0;
  settings.input.rawLoadAs = 4;
  settings.advanced.fileTimestamp = 2;
  // Frame kind 1 and watermark kind 2 should show the frame options and the image options, with
  // the text options hidden, matching the mapping tested below.
  settings.frame.kind = 1;
  settings.watermark.kind = 2;
  Open();
  EXPECT_TRUE(RowEnabled(Row(&settings.transform.rotationAngle)));
  EXPECT_TRUE(RowDisabled(Row(&settings.adjustment.thresholdLevel)));
  EXPECT_TRUE(RowDisabled(Row(&settings.input.rawImageWidth)));
  EXPECT_TRUE(RowEnabled(Row(&settings.input.rawToneMapping)));
  EXPECT_TRUE(RowEnabled(Row(&settings.advanced.customTimestamp)));
  EXPECT_FALSE(dialog_->Pages().frameOptions->isHidden());
  EXPECT_TRUE(dialog_->Pages().textOptions->isHidden());
  EXPECT_FALSE(dialog_->Pages().imageOptions->isHidden());
}

TEST_F(PreferencesTest, TypeListsShowTheirOptionAreas) {
  Open();
  const PreferencePages& pages = dialog_->Pages();
  // Only frame kind 1 shows the frame options, while 0 and -1 hide them.
  for (const auto& [selection, shown] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {-1, false}}) {
    Select(&settings.frame.kind, selection);
    EXPECT_EQ(!pages.frameOptions->isHidden(), shown) << selection;
  }
  for (const auto& [selection, text, image] : std::vector<std::tuple<int, bool, bool>>{
           {1, true, false}, {2, false, true}, {0, false, false}, {-1, false, false}}) {
    Select(&settings.watermark.kind, selection);
    EXPECT_EQ(!pages.textOptions->isHidden(), text) << selection;
    EXPECT_EQ(!pages.imageOptions->isHidden(), image) << selection;
  }
}

// Both scale rows start hidden because each sizing list holds a single item.
TEST_F(PreferencesTest, ScaleRowsShowOnlyWithTheSecondSizeItem) {
  Open();
  EXPECT_FALSE(RowShown(Row(&settings.watermark.text.scale)));
  EXPECT_FALSE(RowShown(Row(&settings.watermark.image.scale)));
  // The lists hold "Fixed" alone; a second item is what the rule waits for.
  for (const SettingField size : {&settings.watermark.text.sizing, &settings.watermark.image.sizing})
    List(size)->addItem("Second");
  // Choosing the second item in the text list shows only the text scale row. The two lists act
  // independently.
  Select(&settings.watermark.text.sizing, 1);
  EXPECT_TRUE(RowShown(Row(&settings.watermark.text.scale)));
  EXPECT_FALSE(RowShown(Row(&settings.watermark.image.scale)));
  // The image list is switched on before the text list is switched off, so one state shows both
  // directions of the rule at once.
  Select(&settings.watermark.image.sizing, 1);
  Select(&settings.watermark.text.sizing, 0);
  EXPECT_FALSE(RowShown(Row(&settings.watermark.text.scale)));
  EXPECT_TRUE(RowShown(Row(&settings.watermark.image.scale)));
}

TEST_F(PreferencesTest, CustomTimestampIsEnabledOnlyForTheCustomChoice) {
  Open();
  // Checking both helpers makes a partly enabled row fail for every selection, including the
  // custom one, 2.
  for (const auto& [selection, enabled] : std::vector<std::pair<int, bool>>{{2, true}, {0, false}, {1, false}}) {
    Select(&settings.advanced.fileTimestamp, selection);
    EXPECT_EQ(RowEnabled(Row(&settings.advanced.customTimestamp)), enabled) << selection;
    EXPECT_EQ(RowDisabled(Row(&settings.advanced.customTimestamp)), !enabled) << selection;
  }
}

TEST_F(PreferencesTest, TheOutputFormatShowsItsOwnPanel) {
  settings.output.format = "png";
  Open(3);
  const PreferencePages& pages = dialog_->Pages();
  // The lambda collects the extensions whose panel is visible. It uses isVisible rather than
  // !isHidden, so a panel counts only if it is actually on screen.
  const auto shownPanels = [&] {
    std::vector<std::string> shown;
    for (const auto& [extension, panel] : pages.outputPanels)
      if (panel->isVisible()) shown.emplace_back(extension);
    return shown;
  };
  EXPECT_EQ(shownPanels(), std::vector<std::string>{"png"});
  // Index 9 depends on the order of the format list, and the test expects it to be jpg.
  Select(&settings.output.format, 9);
  EXPECT_EQ(shownPanels(), std::vector<std::string>{"jpg"});
  EXPECT_TRUE(Row(&settings.output.jpgQuality).slider->isVisible());
  // The input page's only format has no panel.
  for (const auto& [extension, panel] : pages.inputPanels) EXPECT_TRUE(panel->isHidden()) << extension;
}
