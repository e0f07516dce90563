/*
 * Ties rows and option areas of the preferences pages to a controlling row. Each Rule names the
 * setting whose row controls it, and a function that enables, shows or hides other rows or areas
 * from that row's state. ConnectDependentRules looks each controller up and runs its rule once
 * with the current state, so the pages start consistent. It then connects the rule to the check
 * box's toggled signal or the list's currentIndexChanged signal. The pages must already be built
 * and filled, and they must outlive the connections, because every rule reaches them by reference.
 */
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
  // An initializer_list's array lives only for the call, so the lambda keeps its own vector copy
  // of the fields.
  return [rows = std::vector<SettingField>(rows)](const PreferencePages& pages, int checked) {
    for (const SettingField& field : rows) pages.RowFor(field)->SetEnabled(checked != 0);
  };
}

std::function<void(const PreferencePages&, int)> ShownWhileSecondItem(SettingField row) {
  // The second item has index 1; any other selection, −1 included, hides the row.
  return [row](const PreferencePages& pages, int selected) { pages.RowFor(row)->SetShown(selected == 1); };
}

// The panel of the chosen format; a format without a panel shows none.
void ShowFormatPanel(const std::map<std::string_view, QWidget*>& panels, std::string_view format) {
  // Every panel whose extension differs is hidden, so a format with no panel leaves all of them
  // hidden.
  for (const auto& [extension, panel] : panels) panel->setVisible(extension == format);
}

const std::vector<Rule>& Rules() {
  // Built once, on first use; the connections keep references into this static vector.
  static const std::vector<Rule> rules = {
      {&settings.input.format,
       [](const PreferencePages& pages, int) {
         ShowFormatPanel(pages.inputPanels, SelectedFormat(*pages.RowFor(&settings.input.format)));
       }},
      {&settings.input.rawLoadAs,
       [](const PreferencePages& pages, int selected) {
         // RGB8 and RGB16 read a headerless file of the given size; the 48-bit loads are tone-mapped.
         EnableRows(pages,
                    {&settings.input.rawHeaderSize, &settings.input.rawImageWidth, &settings.input.rawImageHeight},
                    selected == 1 || selected == 2);
         EnableRows(pages, {&settings.input.rawToneMapping}, selected == 4 || selected == 5);
       }},
      {&settings.output.format,
       [](const PreferencePages& pages, int) {
         ShowFormatPanel(pages.outputPanels, SelectedFormat(*pages.RowFor(&settings.output.format)));
       }},
      {&settings.transform.rotate,
       EnabledWhileChecked({&settings.transform.rotationType, &settings.transform.rotationAngle,
                            &settings.transform.rotationBackColor})},
      {&settings.transform.resize,
       EnabledWhileChecked({&settings.transform.width, &settings.transform.height, &settings.transform.keepAspectRatio,
                            &settings.transform.resizeType, &settings.transform.resizeAlgorithm})},
      {&settings.adjustment.threshold, EnabledWhileChecked({&settings.adjustment.thresholdLevel})},
      {&settings.frame.kind,
       [](const PreferencePages& pages, int selected) { pages.frameOptions->setVisible(selected == 1); }},
      {&settings.watermark.text.sizing, ShownWhileSecondItem(&settings.watermark.text.scale)},
      {&settings.watermark.image.sizing, ShownWhileSecondItem(&settings.watermark.image.scale)},
      {&settings.watermark.kind,
       [](const PreferencePages& pages, int selected) {
         pages.textOptions->setVisible(selected == 1);
         pages.imageOptions->setVisible(selected == 2);
       }},
      {&settings.advanced.fileTimestamp,
       [](const PreferencePages& pages, int selected) {
         EnableRows(pages, {&settings.advanced.customTimestamp}, selected == 2);
       }},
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
      // Run once now, so the dependent rows match the stored state before any change.
      apply(controls.check->isChecked() ? 1 : 0);
    } else {
      QObject::connect(controls.list, &QComboBox::currentIndexChanged, controls.list, apply);
      // A list with no selection passes −1, which every rule here treats as disabled or hidden.
      apply(controls.list->currentIndex());
    }
  }
}
