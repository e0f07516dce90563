/*
 * Moves values between the settings and one preferences row's controls. FillRow sets the controls
 * from the row's setting, and from its companion setting where the row has one; StoreRow writes
 * them back. Both switch on the row's shape and, for lists, on its value rule. Format and theme
 * lists are built from tables that are recomputed when a selection is read back, so
 * FormatExtensions and ThemesInListOrder must give the same order on both paths. Font and colour
 * lists take their items from the row's companion setting, which is split by ListParts into names
 * or hex values.
 */
#include "gui/preferences/row_values.h"

#include "engine/formats/format_table.h"
#include "gui/picture_pixmaps.h"
#include "gui/preferences/colour_items.h"
#include "gui/preferences/page_builder.h"
#include "gui/preferences/preference_texts.h"
#include "gui/preferences/spin_boxes.h"
#include "pictures/themes.h"
#include "platform/text_case.h"
#include "settings/config_numbers.h"
#include "settings/input_formats.h"
#include "texts/language_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTimeZone>

#include <algorithm>

namespace {

// The lists hold at most this many formats, bit depths and themes.
constexpr size_t kFormatLimit = 128, kDepthLimit = 127, kThemeLimit = 127;

QString Caption(std::string_view key) { return QString::fromStdString(LangText("Preferences", key)); }
QString ToQ(const std::string& text) { return QString::fromStdString(text); }

// The item at `index`, or no selection when there is no such item.
void SelectIndex(QComboBox* list, int index) {
  // An index past the end clears the selection instead of failing. For example, a stored 5 for a
  // three-item list shows nothing selected.
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

// The Input page lists input formats and every other page lists output formats. FillFormatList and
// SelectedFormat both call this, so an index stored as item data points to the same extension in
// both.
std::vector<std::string_view> FormatExtensions(PreferencePage page) {
  std::vector<std::string_view> extensions;
  if (page == PreferencePage::Input)
    for (const char* extension : InputFormats()) extensions.emplace_back(extension);
  else
    for (const OutputFormat& format : OutputFormats()) extensions.emplace_back(format.extension);
  if (extensions.size() > kFormatLimit) extensions.resize(kFormatLimit);
  return extensions;
}

// Empty extensions are skipped, so a position in the list is not a table index, and each item
// carries its table index as data. For example, the table "", "png", "jpg" gives PNG at position 0
// with data 1, and JPG at position 1 with data 2. A stored extension that matches no entry exactly
// (case counts) selects the first item.
void FillFormatList(QComboBox* list, PreferencePage page, const std::string& stored) {
  const QIcon picture = IconOf(PictureSet::SmallIcons, "New");
  const std::vector<std::string_view> extensions = FormatExtensions(page);
  int selected = 0;
  for (size_t i = 0; i < extensions.size(); ++i) {
    if (extensions[i].empty()) continue;
    // The count before adding is the position this item is about to take.
    if (extensions[i] == stored) selected = list->count();
    list->addItem(picture, ToQ(AsciiUpper(extensions[i])), static_cast<int>(i));
  }
  SelectIndex(list, selected);
}

// "Auto" at position 0 stands for a stored 0. Only the depths of the output format named by the
// row's panel follow it, and an unknown format leaves "Auto" alone. A stored depth not in the list
// leaves nothing selected, and StoredDepth then writes 0 back.
void FillDepthList(QComboBox* list, std::string_view extension, int32_t stored) {
  list->addItem(Caption("Auto"));
  if (const OutputFormat* format = FindOutputFormat(extension)) {
    std::vector<int> depths(format->depths.begin(), format->depths.end());
    if (depths.size() > kDepthLimit) depths.resize(kDepthLimit);
    for (const int depth : depths) list->addItem(QString::number(depth));
  }
  list->setCurrentIndex(stored == 0 ? 0 : list->findText(QString::number(stored)));
}

// Position 0 ("Auto") and no selection both give 0; any other item gives its text as a number, so
// "16" gives 16.
int32_t StoredDepth(const QComboBox* list) { return list->currentIndex() <= 0 ? 0 : list->currentText().toInt(); }

// A stored key not among the themes selects the first one. With no themes the lone "None" item is
// selected, and SelectedThemeKey then returns an empty key because the table is empty.
void FillThemeList(QComboBox* list, const std::string& stored) {
  const ThemeTable themes = ThemesInListOrder();
  int selected = 0;
  for (size_t i = 0; i < themes.size(); ++i) {
    // A theme whose archive names no display name is shown by its key, so that every position of
    // the list stays the position of its key.
    const auto& [key, name] = themes[i];
    list->addItem(ToQ(name.empty() ? key : name));
    if (key == stored) selected = static_cast<int>(i);
  }
  if (themes.empty()) list->addItem(Caption("None"));
  SelectIndex(list, selected);
}

// Filling writes the companion setting when it is empty, seeding it with the current font's name.
// The match ignores case, and a font missing from the list selects the first name. StoreList
// stores the item's text, so on OK the list's spelling replaces the stored one.
void FillFontList(const RowControls& controls) {
  const SettingRow& fonts = *controls.row->companion;
  const std::string& font = SettingText(*controls.row->setting);
  if (SettingText(fonts).empty()) SetSettingText(fonts, font);
  for (const std::string& name : ListParts(SettingText(fonts))) controls.list->addItem(ToQ(name));
  const int named = controls.list->findText(ToQ(font), Qt::MatchFixedString);  // case ignored
  SelectIndex(controls.list, std::max(named, 0));
}

// A stored colour not among the companion's hex values selects the first item.
void FillColourList(const RowControls& controls) {
  for (const std::string& hex : ListParts(SettingText(*controls.row->companion))) AddColourItem(controls.list, hex);
  const int stored = FindColourItem(controls.list, HexToColour(SettingText(*controls.row->setting)));
  SelectIndex(controls.list, std::max(stored, 0));
}

// Language rows show only English. ShownOnly rows show their captions and store nothing. Rows with
// any other rule hold the selected position as an integer.
void FillList(const RowControls& controls) {
  const PreferenceRow& row = *controls.row;
  QComboBox* list = controls.list;
  switch (row.rule) {
    case ValueRule::Language:
      list->addItem(QString::fromLatin1("English"));
      list->setCurrentIndex(0);
      return;
    case ValueRule::ShownOnly:
      for (const std::string_view item : row.items) list->addItem(Caption(item));
      list->setCurrentIndex(0);
      return;
    case ValueRule::FormatList: return FillFormatList(list, row.page, SettingText(*row.setting));
    case ValueRule::DepthList: return FillDepthList(list, row.panel, SettingInt(*row.setting));
    case ValueRule::ThemeList: return FillThemeList(list, SettingText(*row.setting));
    case ValueRule::FontList: return FillFontList(controls);
    case ValueRule::ColourList: return FillColourList(controls);
    default:
      for (const std::string_view item : row.items) list->addItem(Caption(item));
      SelectIndex(list, SettingInt(*row.setting));
      return;
  }
}

void StoreList(const RowControls& controls) {
  const PreferenceRow& row = *controls.row;
  const QComboBox* list = controls.list;
  switch (row.rule) {
    case ValueRule::Language: return SetSettingText(*row.setting, "en");
    case ValueRule::ShownOnly: return;
    case ValueRule::FormatList: {
      // An empty extension means nothing is selected; the stored format is then kept unchanged.
      const std::string_view extension = SelectedFormat(controls);
      if (!extension.empty()) SetSettingText(*row.setting, std::string(extension));
      return;
    }
    case ValueRule::DepthList: return SetSettingInt(*row.setting, StoredDepth(list));
    case ValueRule::ThemeList: return SetSettingText(*row.setting, SelectedThemeKey(controls));
    case ValueRule::FontList: return SetSettingText(*row.setting, list->currentText().toStdString());
    case ValueRule::ColourList:
      return SetSettingText(*row.setting, ColourToHex(ItemColour(list, list->currentIndex())));
    default: return SetSettingInt(*row.setting, list->currentIndex());
  }
}

// The seconds are read as UTC, so the toSecsSinceEpoch in StoreRow gives back the same number.
QDateTime LocalClockTime(int32_t seconds) { return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()); }

}  // namespace

void FillRow(const RowControls& controls) {
  const PreferenceRow& row = *controls.row;
  switch (row.shape) {
    case RowShape::List:
    case RowShape::PictureList: return FillList(controls);
    case RowShape::CheckBox: return controls.check->setChecked(SettingInt(*row.setting) != 0);
    case RowShape::NumberWithUnit:
      controls.field->setText(QString::number(SettingInt(*row.setting)));
      for (const std::string_view unit : row.items) controls.unit->addItem(Caption(unit));
      // Without a companion setting the unit list starts on its first item and its choice is not
      // stored.
      return SelectIndex(controls.unit, row.companion ? SettingInt(*row.companion) : 0);
    case RowShape::SliderWithSpin:
      // A gamma setting is a float shown in hundredths. For example, 1.236 gives 124.
      if (controls.gamma) return controls.gamma->SetHundredths(GammaHundredths(SettingFloat(*row.setting)));
      return controls.spin->setValue(SettingInt(*row.setting));
    case RowShape::ColourButton: return ShowColour(controls, HexToColour(SettingText(*row.setting)));
    case RowShape::Text: return controls.field->setText(ToQ(SettingText(*row.setting)));
    case RowShape::Date: return controls.date->setDateTime(LocalClockTime(SettingInt(*row.setting)));
  }
}

void StoreRow(const RowControls& controls) {
  const PreferenceRow& row = *controls.row;
  switch (row.shape) {
    case RowShape::List:
    case RowShape::PictureList: return StoreList(controls);
    case RowShape::CheckBox: return SetSettingInt(*row.setting, controls.check->isChecked() ? 1 : 0);
    case RowShape::NumberWithUnit:
      // The typed text goes through ReadConfigInteger, the same reader the integer spin boxes use.
      SetSettingInt(*row.setting, ReadConfigInteger(controls.field->text().toStdString()));
      if (row.companion) SetSettingInt(*row.companion, controls.unit->currentIndex());
      return;
    case RowShape::SliderWithSpin:
      // Hundredths are stored back as a fraction. For example, 124 is stored as 1.24.
      if (controls.gamma) return SetSettingFloat(*row.setting, static_cast<float>(controls.gamma->Hundredths()) / 100);
      return SetSettingInt(*row.setting, controls.spin->value());
    case RowShape::ColourButton: return SetSettingText(*row.setting, ColourToHex(ShownColour(controls)));
    case RowShape::Text: return SetSettingText(*row.setting, CleanTextField(controls.field->text().toStdString()));
    case RowShape::Date:
      return SetSettingInt(*row.setting, static_cast<int32_t>(controls.date->dateTime().toSecsSinceEpoch()));
  }
}

// The sort is stable, so keys that differ only in case keep the order Themes() gives them. The
// table is cut to kThemeLimit entries, the same limit the list shows.
ThemeTable ThemesInListOrder() {
  ThemeTable themes = Themes();
  std::stable_sort(themes.begin(), themes.end(),
                   [](const auto& a, const auto& b) { return AsciiLower(a.first) < AsciiLower(b.first); });
  if (themes.size() > kThemeLimit) themes.resize(kThemeLimit);
  return themes;
}

// Relies on the theme list having been filled from this same order, one item per theme.
std::string SelectedThemeKey(const RowControls& themeRow) {
  const ThemeTable themes = ThemesInListOrder();
  const int index = themeRow.list->currentIndex();
  return index >= 0 && static_cast<size_t>(index) < themes.size() ? themes[static_cast<size_t>(index)].first
                                                                  : std::string();
}

// Reads the item's data, which is its table index, rather than its position, since empty
// extensions have no item.
std::string_view SelectedFormat(const RowControls& formatRow) {
  const QComboBox* list = formatRow.list;
  if (list->currentIndex() < 0) return {};
  const std::vector<std::string_view> extensions = FormatExtensions(formatRow.row->page);
  const int row = list->currentData().toInt();
  return row >= 0 && static_cast<size_t>(row) < extensions.size() ? extensions[static_cast<size_t>(row)]
                                                                  : std::string_view();
}
