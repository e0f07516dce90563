#include "gui/preferences/preference_rows.h"

#include "engine/formats/format_table.h"

#include <array>

namespace {

using Items = std::vector<std::string_view>;

constexpr std::array<std::string_view, kPreferencePageCount> kPageCaptions = {
    "General", "Interface", "Input", "Output", "Transform", "Adjustment", "Frame", "Watermark", "Advanced"};

const SettingRow* Setting(SettingField field) {
  for (const SettingRow& row : SettingRows())
    if (row.field == field) return &row;
  return nullptr;
}

// Where the next rows lie.
struct Place {
  PreferencePage page;
  RowArea area = RowArea::Page;
  std::string_view panel = {};
};

PreferenceRow Row(Place at, std::string_view caption, RowShape shape, ValueRule rule, const SettingRow* setting,
                  Items items = {}) {
  return {at.page, at.area, at.panel, caption, shape, rule, setting, std::move(items)};
}

PreferenceRow List(Place at, std::string_view caption, SettingField field, Items items) {
  return Row(at, caption, RowShape::List, ValueRule::Index, Setting(field), std::move(items));
}

PreferenceRow Special(Place at, std::string_view caption, RowShape shape, ValueRule rule, SettingField field) {
  return Row(at, caption, shape, rule, Setting(field));
}

PreferenceRow Check(Place at, std::string_view caption, SettingField field) {
  return Row(at, caption, RowShape::CheckBox, ValueRule::Check, Setting(field));
}

PreferenceRow Number(Place at, std::string_view caption, SettingField field, Items units,
                     const SettingRow* unit = nullptr) {
  PreferenceRow row = Row(at, caption, RowShape::NumberWithUnit, ValueRule::Number, Setting(field), std::move(units));
  row.companion = unit;
  return row;
}

PreferenceRow Slider(Place at, std::string_view caption, SettingField field, int low, int high,
                     ValueRule rule = ValueRule::Slider) {
  PreferenceRow row = Row(at, caption, RowShape::SliderWithSpin, rule, Setting(field));
  row.low = low;
  row.high = high;
  return row;
}

PreferenceRow Colour(Place at, std::string_view caption, SettingField field) {
  return Row(at, caption, RowShape::ColourButton, ValueRule::Colour, Setting(field));
}

PreferenceRow Text(Place at, std::string_view caption, SettingField field) {
  return Row(at, caption, RowShape::Text, ValueRule::Text, Setting(field));
}

// A row whose "..." button offers more than the control holds; a list's chooser extends `offered`.
PreferenceRow Browsing(PreferenceRow row, const SettingRow* offered = nullptr) {
  row.browse = true;
  row.companion = offered;
  return row;
}

const Items kFrameChoices = {"All Frames", "First Frame", "Middle Frame", "Last Frame", "Random Frame"};
const Items kPositions = {"Top-Left",     "Top-Center",  "Top-Right",     "Middle-Left", "Middle-Center",
                          "Middle-Right", "Bottom-Left", "Bottom-Center", "Bottom-Right"};
const Items kBoundaries = {"Bound Image", "Bound Frame"};
const Items kPixels = {"Pixels"};

std::vector<PreferenceRow> PagesBeforeOutput() {
  const Place general{PreferencePage::General}, interface { PreferencePage::Interface }, input{PreferencePage::Input};
  const Place dds{PreferencePage::Input, RowArea::InputPanel, "dds"},
      gif{PreferencePage::Input, RowArea::InputPanel, "gif"}, ico{PreferencePage::Input, RowArea::InputPanel, "ico"},
      raw{PreferencePage::Input, RowArea::InputPanel, "raw"}, tiff{PreferencePage::Input, RowArea::InputPanel, "tiff"};
  return {
      Row(general, "Language", RowShape::List, ValueRule::Language, Setting(&Settings::language), {"English"}),
      List(general, "Check For Updates", &Settings::updateRange,
           {"Every day", "Every week", "Every month", "Every 3 months", "Every 6 months", "Never"}),
      Check(general, "Save window position", &Settings::saveWindowPosition),

      Special(interface, "UI Theme", RowShape::List, ValueRule::ThemeList, &Settings::uiTheme),
      List(interface, "UI Size", &Settings::uiSize, {"Small", "Medium", "Large", "Extra Large", "Huge"}),

      Special(input, "Input Format", RowShape::PictureList, ValueRule::FormatList, &Settings::inputFormat),
      List(dds, "Load As", &Settings::ddsLoadAs, {"Auto", "BGRA", "RGBA"}),
      List(gif, "Frame Loading", &Settings::gifFrameLoading, kFrameChoices),
      List(ico, "Frame Loading", &Settings::icoFrameLoading, kFrameChoices),
      List(raw, "Load As", &Settings::rawLoadAs, {"Auto", "RGB8", "RGB16", "RGB24", "RGB48HS", "RGB48"}),
      Number(raw, "Header Size", &Settings::rawHeaderSize, {"Bytes"}),
      Number(raw, "Image Width", &Settings::rawImageWidth, kPixels),
      Number(raw, "Image Height", &Settings::rawImageHeight, kPixels),
      List(raw, "Tone Mapping", &Settings::rawToneMapping,
           {"None", "Linear", "Adaptive Logarithmic", "DR Reduction", "Gradient Domain"}),
      List(tiff, "Frame Loading", &Settings::tiffFrameLoading, kFrameChoices),
  };
}

// An output panel's row for one of its format's options.
PreferenceRow OptionRow(const Place& panel, const FormatOption& option) {
  const Items items(option.items.begin(), option.items.end());
  switch (option.control) {
    case OptionControl::List: return List(panel, option.caption, option.field, items);
    case OptionControl::Slider: return Slider(panel, option.caption, option.field, option.low, option.high);
    case OptionControl::CheckBox: return Check(panel, option.caption, option.field);
    case OptionControl::ShownOnly: break;
  }
  return Row(panel, option.caption, RowShape::List, ValueRule::ShownOnly, nullptr, items);
}

// Each output panel holds its format's bit depth, then the format's options.
std::vector<PreferenceRow> OutputPage() {
  std::vector<PreferenceRow> rows = {Special({PreferencePage::Output}, "Output Format", RowShape::PictureList,
                                             ValueRule::FormatList, &Settings::outputFormat)};
  for (const OutputFormat& format : OutputFormats()) {
    const Place panel{PreferencePage::Output, RowArea::OutputPanel, format.extension};
    rows.push_back(Row(panel, "Bits Per Pixel", RowShape::List, ValueRule::DepthList,
                       FindSetting("Output", DepthSettingKey(format))));
    for (const FormatOption& option : format.options) rows.push_back(OptionRow(panel, option));
  }
  return rows;
}

std::vector<PreferenceRow> PagesAfterOutput() {
  const Place transform{PreferencePage::Transform}, adjustment{PreferencePage::Adjustment};
  const Place frame{PreferencePage::Frame}, frameOptions{PreferencePage::Frame, RowArea::FrameOptions};
  const Place watermark{PreferencePage::Watermark}, text{PreferencePage::Watermark, RowArea::TextOptions},
      image{PreferencePage::Watermark, RowArea::ImageOptions};
  const Place advanced{PreferencePage::Advanced};
  const Items kUnits = {"Pixels", "Percent"};
  return {
      Check(transform, "Image Rotation", &Settings::doImageRotation),
      List(transform, "Rotation Type", &Settings::imageRotationType, {"Simple Rotation", "Advanced Rotation"}),
      Slider(transform, "Rotation Angle", &Settings::imageRotation, 0, 360),
      Colour(transform, "Background Color", &Settings::imageRotationBackColor),
      Check(transform, "Image Resize", &Settings::doImageResize),
      Number(transform, "Image Width", &Settings::imageWidth, kUnits, Setting(&Settings::imageWidthUnit)),
      Number(transform, "Image Height", &Settings::imageHeight, kUnits, Setting(&Settings::imageHeightUnit)),
      Check(transform, "Keep Aspect Ratio", &Settings::keepAspectRatio),
      List(transform, "Resize Type", &Settings::imageResizeType, {"All Images", "Large Images"}),
      List(transform, "Resize Algorithm", &Settings::imageResizeAlgorithm,
           {"Box", "Bilinear", "Bspline", "Bicubic", "Catmullrom", "Lanczos"}),
      Check(transform, "Image Flip Horizontal", &Settings::doImageFlipHorizontal),
      Check(transform, "Image Flip Vertical", &Settings::doImageFlipVertical),

      Slider(adjustment, "Image Brightness", &Settings::imageBrightness, -100, 100, ValueRule::OffsetSlider),
      Slider(adjustment, "Image Contrast", &Settings::imageContrast, -100, 100, ValueRule::OffsetSlider),
      Slider(adjustment, "Image Gamma", &Settings::imageGamma, 1, 999, ValueRule::Gamma),
      Check(adjustment, "Image Invert", &Settings::imageInvert),
      Check(adjustment, "Image Greyscale", &Settings::doImageGreyscale),
      Check(adjustment, "Image Threshold", &Settings::doImageThreshold),
      Slider(adjustment, "Threshold Level", &Settings::imageThreshold, 0, 255),

      List(frame, "Frame Type", &Settings::doFrame, {"None", "Frame Solid"}),
      Number(frameOptions, "Left", &Settings::solidLeft, kPixels),
      Number(frameOptions, "Right", &Settings::solidRight, kPixels),
      Number(frameOptions, "Top", &Settings::solidTop, kPixels),
      Number(frameOptions, "Bottom", &Settings::solidBottom, kPixels),
      Colour(frameOptions, "Left Color", &Settings::solidLeftColor),
      Colour(frameOptions, "Right Color", &Settings::solidRightColor),
      Colour(frameOptions, "Top Color", &Settings::solidTopColor),
      Colour(frameOptions, "Bottom Color", &Settings::solidBottomColor),
      Slider(frameOptions, "Opacity", &Settings::solidOpacity, 1, 255),

      List(watermark, "Watermark Type", &Settings::doWatermark, {"None", "Watermark Text", "Watermark Image"}),
      Text(text, "Text", &Settings::text),
      Browsing(Special(text, "Font", RowShape::List, ValueRule::FontList, &Settings::font), Setting(&Settings::fonts)),
      Number(text, "Font Size", &Settings::fontSize, {"Points"}),
      Number(text, "Font Leading", &Settings::fontLeading, kPixels),
      Browsing(Special(text, "Font Color", RowShape::PictureList, ValueRule::ColourList, &Settings::fontColor),
               Setting(&Settings::fontColors)),
      List(text, "Font Style", &Settings::fontStyle, {"Regular", "Bold", "Italic", "Bold Italic"}),
      List(text, "Font Effect", &Settings::fontEffect, {"None", "Underline", "Strikeout"}),
      Check(text, "Antialiasing", &Settings::textAntialiasing),
      List(text, "Text Alignment", &Settings::textAlignment, {"Align Left", "Align Center", "Align Right"}),
      Number(text, "Text Padding", &Settings::textPadding, kPixels),
      Slider(text, "Text Opacity", &Settings::textOpacity, 1, 255),
      Browsing(Special(text, "Background Color", RowShape::PictureList, ValueRule::ColourList, &Settings::backColor),
               Setting(&Settings::backColors)),
      Slider(text, "Background Opacity", &Settings::backOpacity, 1, 255),
      List(text, "Boundary", &Settings::textBoundary, kBoundaries),
      List(text, "Position", &Settings::textPosition, kPositions),
      Number(text, "X-Offset", &Settings::textXOffset, kPixels),
      Number(text, "Y-Offset", &Settings::textYOffset, kPixels),
      Slider(text, "Rotation Angle", &Settings::textRotation, 0, 360),
      List(text, "Size", &Settings::textSize, {"Fixed"}),
      Slider(text, "Scale", &Settings::textScale, 1, 200),
      Browsing(Text(image, "Image", &Settings::image)),
      Check(image, "Image Greyscale", &Settings::imageGreyscale),
      Slider(image, "Opacity", &Settings::imageOpacity, 1, 255),
      List(image, "Boundary", &Settings::imageBoundary, kBoundaries),
      List(image, "Position", &Settings::imagePosition, kPositions),
      Number(image, "X-Offset", &Settings::imageXOffset, kPixels),
      Number(image, "Y-Offset", &Settings::imageYOffset, kPixels),
      Slider(image, "Rotation Angle", &Settings::imageWatermarkRotation, 0, 360),
      List(image, "Size", &Settings::imageSize, {"Fixed"}),
      Slider(image, "Scale", &Settings::imageScale, 1, 200),

      Text(advanced, "Filename Mask", &Settings::filenameMask),
      List(advanced, "File Timestamp", &Settings::fileTimestamp, {"Current", "Original", "Custom"}),
      Special(advanced, "Custom Timestamp", RowShape::Date, ValueRule::Date, &Settings::customTimestamp),
      List(advanced, "Out Folders History", &Settings::outFoldersHistory, {"Clean On Exit", "Keep Folders"}),
      Slider(advanced, "Out Folders Number", &Settings::outFoldersNumber, 1, 50),
      Check(advanced, "Keep Subfolders", &Settings::keepSubfolders),
  };
}

std::vector<PreferenceRow> AllRows() {
  std::vector<PreferenceRow> rows = PagesBeforeOutput();
  for (const std::vector<PreferenceRow>& part : {OutputPage(), PagesAfterOutput()})
    rows.insert(rows.end(), part.begin(), part.end());
  return rows;
}

}  // namespace

std::span<const std::string_view> PageCaptions() { return kPageCaptions; }

std::span<const PreferenceRow> PreferenceRows() {
  static const std::vector<PreferenceRow> rows = AllRows();
  return rows;
}

const PreferenceRow* RowEditing(SettingField field) {
  const SettingRow* setting = Setting(field);
  for (const PreferenceRow& row : PreferenceRows())
    if (setting && row.setting == setting) return &row;
  return nullptr;
}
