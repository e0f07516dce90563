// The preferences dialog as it opens: the window, the page list and header, every row's caption,
// controls, items and place on the row grid.
#include "engine/formats/format_table.h"
#include "gui/preferences/apply_preferences.h"
#include "gui/preferences/spin_boxes.h"
#include "preferences_fixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdlib>
#include <map>

namespace {

// The geometry is relative to the parent widget, so the expected rectangles are positions within
// the page or area.
QRect Geometry(const QWidget* widget) { return widget->geometry(); }

// The caption labels of the rows in one place (a page, an option area or a format panel), in order.
std::vector<std::string> Captions(const PreferencePages& pages, PreferencePage page, RowArea area,
                                  std::string_view panel = {}) {
  // Rows are kept in the order of pages.rows; an empty panel picks rows that belong to no format
  // panel.
  std::vector<std::string> captions;
  for (const RowControls& row : pages.rows)
    if (row.row->page == page && row.row->area == area && row.row->panel == panel)
      captions.push_back(row.label->text().toStdString());
  return captions;
}

}  // namespace

TEST_F(PreferencesTest, TheWindowIsAFixedModalDialogWithItsFixedParts) {
  PreferencesDialog& dialog = Open();
  EXPECT_EQ(dialog.windowTitle(), "Preferences...");
  // Equal minimum and maximum sizes make the 600 by 350 window fixed.
  EXPECT_EQ(dialog.size(), QSize(600, 350));
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
  EXPECT_EQ(dialog.parentWidget(), window_.get());
  EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);

  // Parts are placed 10 pixels apart: the list ends at 130, and the header starts at 140 and, 450
  // wide, ends 10 short of 600; Cancel ends at 590, and OK ends at 500, 10 before Cancel; the
  // buttons run from 315 to 340, 10 above the bottom.
  EXPECT_EQ(Geometry(dialog.PageList()), QRect(10, 10, 120, 295));
  EXPECT_EQ(Geometry(dialog.HeaderTitle()->parentWidget()), QRect(140, 10, 450, 30));
  EXPECT_EQ(dialog.HeaderTitle()->parentWidget()->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_TRUE(dialog.HeaderTitle()->font().bold());
  EXPECT_EQ(dialog.HeaderTitle()->font().pointSize(), 10);
  EXPECT_EQ(Geometry(dialog.DefaultsButton()), QRect(10, 315, 80, 25));
  EXPECT_EQ(Geometry(dialog.OkButton()), QRect(420, 315, 80, 25));
  EXPECT_EQ(Geometry(dialog.CancelButton()), QRect(510, 315, 80, 25));
  EXPECT_EQ(dialog.DefaultsButton()->text(), "Defaults");
  EXPECT_EQ(dialog.OkButton()->text(), "OK");
  EXPECT_EQ(dialog.CancelButton()->text(), "Cancel");
  // Enter ends editing a field; it presses no button.
  for (const QPushButton* button : dialog.findChildren<QPushButton*>()) EXPECT_FALSE(button->isDefault());
  // Focus starts on the page list, though this is checked only when the window is active.
  EXPECT_TRUE(dialog.PageList()->hasFocus() || !dialog.isActiveWindow());
}

TEST_F(PreferencesTest, EveryPageOfTheListShowsItsPanelAndCaptionAlone) {
  PreferencesDialog& dialog = Open();
  const std::vector<std::string> captions = {"General",    "Interface", "Input",     "Output",  "Transform",
                                             "Adjustment", "Frame",     "Watermark", "Advanced"};
  ASSERT_EQ(dialog.PageList()->topLevelItemCount(), 9);
  // Selecting each item must show only its own page and put the item's caption in the header.
  for (int page = 0; page < 9; ++page) {
    QTreeWidgetItem* item = dialog.PageList()->topLevelItem(page);
    EXPECT_EQ(item->text(0).toStdString(), captions[static_cast<size_t>(page)]);
    dialog.PageList()->setCurrentItem(item);
    EXPECT_EQ(dialog.HeaderTitle()->text().toStdString(), captions[static_cast<size_t>(page)]);
    for (int other = 0; other < 9; ++other)
      EXPECT_EQ(dialog.Pages().pages[static_cast<size_t>(other)]->isVisible(), other == page) << page << " " << other;
    // Each page fills its 450 by 255 holder from the holder's corner.
    EXPECT_EQ(Geometry(dialog.Pages().pages[static_cast<size_t>(page)]), QRect(0, 0, 450, 255));
  }
}

TEST_F(PreferencesTest, OpensOnTheStartPageAndTheNextOpeningOnTheFirst) {
  // Page 3 is Output; Reopen() uses the default page 0 whatever the previous dialog showed.
  PreferencesDialog& dialog = Open(3);
  EXPECT_EQ(dialog.PageList()->currentItem(), dialog.PageList()->topLevelItem(3));
  EXPECT_EQ(dialog.HeaderTitle()->text(), "Output");
  EXPECT_TRUE(dialog.Pages().pages[3]->isVisible());
  PreferencesDialog& next = Reopen();
  EXPECT_EQ(next.PageList()->currentItem(), next.PageList()->topLevelItem(0));
  EXPECT_TRUE(next.Pages().pages[0]->isVisible());
}

TEST_F(PreferencesTest, EveryPageHoldsItsRowsWithTheirCaptionsInOrder) {
  const PreferencePages& pages = Open().Pages();
  using P = PreferencePage;
  // Frame and Watermark keep their kind row on the page and the rest in option areas, the
  // watermark split into text and image areas.
  const std::vector<std::tuple<P, RowArea, std::vector<std::string>>> expected = {
      {P::General, RowArea::Page, {"Language:", "Check for Updates:", "Save Window's Coords:"}},
      {P::Interface, RowArea::Page, {"Theme:", "Icon Size:"}},
      {P::Input, RowArea::Page, {"Input Format:"}},
      {P::Output, RowArea::Page, {"Output Format:"}},
      {P::Transform,
       RowArea::Page,
       {"Image Rotation:", "Rotation Type:", "Rotation Angle:", "Background Color:", "Image Resize:", "Image Width:",
        "Image Height:", "Keep Proportions:", "Resize Type:", "Resize Algorithm:", "Flip Horizontal:",
        "Flip Vertical:"}},
      {P::Adjustment,
       RowArea::Page,
       {"Image Brightness:", "Image Contrast:", "Gamma Correction:", "Invert Image:", "Greyscale Image:",
        "Image Threshold:", "Threshold Level:"}},
      {P::Frame, RowArea::Page, {"Frame:"}},
      {P::Frame,
       RowArea::FrameOptions,
       {"Left:", "Right:", "Top:", "Bottom:", "Left Color:", "Right Color:", "Top Color:", "Bottom Color:",
        "Opacity:"}},
      {P::Watermark, RowArea::Page, {"Watermark:"}},
      {P::Watermark,
       RowArea::TextOptions,
       {"Text:",
        "Font:",
        "Font Size:",
        "Font Leading:",
        "Font Color:",
        "Font Style:",
        "Font Effect:",
        "Antialiasing:",
        "Text Alignment:",
        "Text Padding:",
        "Text Opacity:",
        "Background Color:",
        "Background Opacity:",
        "Boundary:",
        "Position:",
        "X-Offset:",
        "Y-Offset:",
        "Rotation Angle:",
        "Size:",
        "Scale:"}},
      {P::Watermark,
       RowArea::ImageOptions,
       {"Image:", "Greyscale Image:", "Opacity:", "Boundary:", "Position:", "X-Offset:", "Y-Offset:", "Rotation Angle:",
        "Size:", "Scale:"}},
      {P::Advanced,
       RowArea::Page,
       {"Filename Mask:", "File Timestamp:", "Custom Timestamp:", "Existing Files:", "Output Folders History:",
        "Output Folders Number:", "Keep Subfolders:"}},
  };
  for (const auto& [page, area, captions] : expected)
    EXPECT_EQ(Captions(pages, page, area), captions) << static_cast<int>(page) << " " << static_cast<int>(area);
}

TEST_F(PreferencesTest, FormatPanelsHoldTheirOptionRows) {
  const PreferencePages& pages = Open().Pages();
  const std::vector<std::string> inputPanels = {"dds", "gif", "ico", "raw", "tiff"};
  std::vector<std::string> inputs;
  // The input panels are visited in key order, dds to tiff.
  for (const auto& [extension, panel] : pages.inputPanels) inputs.emplace_back(extension);
  EXPECT_EQ(inputs, inputPanels);
  EXPECT_EQ(
      Captions(pages, PreferencePage::Input, RowArea::InputPanel, "raw"),
      (std::vector<std::string>{"Load As:", "Header Size:", "Image Width:", "Image Height:", "HDR Tone Mapping:"}));
  EXPECT_EQ(Captions(pages, PreferencePage::Input, RowArea::InputPanel, "gif"),
            std::vector<std::string>{"Frame Loading:"});

  // One output panel for each of the 23 output formats.
  ASSERT_EQ(pages.outputPanels.size(), 23u);
  const std::map<std::string, std::vector<std::string>> further = {
      {"bmp", {"Compression:", "Color Table:"}},
      {"exr", {"Compression:"}},
      {"jpg", {"Image Quality:", "Chroma Subsampling:", "Save As:"}},
      {"pcx", {"Compression:"}},
      {"png", {"Compression:", "Interlaced:"}},
      {"tga", {"Compression:"}},
      {"tiff", {"Compression:", "Color Model:"}},
  };
  // Every output format gets Bits Per Pixel first, followed by the rows the map lists for it, if
  // any.
  for (const OutputFormat& format : OutputFormats()) {
    std::vector<std::string> captions = {"Bits Per Pixel:"};
    if (const auto rows = further.find(std::string(format.extension)); rows != further.end())
      captions.insert(captions.end(), rows->second.begin(), rows->second.end());
    EXPECT_EQ(Captions(pages, PreferencePage::Output, RowArea::OutputPanel, format.extension), captions)
        << format.extension;
  }
}

TEST_F(PreferencesTest, ListsHoldTheirTranslatedItems) {
  Open();
  const std::vector<std::pair<SettingField, std::vector<std::string>>> cases = {
      {&settings.general.language, {"English"}},
      {&settings.general.updateRange,
       {"Every day", "Every week", "Every month", "Every 3 months", "Every 6 months", "Never"}},
      {&settings.interface.theme, {"Hand-drawn", "Outline (high contrast)"}},
      {&settings.interface.size, {"Small", "Medium", "Large", "Extra Large", "Huge"}},
      {&settings.input.format, {"BMP"}},
      {&settings.input.ddsLoadAs, {"Auto", "BGR 32-bit", "RGB 32-bit"}},
      {&settings.input.icoFrameLoading, {"All", "First", "Middle", "Last", "Random"}},
      {&settings.input.rawLoadAs, {"Auto", "RGB 8-bit", "RGB 16-bit", "RGB 24-bit", "RGB 48-bit (HS)", "RGB 48-bit"}},
      {&settings.input.rawToneMapping, {"None", "Linear", "Adaptive Logarithmic", "DR Reduction", "Gradient Domain"}},
      {&settings.output.format, {"BMP", "DDS", "EXR", "GIF", "HDR", "ICO", "J2K", "JNG",  "JP2",  "JPG",  "JXR", "PBM",
                                 "PCX", "PFM", "PGM", "PNG", "PPM", "PSD", "TGA", "TIFF", "WBMP", "WEBP", "XPM"}},
      {&settings.output.pngBpp, {"Auto", "1", "4", "8", "24", "32", "48"}},
      {&settings.output.exrCompression, {"None", "ZIP", "PIZ Wavelet", "PXR24", "B44"}},
      {&settings.output.jpgChroma, {"None", "Low", "Medium", "High"}},
      {&settings.output.jpgSaveAs, {"Baseline Standard", "Baseline Simple", "Baseline Optimized", "Progressive"}},
      {&settings.output.pngCompression, {"None", "ZLib Level 1", "ZLib Level 6", "ZLib Level 9"}},
      {&settings.output.tiffCompression,
       {"None", "CCITT Group 3 Fax", "CCITT Group 4 Fax", "PackBits", "Deflate (ZLib)", "Adobe Deflate", "LZW", "JPEG",
        "LogLuv"}},
      {&settings.output.tiffColorModel, {"RGB", "CMYK"}},
      {&settings.transform.rotationType, {"Simple", "Advanced"}},
      {&settings.transform.resizeType, {"All Images", "Large Images"}},
      {&settings.transform.resizeAlgorithm,
       {"Box", "Bilinear", "B-Spline", "Bicubic", "Catmull-Rom Spline", "Lanczos"}},
      {&settings.frame.kind, {"None", "Solid Color"}},
      {&settings.watermark.kind, {"None", "Text", "Image"}},
      {&settings.watermark.text.font, {"Arial", "Tahoma", "Verdana"}},
      {&settings.watermark.text.fontColor,
       {"Black", "White", "Red", "Orange", "Yellow", "Green", "Aqua", "Blue", "Violet"}},
      {&settings.watermark.text.style, {"Regular", "Bold", "Italic", "Bold Italic"}},
      {&settings.watermark.text.effect, {"None", "Underline", "Strikethrough"}},
      {&settings.watermark.text.alignment, {"Left", "Center", "Right"}},
      {&settings.watermark.text.boundary, {"Image", "Frame"}},
      {&settings.watermark.image.position,
       {"Top-Left", "Top-Center", "Top-Right", "Middle-Left", "Middle-Center", "Middle-Right", "Bottom-Left",
        "Bottom-Center", "Bottom-Right"}},
      {&settings.watermark.text.sizing, {"Fixed"}},
      {&settings.advanced.fileTimestamp, {"Current", "Original", "Custom"}},
      {&settings.advanced.outFoldersHistory, {"Clean on Exit", "Keep Recent"}},
  };
  for (const auto& [field, items] : cases)
    EXPECT_EQ(Items(List(field)), items) << Row(field).label->text().toStdString();
  // Unit lists hold the units in index order, so a stored unit 1 is percent.
  EXPECT_EQ(Items(Row(&settings.transform.width).unit), (std::vector<std::string>{"pixels", "percent"}));
  EXPECT_EQ(Items(Row(&settings.input.rawHeaderSize).unit), std::vector<std::string>{"bytes"});
  EXPECT_EQ(Items(Row(&settings.watermark.text.fontSize).unit), std::vector<std::string>{"points"});
  // The pcx panel's single compression.
  const RowControls* pcx = nullptr;
  // The pcx compression row is the only pcx row without a setting; it must exist, with its single
  // item selected.
  for (const RowControls& row : dialog_->Pages().rows)
    if (row.row->panel == "pcx" && !row.row->setting) pcx = &row;
  ASSERT_NE(pcx, nullptr);
  EXPECT_EQ(Items(pcx->list), std::vector<std::string>{"RLE"});
  EXPECT_EQ(pcx->list->currentIndex(), 0);
  // Every format item carries the theme's "New" picture.
  for (int i = 0; i < List(&settings.output.format)->count(); ++i)
    EXPECT_FALSE(List(&settings.output.format)->itemIcon(i).isNull());
}

TEST_F(PreferencesTest, NoCaptionOrItemIsMissingFromTheLanguageTable) {
  const PreferencePages& pages = Open().Pages();
  for (const RowControls& row : pages.rows) {
    // A caption or item containing the NO_STRING marker means the language table lacked the text.
    EXPECT_FALSE(row.label->text().contains("NO_STRING")) << row.row->caption;
    for (const QComboBox* list : {row.list, row.unit})
      for (int i = 0; list && i < list->count(); ++i)
        EXPECT_FALSE(list->itemText(i).contains("NO_STRING")) << row.row->caption;
  }
}

TEST_F(PreferencesTest, EveryControlIsNamedByItsRowCaption) {
  const PreferencePages& pages = Open().Pages();
  for (const RowControls& row : pages.rows) {
    const std::vector<QWidget*> widgets = row.Widgets();
    // Element 0 of Widgets() is the label, so every control from index 1 on carries the caption as
    // its accessible name, and the first control is the label's buddy.
    for (size_t i = 1; i < widgets.size(); ++i)
      EXPECT_EQ(widgets[i]->accessibleName(), row.label->text()) << row.row->caption << " " << i;
    EXPECT_EQ(row.label->buddy(), widgets[1]);
    if (row.slider) {
      // Slider rows tell the slider and its value box apart by their descriptions.
      EXPECT_EQ(row.slider->accessibleDescription(), "slider");
      EXPECT_EQ((row.spin ? static_cast<QWidget*>(row.spin) : row.gamma)->accessibleDescription(), "value");
    }
  }
}

TEST_F(PreferencesTest, RowsLieOnTheRowGrid) {
  const PreferencePages& pages = Open().Pages();
  std::map<QWidget*, int> rowsIn;
  for (const RowControls& row : pages.rows) {
    // Rows are counted per parent widget, so each page or area restarts at row 0; row 2 has its
    // top at 70 and its label at 73.
    const int r = rowsIn[row.label->parentWidget()]++;
    const int top = 10 + 30 * r;
    EXPECT_EQ(Geometry(row.label), QRect(10, top + 3, 160, 20)) << row.row->caption;
    const std::vector<QWidget*> widgets = row.Widgets();
    EXPECT_EQ(widgets[1]->x(), 170) << row.row->caption;
    if (row.list) {
      // A 240-pixel list ends at 409; with a browse button it shrinks to 214, ending at 383,
      // leaving room for the 22-pixel button at 389.
      EXPECT_EQ(Geometry(row.list), QRect(170, top, row.browse ? 214 : 240, 21)) << row.row->caption;
    }
    if (row.check) {
      EXPECT_EQ(Geometry(row.check), QRect(170, top, 240, 20));
    }
    if (row.unit) {
      // The unit list ends at the row's right edge, 70 pixels wide or as wide as its units need.
      const QRect unit = Geometry(row.unit);
      // The unit list's right edge is fixed at 409, and the field ends 10 pixels before the unit's
      // left edge.
      EXPECT_EQ(unit.right(), 409) << row.row->caption;
      EXPECT_EQ(unit.top(), top - 1);
      EXPECT_EQ(unit.height(), 21);
      EXPECT_GE(unit.width(), 70);
      EXPECT_EQ(Geometry(row.field), QRect(170, top, unit.x() - 10 - 170, 20)) << row.row->caption;
    }
    if (row.slider) {
      // The 170-pixel slider and the 70-pixel value box share the row: 170 to 339, then 340 to
      // 409.
      EXPECT_EQ(Geometry(row.slider), QRect(170, top, 170, 20));
      EXPECT_EQ(Geometry(row.spin ? static_cast<QWidget*>(row.spin) : row.gamma), QRect(340, top, 70, 20));
    }
    if (row.swatch) {
      EXPECT_EQ(Geometry(row.swatch), QRect(170, top - 1, 44, 22));
      // The read-only code field starts 6 pixels after the 44-pixel swatch and ends at 409.
      EXPECT_EQ(Geometry(row.field), QRect(220, top, 190, 20));
      EXPECT_TRUE(row.field->isReadOnly());
    }
    if (row.browse) {
      EXPECT_EQ(Geometry(row.browse), QRect(389, top - 1, 22, 22));
    }
  }
  // Option areas begin below their page's first row.
  EXPECT_EQ(Geometry(pages.frameOptions), QRect(0, 40, 450, 215));
  EXPECT_EQ(Geometry(pages.textOptions), QRect(0, 40, 450, 215));
  EXPECT_EQ(Geometry(pages.outputPanels.at("jpg")->parentWidget()), QRect(0, 40, 450, 215));
}

TEST_F(PreferencesTest, ScrollAreasHaveTheirInnerSizesNoBorderAndStepsOfTen) {
  const PreferencePages& pages = Open().Pages();
  // pages[4] is Transform, the page that scrolls; the three option areas scroll too, and each
  // inner widget has a fixed size.
  const std::vector<std::pair<QWidget*, QSize>> areas = {{pages.pages[4], QSize(420, 375)},
                                                         {pages.frameOptions, QSize(420, 310)},
                                                         {pages.textOptions, QSize(420, 610)},
                                                         {pages.imageOptions, QSize(420, 310)}};
  for (const auto& [widget, inner] : areas) {
    const auto* area = qobject_cast<QScrollArea*>(widget);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->widget()->size(), inner);
    EXPECT_EQ(area->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(area->verticalScrollBar()->singleStep(), 10);
  }
}

TEST_F(PreferencesTest, TheCommandsOpenTheDialogOnTheGeneralOrTheOutputPage) {
  // The commands find config.ini in the user's settings folder: here, the test's own.
  const char* const home = std::getenv("XDG_CONFIG_HOME");
  const std::string savedHome = home ? home : "";
  setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1);
  Open();
  // Dropping the fixture's dialog leaves the window with no dialog children, so opened() finds
  // only the one a command makes.
  dialog_.reset();
  const auto opened = [this] {
    const QList<PreferencesDialog*> dialogs = window_->findChildren<PreferencesDialog*>();
    // Null when there are no dialogs or more than one, so a leftover dialog fails the checks.
    return dialogs.size() == 1 ? dialogs[0] : nullptr;
  };
  window_->Run(Command::OutputFormatOptions);
  PreferencesDialog* options = opened();
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->isVisible());
  EXPECT_EQ(options->HeaderTitle()->text(), "Output");
  options->CancelButton()->click();
  // Cancel deletes the dialog later, so deferred deletions are run before checking that it is
  // gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(opened(), nullptr);  // closing destroys it

  window_->Run(Command::Preferences);
  ASSERT_NE(opened(), nullptr);
  EXPECT_EQ(opened()->HeaderTitle()->text(), "General");
  EXPECT_EQ(opened()->PageList()->currentItem(), opened()->PageList()->topLevelItem(0));
  // Closing it is enough; the next test's window replaces this one.
  opened()->close();
  if (home) setenv("XDG_CONFIG_HOME", savedHome.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

// Keyboard and screen readers go through a page's controls in the order they were made: the page's
// first row before its option area, the option rows in table order.
TEST_F(PreferencesTest, EachPageMeetsItsRowsInReadingOrder) {
  const PreferencePages& pages = Open().Pages();
  for (int page = 0; page < 9; ++page) {
    std::vector<QLabel*> rowLabels;
    for (const RowControls& row : pages.rows)
      if (static_cast<int>(row.row->page) == page) rowLabels.push_back(row.label);
    // findChildren returns the labels in creation order, which must equal the rows' order on the
    // page.
    const QList<QLabel*> found = pages.pages[static_cast<size_t>(page)]->findChildren<QLabel*>();
    EXPECT_EQ(std::vector<QLabel*>(found.begin(), found.end()), rowLabels) << page;
  }
}
