#include "gui/preferences/dependent_rules.h"

#include "gui/preferences/page_builder.h"
#include "gui/preferences/row_values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QWidget>

#include <functional>
#include <initializer_list>

namespace {

using Fields = std::initializer_list<SettingField>;

// A rule reads its controlling row's state: a list's selection (−1 for none), or 1 and 0 for a
// check box.
struct Rule {
  SettingField controller;
  std::function<void(const PreferencePages&, int state)> apply;
};

void EnableRows(const PreferencePages& pages, Fields rows, bool enabled) {
  for (const SettingField& field : rows) pages.RowFor(field)->SetEnabled(enabled);
}

std::function<void(const PreferencePages&, int)> EnabledWhileChecked(Fields rows) {
  return [rows = std::vector<SettingField>(rows)](const PreferencePages& pages, int checked) {
    for (const SettingField& field : rows) pages.RowFor(field)->SetEnabled(checked != 0);
  };
}

std::function<void(const PreferencePages&, int)> ShownWhileSecondItem(SettingField row) {
  return [row](const PreferencePages& pages, int selected) { pages.RowFor(row)->SetShown(selected == 1); };
}

// The panel of the chosen format; a format without a panel shows none.
void ShowFormatPanel(const std::map<std::string_view, QWidget*>& panels, std::string_view format) {
  for (const auto& [extension, panel] : panels) panel->setVisible(extension == format);
}

const std::vector<Rule>& Rules() {
  static const std::vector<Rule> rules = {
      {&Settings::inputFormat,
       [](const PreferencePages& pages, int) {
         ShowFormatPanel(pages.inputPanels, SelectedFormat(*pages.RowFor(&Settings::inputFormat)));
       }},
      {&Settings::rawLoadAs,
       [](const PreferencePages& pages, int selected) {
         // RGB8 and RGB16 read a headerless file of the given size; the 48-bit loads are tone-mapped.
         EnableRows(pages, {&Settings::rawHeaderSize, &Settings::rawImageWidth, &Settings::rawImageHeight},
                    selected == 1 || selected == 2);
         EnableRows(pages, {&Settings::rawToneMapping}, selected == 4 || selected == 5);
       }},
      {&Settings::outputFormat,
       [](const PreferencePages& pages, int) {
         ShowFormatPanel(pages.outputPanels, SelectedFormat(*pages.RowFor(&Settings::outputFormat)));
       }},
      {&Settings::doImageRotation, EnabledWhileChecked({&Settings::imageRotationType, &Settings::imageRotation,
                                                        &Settings::imageRotationBackColor})},
      {&Settings::doImageResize,
       EnabledWhileChecked({&Settings::imageWidth, &Settings::imageHeight, &Settings::keepAspectRatio,
                            &Settings::imageResizeType, &Settings::imageResizeAlgorithm})},
      {&Settings::doImageThreshold, EnabledWhileChecked({&Settings::imageThreshold})},
      {&Settings::doFrame,
       [](const PreferencePages& pages, int selected) { pages.frameOptions->setVisible(selected == 1); }},
      {&Settings::textSize, ShownWhileSecondItem(&Settings::textScale)},
      {&Settings::imageSize, ShownWhileSecondItem(&Settings::imageScale)},
      {&Settings::doWatermark,
       [](const PreferencePages& pages, int selected) {
         pages.textOptions->setVisible(selected == 1);
         pages.imageOptions->setVisible(selected == 2);
       }},
      {&Settings::fileTimestamp, [](const PreferencePages& pages,
                                    int selected) { EnableRows(pages, {&Settings::customTimestamp}, selected == 2); }},
  };
  return rules;
}

}  // namespace

void ConnectDependentRules(const PreferencePages& pages) {
  for (const Rule& rule : Rules()) {
    const RowControls& controls = *pages.RowFor(rule.controller);
    const auto apply = [&pages, &rule](int state) { rule.apply(pages, state); };
    if (controls.check) {
      QObject::connect(controls.check, &QCheckBox::toggled, controls.check, apply);
      apply(controls.check->isChecked() ? 1 : 0);
    } else {
      QObject::connect(controls.list, &QComboBox::currentIndexChanged, controls.list, apply);
      apply(controls.list->currentIndex());
    }
  }
}
