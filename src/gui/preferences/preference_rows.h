#pragma once
// Every row of the preferences dialog, page by page: where it lies, its caption, the shape of its
// controls, its items or range, the setting it edits and by which rule. The page builder, the
// filling, the storing and the dependent-control rules all read this one table, and it reaches each
// setting through the settings table rather than naming keys of its own.
#include "settings/settings_table.h"

#include <span>
#include <string_view>
#include <vector>

enum class PreferencePage { General, Interface, Input, Output, Transform, Adjustment, Frame, Watermark, Advanced };
inline constexpr int kPreferencePageCount = 9;

// The page captions in page order (group "Preferences"): the page list's items and the header title.
std::span<const std::string_view> PageCaptions();

// Where a row lies: on its page, or in an option area below the page's first row.
enum class RowArea { Page, InputPanel, OutputPanel, FrameOptions, TextOptions, ImageOptions };

enum class RowShape {
  List,            // drop-down list
  PictureList,     // drop-down list whose items carry pictures
  CheckBox,        // no text of its own: the row's label is its caption
  NumberWithUnit,  // digits-only field and a unit list
  SliderWithSpin,
  ColourButton,  // swatch button and the colour as hex digits
  Text,
  Date,
};

// How a row is filled from its setting when the dialog opens and stored back on OK.
enum class ValueRule {
  Index,         // the item at the setting's position
  Check,         // checked when not 0
  Number,        // the integer as decimal digits
  Slider,        // slider and spin box both hold the value
  OffsetSlider,  // the spin box holds the value, the slider value + 100
  Gamma,         // slider and spin box hold hundredths, the spin box shows two decimals
  Colour,
  Text,
  Date,        // seconds on the local clock
  Language,    // "English" shown, "en" stored
  ShownOnly,   // one item, always selected, nothing stored
  FormatList,  // the extensions of a format table
  DepthList,   // "Auto" and the output format's bit depths
  ThemeList,   // the themes' display names
  FontList,    // the fonts of "Fonts"
  ColourList,  // the colours of "Font Colors" or "Back Colors"
};

struct PreferenceRow {
  PreferencePage page;
  RowArea area;
  std::string_view panel;    // a format panel's extension ("raw", "jpg"); empty elsewhere
  std::string_view caption;  // key of group "Preferences"
  RowShape shape;
  ValueRule rule;
  const SettingRow* setting;            // null for a row that is only shown
  std::vector<std::string_view> items;  // list items or units: keys of group "Preferences"
  int low = 0, high = 0;                // range of a slider and its spin box
  bool browse = false;                  // a "..." button follows the control
  // A second setting: the stored unit of a number ("Image Width Unit"), or the entries a list offers
  // and its chooser extends ("Fonts", "Font Colors", "Back Colors").
  const SettingRow* companion = nullptr;
};

// Pages in page order, each page's rows in order; an option area's rows follow its page's first row,
// the format panels in the order of their format tables.
std::span<const PreferenceRow> PreferenceRows();

// The row that edits the setting held in `field`; null when no row edits it.
const PreferenceRow* RowEditing(SettingField field);
