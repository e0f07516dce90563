/*
 * Builds the one table of preference rows that the pages, the filling, the storing and the
 * dependent-control rules all read. Small helpers each produce a row of one shape with its
 * matching value rule, and a Place picks the page, option area and format panel for a run of rows.
 * Three builders give the pages before Output, the Output page generated from the output format
 * table, and the pages after it. AllRows joins them in page order, and PreferenceRows builds that
 * vector once and serves it for the rest of the program, so pointers into it stay valid.
 */
#include "gui/preferences/preference_rows.h"

#include "engine/formats/format_table.h"

#include <array>

namespace {

using Items = std::vector<std::string_view>;

// Must follow the order of PreferencePage, because the dialog indexes these captions by page
// number for both the page list and the header title.
constexpr std::array<std::string_view, kPreferencePageCount> kPageCaptions = {
    "General", "Interface", "Input", "Output", "Transform", "Adjustment", "Frame", "Watermark", "Advanced"};

// SettingRowOf may give null for a field the settings table does not hold; RowEditing treats such
// a result as no row.
const SettingRow* Setting(SettingField field) { return SettingRowOf(field); }

// Where the next rows lie.
struct Place {
  // The page every row placed here belongs to.
  PreferencePage page;
  // Rows lie on the page itself unless an option area is named.
  RowArea area = RowArea::Page;
  // The format panel's extension, such as "raw" or "jpg"; only the InputPanel and OutputPanel
  // places set it.
  std::string_view panel = {};
};

// Fills a PreferenceRow in the order of its fields. The range, the browse flag and the companion
// keep their defaults, and the wrappers below set them afterwards.
PreferenceRow Row(Place at, std::string_view caption, RowShape shape, ValueRule rule, const SettingRow* setting,
                  Items items = {}) {
  return {at.page, at.area, at.panel, caption, shape, rule, setting, std::move(items)};
}

// Index rule: the setting stores the position of the chosen item, so reordering `items` changes
// what stored values mean.
PreferenceRow List(Place at, std::string_view caption, SettingField field, Items items) {
  return Row(at, caption, RowShape::List, ValueRule::Index, Setting(field), std::move(items));
}

// A row whose shape and rule the caller chooses and which has no items of its own. Its rule, such
// as FormatList, ThemeList or FontList, says where the list's entries come from when the row is
// filled.
PreferenceRow Special(Place at, std::string_view caption, RowShape shape, ValueRule rule, SettingField field) {
  return Row(at, caption, shape, rule, Setting(field));
}

// The row's label serves as the caption, as RowShape::CheckBox describes.
PreferenceRow Check(Place at, std::string_view caption, SettingField field) {
  return Row(at, caption, RowShape::CheckBox, ValueRule::Check, Setting(field));
}

// `units` become the unit list's items. `unit` is the setting that stores the chosen unit, as for
// "Image Width" with Pixels and Percent. It stays null where the list holds a single fixed unit
// such as kPixels.
PreferenceRow Number(Place at, std::string_view caption, SettingField field, Items units,
                     const SettingRow* unit = nullptr) {
  PreferenceRow row = Row(at, caption, RowShape::NumberWithUnit, ValueRule::Number, Setting(field), std::move(units));
  row.companion = unit;
  return row;
}

// `low` and `high` bound both the slider and its spin box. OffsetSlider and Gamma change how the
// value maps onto them: brightness -100 sits at slider position 0, and gamma range 1..999 is
// hundredths, shown as 0.01..9.99.
PreferenceRow Slider(Place at, std::string_view caption, SettingField field, int low, int high,
                     ValueRule rule = ValueRule::Slider) {
  PreferenceRow row = Row(at, caption, RowShape::SliderWithSpin, rule, Setting(field));
  row.low = low;
  row.high = high;
  return row;
}

// Shape ColourButton: a swatch plus the colour's hex digits.
PreferenceRow Colour(Place at, std::string_view caption, SettingField field) {
  return Row(at, caption, RowShape::ColourButton, ValueRule::Colour, Setting(field));
}

// Single-line text field.
PreferenceRow Text(Place at, std::string_view caption, SettingField field) {
  return Row(at, caption, RowShape::Text, ValueRule::Text, Setting(field));
}

// A row whose "..." button offers more than the control holds; a list's chooser extends `offered`.
PreferenceRow Browsing(PreferenceRow row, const SettingRow* offered = nullptr) {
  // Sets the flag that adds a "..." button after the control.
  row.browse = true;
  // Replaces any companion already set, so Browsing wraps only rows that have none: text and
  // special rows here, never Number rows with a unit setting.
  row.companion = offered;
  return row;
}

// Item lists shared by several rows. They are keys of group "Preferences", and each row's stored
// index refers to their order.
const Items kFrameChoices = {"All Frames", "First Frame", "Middle Frame", "Last Frame", "Random Frame"};
const Items kPositions = {"Top-Left",     "Top-Center",  "Top-Right",     "Middle-Left", "Middle-Center",
                          "Middle-Right", "Bottom-Left", "Bottom-Center", "Bottom-Right"};
const Items kBoundaries = {"Bound Image", "Bound Frame"};
// The single unit of rows that store no unit choice.
const Items kPixels = {"Pixels"};

// General, Interface and Input, in page order. Each Input panel's rows follow "Input Format" and
// are grouped by the panel's extension.
std::vector<PreferenceRow> PagesBeforeOutput() {
  const Place general{PreferencePage::General}, interface { PreferencePage::Interface }, input{PreferencePage::Input};
  const Place dds{PreferencePage::Input, RowArea::InputPanel, "dds"},
      gif{PreferencePage::Input, RowArea::InputPanel, "gif"}, ico{PreferencePage::Input, RowArea::InputPanel, "ico"},
      raw{PreferencePage::Input, RowArea::InputPanel, "raw"}, tiff{PreferencePage::Input, RowArea::InputPanel, "tiff"};
  // The Language rule shows the one item "English" and stores "en", so no list index is stored.
  return {
      Row(general, "Language", RowShape::List, ValueRule::Language, Setting(&settings.general.language), {"English"}),
      List(general, "Check For Updates", &settings.general.updateRange,
           {"Every day", "Every week", "Every month", "Every 3 months", "Every 6 months", "Never"}),
      Check(general, "Save window position", &settings.general.saveWindowPosition),

      Special(interface, "UI Theme", RowShape::List, ValueRule::ThemeList, &settings.interface.theme),
      List(interface, "UI Size", &settings.interface.size, {"Small", "Medium", "Large", "Extra Large", "Huge"}),

      Special(input, "Input Format", RowShape::PictureList, ValueRule::FormatList, &settings.input.format),
      List(dds, "Load As", &settings.input.ddsLoadAs, {"Auto", "BGRA", "RGBA"}),
      List(gif, "Frame Loading", &settings.input.gifFrameLoading, kFrameChoices),
      List(ico, "Frame Loading", &settings.input.icoFrameLoading, kFrameChoices),
      List(raw, "Load As", &settings.input.rawLoadAs, {"Auto", "RGB8", "RGB16", "RGB24", "RGB48HS", "RGB48"}),
      Number(raw, "Header Size", &settings.input.rawHeaderSize, {"Bytes"}),
      Number(raw, "Image Width", &settings.input.rawImageWidth, kPixels),
      Number(raw, "Image Height", &settings.input.rawImageHeight, kPixels),
      List(raw, "Tone Mapping", &settings.input.rawToneMapping,
           {"None", "Linear", "Adaptive Logarithmic", "DR Reduction", "Gradient Domain"}),
      List(tiff, "Frame Loading", &settings.input.tiffFrameLoading, kFrameChoices),
  };
}

// An output panel's row for one of its format's options.
PreferenceRow OptionRow(const Place& panel, const FormatOption& option) {
  // The format option's items, converted into the row's item vector.
  const Items items(option.items.begin(), option.items.end());
  // Each option control maps to the helper of the same shape, with the option's own caption,
  // setting and range.
  switch (option.control) {
    case OptionControl::List: return List(panel, option.caption, option.field, items);
    case OptionControl::Slider: return Slider(panel, option.caption, option.field, option.low, option.high);
    case OptionControl::CheckBox: return Check(panel, option.caption, option.field);
    // Falls through to the shown-only row after the switch, as does any control value not listed
    // here.
    case OptionControl::ShownOnly: break;
  }
  // No setting: a list with one item that is shown and never stored.
  return Row(panel, option.caption, RowShape::List, ValueRule::ShownOnly, nullptr, items);
}

// Each output panel holds its format's bit depth, then the format's options.
std::vector<PreferenceRow> OutputPage() {
  // The page's first row. The format panels follow it, one per entry of OutputFormats(), in that
  // table's order.
  std::vector<PreferenceRow> rows = {Special({PreferencePage::Output}, "Output Format", RowShape::PictureList,
                                             ValueRule::FormatList, &settings.output.format)};
  for (const OutputFormat& format : OutputFormats()) {
    const Place panel{PreferencePage::Output, RowArea::OutputPanel, format.extension};
    // Each panel starts with its bit depth, whose setting is looked up in group "Output" by the
    // key DepthSettingKey builds for that format.
    rows.push_back(Row(panel, "Bits Per Pixel", RowShape::List, ValueRule::DepthList,
                       FindSetting("Output", DepthSettingKey(format))));
    for (const FormatOption& option : format.options) rows.push_back(OptionRow(panel, option));
  }
  return rows;
}

// Transform to Advanced. Rows of the Frame options, Watermark text and Watermark image areas
// follow the first row of their page, which is the kind list that the dependent-control rules
// read.
std::vector<PreferenceRow> PagesAfterOutput() {
  const Place transform{PreferencePage::Transform}, adjustment{PreferencePage::Adjustment};
  const Place frame{PreferencePage::Frame}, frameOptions{PreferencePage::Frame, RowArea::FrameOptions};
  const Place watermark{PreferencePage::Watermark}, text{PreferencePage::Watermark, RowArea::TextOptions},
      image{PreferencePage::Watermark, RowArea::ImageOptions};
  const Place advanced{PreferencePage::Advanced};
  // Width and height pair these units with a companion setting that stores which one was chosen.
  const Items kUnits = {"Pixels", "Percent"};
  return {
      Check(transform, "Image Rotation", &settings.transform.rotate),
      List(transform, "Rotation Type", &settings.transform.rotationType, {"Simple Rotation", "Advanced Rotation"}),
      Slider(transform, "Rotation Angle", &settings.transform.rotationAngle, 0, 360),
      Colour(transform, "Background Color", &settings.transform.rotationBackColor),
      Check(transform, "Image Resize", &settings.transform.resize),
      Number(transform, "Image Width", &settings.transform.width, kUnits, Setting(&settings.transform.widthUnit)),
      Number(transform, "Image Height", &settings.transform.height, kUnits, Setting(&settings.transform.heightUnit)),
      Check(transform, "Keep Aspect Ratio", &settings.transform.keepAspectRatio),
      List(transform, "Resize Type", &settings.transform.resizeType, {"All Images", "Large Images"}),
      List(transform, "Resize Algorithm", &settings.transform.resizeAlgorithm,
           {"Box", "Bilinear", "Bspline", "Bicubic", "Catmullrom", "Lanczos"}),
      Check(transform, "Image Flip Horizontal", &settings.transform.flipHorizontal),
      Check(transform, "Image Flip Vertical", &settings.transform.flipVertical),

      Slider(adjustment, "Image Brightness", &settings.adjustment.brightness, -100, 100, ValueRule::OffsetSlider),
      Slider(adjustment, "Image Contrast", &settings.adjustment.contrast, -100, 100, ValueRule::OffsetSlider),
      Slider(adjustment, "Image Gamma", &settings.adjustment.gamma, 1, 999, ValueRule::Gamma),
      Check(adjustment, "Image Invert", &settings.adjustment.invert),
      Check(adjustment, "Image Greyscale", &settings.adjustment.greyscale),
      Check(adjustment, "Image Threshold", &settings.adjustment.threshold),
      Slider(adjustment, "Threshold Level", &settings.adjustment.thresholdLevel, 0, 255),

      List(frame, "Frame Type", &settings.frame.kind, {"None", "Frame Solid"}),
      Number(frameOptions, "Left", &settings.frame.left, kPixels),
      Number(frameOptions, "Right", &settings.frame.right, kPixels),
      Number(frameOptions, "Top", &settings.frame.top, kPixels),
      Number(frameOptions, "Bottom", &settings.frame.bottom, kPixels),
      Colour(frameOptions, "Left Color", &settings.frame.leftColor),
      Colour(frameOptions, "Right Color", &settings.frame.rightColor),
      Colour(frameOptions, "Top Color", &settings.frame.topColor),
      Colour(frameOptions, "Bottom Color", &settings.frame.bottomColor),
      Slider(frameOptions, "Opacity", &settings.frame.opacity, 1, 255),

      List(watermark, "Watermark Type", &settings.watermark.kind, {"None", "Watermark Text", "Watermark Image"}),
      Text(text, "Text", &settings.watermark.text.content),
      Browsing(Special(text, "Font", RowShape::List, ValueRule::FontList, &settings.watermark.text.font),
               Setting(&settings.watermark.text.fonts)),
      Number(text, "Font Size", &settings.watermark.text.fontSize, {"Points"}),
      Number(text, "Font Leading", &settings.watermark.text.leading, kPixels),
      Browsing(
          Special(text, "Font Color", RowShape::PictureList, ValueRule::ColourList, &settings.watermark.text.fontColor),
          Setting(&settings.watermark.text.fontColors)),
      List(text, "Font Style", &settings.watermark.text.style, {"Regular", "Bold", "Italic", "Bold Italic"}),
      List(text, "Font Effect", &settings.watermark.text.effect, {"None", "Underline", "Strikeout"}),
      Check(text, "Antialiasing", &settings.watermark.text.antialiasing),
      List(text, "Text Alignment", &settings.watermark.text.alignment, {"Align Left", "Align Center", "Align Right"}),
      Number(text, "Text Padding", &settings.watermark.text.padding, kPixels),
      Slider(text, "Text Opacity", &settings.watermark.text.opacity, 1, 255),
      Browsing(Special(text, "Background Color", RowShape::PictureList, ValueRule::ColourList,
                       &settings.watermark.text.backColor),
               Setting(&settings.watermark.text.backColors)),
      Slider(text, "Background Opacity", &settings.watermark.text.backOpacity, 1, 255),
      List(text, "Boundary", &settings.watermark.text.boundary, kBoundaries),
      List(text, "Position", &settings.watermark.text.position, kPositions),
      Number(text, "X-Offset", &settings.watermark.text.xOffset, kPixels),
      Number(text, "Y-Offset", &settings.watermark.text.yOffset, kPixels),
      Slider(text, "Rotation Angle", &settings.watermark.text.rotation, 0, 360),
      List(text, "Size", &settings.watermark.text.sizing, {"Fixed"}),
      Slider(text, "Scale", &settings.watermark.text.scale, 1, 200),
      Browsing(Text(image, "Image", &settings.watermark.image.path)),
      Check(image, "Image Greyscale", &settings.watermark.image.greyscale),
      Slider(image, "Opacity", &settings.watermark.image.opacity, 1, 255),
      List(image, "Boundary", &settings.watermark.image.boundary, kBoundaries),
      List(image, "Position", &settings.watermark.image.position, kPositions),
      Number(image, "X-Offset", &settings.watermark.image.xOffset, kPixels),
      Number(image, "Y-Offset", &settings.watermark.image.yOffset, kPixels),
      Slider(image, "Rotation Angle", &settings.watermark.image.rotation, 0, 360),
      List(image, "Size", &settings.watermark.image.sizing, {"Fixed"}),
      Slider(image, "Scale", &settings.watermark.image.scale, 1, 200),

      Text(advanced, "Filename Mask", &settings.advanced.filenameMask),
      List(advanced, "File Timestamp", &settings.advanced.fileTimestamp, {"Current", "Original", "Custom"}),
      Special(advanced, "Custom Timestamp", RowShape::Date, ValueRule::Date, &settings.advanced.customTimestamp),
      List(advanced, "Existing Files", &settings.advanced.existingFiles,
           {"Existing Replace", "Existing Skip", "Existing Newer", "Existing Rename", "Existing Ask"}),
      List(advanced, "Out Folders History", &settings.advanced.outFoldersHistory, {"Clean On Exit", "Keep Folders"}),
      Slider(advanced, "Out Folders Number", &settings.advanced.outFoldersNumber, 1, 50),
      Check(advanced, "Keep Subfolders", &settings.advanced.keepSubfolders),
  };
}

// Output sits between Input and Transform in PreferencePage, so this concatenation keeps the rows
// in page order. Each part's rows are copied into `rows`.
std::vector<PreferenceRow> AllRows() {
  std::vector<PreferenceRow> rows = PagesBeforeOutput();
  for (const std::vector<PreferenceRow>& part : {OutputPage(), PagesAfterOutput()})
    rows.insert(rows.end(), part.begin(), part.end());
  return rows;
}

}  // namespace

// Backed by a constexpr array, so the span is valid for the whole program.
std::span<const std::string_view> PageCaptions() { return kPageCaptions; }

std::span<const PreferenceRow> PreferenceRows() {
  // Built on the first call, with static local initialisation that C++ makes thread-safe. Spans
  // and row pointers handed out later refer to this one vector.
  static const std::vector<PreferenceRow> rows = AllRows();
  return rows;
}

// Linear search by the SettingRow pointer that the field maps to, returning the first match. Only
// `setting` is compared, so a setting reached only as a companion (a unit, "Fonts", "Font Colors")
// gives null, and so does a field with no setting.
const PreferenceRow* RowEditing(SettingField field) {
  const SettingRow* setting = Setting(field);
  for (const PreferenceRow& row : PreferenceRows())
    if (setting && row.setting == setting) return &row;
  return nullptr;
}
