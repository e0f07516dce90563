/*
 * Builds the preferences pages as widgets placed at fixed pixel positions. Builder makes one
 * hidden panel per page, a scrolling one for Transform. It then walks PreferenceRows() in order
 * and gives each row a label and the controls its shape needs, on a 30-pixel grid inside the
 * container the row's area names. Option areas and format panels are made when their first row
 * needs them. The resulting PreferencePages holds the page panels, the format panels, the option
 * areas and one RowControls per row. RowFor finds a row's controls by the setting it edits, and
 * SetEnabled and SetShown act on all of a row's widgets at once.
 */
#include "gui/preferences/page_builder.h"

#include "gui/preferences/spin_boxes.h"
#include "texts/language_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimeZone>
#include <QToolButton>

#include <algorithm>
#include <limits>

namespace {

// The page area and its row grid.
constexpr int kAreaWidth = 450, kAreaHeight = 255;
// Option areas and format holders start 40 pixels down and are 215 high, so they reach the page
// area's 255-pixel bottom.
constexpr int kOptionTop = 40, kOptionHeight = 215;
// Scrolled content is 420 wide, 30 less than the 450-pixel area, and the horizontal bar is turned
// off.
constexpr int kScrollInnerWidth = 420, kScrollStep = 10;
// Row n's controls sit at 10 + 30·n and its label 3 pixels lower: row 2 at 70, its label at 73.
constexpr int kRowPitch = 30, kFirstRowTop = 10, kLabelDrop = 3;
constexpr int kLabelLeft = 10, kLabelWidth = 160;
// Controls run from 170 to 410. A row with a browse button uses the 214-pixel width, ending at
// 384, clear of the button from 389 to 411.
constexpr int kControlLeft = 170, kControlWidth = 240, kShortControlWidth = 214;
constexpr int kUnitWidth = 70, kUnitGap = 10;

QString Caption(std::string_view key) { return QString::fromStdString(LangText("Preferences", key)); }

QWidget* Panel(QWidget* parent, QRect geometry) {
  auto* panel = new QWidget(parent);
  panel->setGeometry(geometry);
  return panel;
}

// A borderless area that scrolls its content in steps of 10 pixels.
QScrollArea* ScrollPanel(QWidget* parent, QRect geometry, int innerHeight) {
  auto* area = new QScrollArea(parent);
  area->setGeometry(geometry);
  area->setFrameShape(QFrame::NoFrame);
  // Tab goes to the controls inside, which the area scrolls into view; the area is no stop of its own.
  area->setFocusPolicy(Qt::NoFocus);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->verticalScrollBar()->setSingleStep(kScrollStep);
  auto* content = new QWidget;
  content->resize(kScrollInnerWidth, innerHeight);
  area->setWidget(content);
  return area;
}

template <typename Control>
Control* Named(Control* control, const QString& caption, const char* description = nullptr) {
  control->setAccessibleName(caption);
  if (description) control->setAccessibleDescription(QString::fromLatin1(description));
  return control;
}

QComboBox* NewList(QWidget* parent, const PreferenceRow& row, const QString& caption, int top) {
  auto* list = Named(new QComboBox(parent), caption);
  list->setGeometry(kControlLeft, top, row.browse ? kShortControlWidth : kControlWidth, 21);
  return list;
}

// The width a unit list needs to show its longest unit whole in its own font and style, at least 70
// pixels ("percent" does not fit into 70 in every font).
int UnitListWidth(const QComboBox& list, const std::vector<std::string_view>& units) {
  int text = 0;
  for (const std::string_view unit : units) text = std::max(text, list.fontMetrics().horizontalAdvance(Caption(unit)));
  QStyleOptionComboBox option;
  option.initFrom(&list);
  option.rect = QRect(0, 0, kUnitWidth, 21);
  // This is the edit field's width in a 70-pixel box of this style. For example, a 50-pixel field
  // and 60-pixel text give 60 + 2 + 20 = 82.
  const int field =
      list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list).width();
  // The frame and the arrow take what the field does not; the text keeps a pixel from either side.
  return std::max(kUnitWidth, text + 2 + kUnitWidth - field);
}

void AddNumberWithUnit(RowControls& controls, QWidget* parent, const QString& caption, int top) {
  controls.field = Named(new QLineEdit(parent), caption, "number");
  // Digits only as typed; a minus sign cannot be typed.
  controls.field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), controls.field));
  controls.unit = Named(new QComboBox(parent), caption, "unit");
  // The unit list ends where the row's controls end and grows to the left, into the number field.
  const int unitWidth = UnitListWidth(*controls.unit, controls.row->items);
  // With a 70-pixel unit list, the unit starts at 340 and the number field runs from 170 to 330
  // (160 wide), 10 pixels before the unit.
  const int unitLeft = kControlLeft + kControlWidth - unitWidth;
  controls.field->setGeometry(kControlLeft, top, unitLeft - kUnitGap - kControlLeft, 20);
  controls.unit->setGeometry(unitLeft, top - 1, unitWidth, 21);
}

void AddSliderWithSpin(RowControls& controls, QWidget* parent, const QString& caption, int top) {
  const PreferenceRow& row = *controls.row;
  controls.slider = Named(new QSlider(Qt::Horizontal, parent), caption, "slider");
  controls.slider->setGeometry(kControlLeft, top, 170, 20);
  QAbstractSpinBox* spin;
  // Gamma rows get a GammaSpinBox, other rows an IntegerSpinBox bounded by the row's low and high.
  // The slider runs from 170 to 340 and the spin box from 340 to 410.
  if (row.rule == ValueRule::Gamma) {
    spin = controls.gamma = new GammaSpinBox(parent);
    PairSlider(controls.slider, controls.gamma);
  } else {
    spin = controls.spin = new IntegerSpinBox(row.low, row.high, parent);
    PairSlider(controls.slider, controls.spin, row.rule == ValueRule::OffsetSlider ? 100 : 0);
  }
  Named(spin, caption, "value")->setGeometry(340, top, 70, 20);
}

void AddColourButton(RowControls& controls, QWidget* parent, const QString& caption, int top) {
  controls.swatch = Named(new QPushButton(parent), caption, "choose color");
  controls.swatch->setGeometry(kControlLeft, top - 1, 44, 22);
  controls.swatch->setIconSize(QSize(34, 12));
  controls.swatch->setAutoDefault(false);  // Enter in a field must not open the colour chooser
  controls.field = Named(new QLineEdit(parent), caption, "hexadecimal");
  // The hex field starts 6 pixels after the 44-pixel swatch and is read-only, so only the colour
  // chooser changes it.
  controls.field->setGeometry(220, top, 190, 20);
  controls.field->setReadOnly(true);
}

void AddDate(RowControls& controls, QWidget* parent, const QString& caption, int top) {
  // Seconds on the local clock are shown as they count, without any time zone moving them.
  controls.date = Named(new QDateTimeEdit(parent), caption);
  controls.date->setGeometry(kControlLeft, top, kControlWidth, 21);
  controls.date->setTimeSpec(Qt::UTC);
  controls.date->setDisplayFormat("yyyy/MM/dd HH:mm");
  // The setting is a 32-bit count of seconds.
  controls.date->setDateTimeRange(QDateTime::fromSecsSinceEpoch(std::numeric_limits<int32_t>::min(), QTimeZone::utc()),
                                  QDateTime::fromSecsSinceEpoch(std::numeric_limits<int32_t>::max(), QTimeZone::utc()));
}

RowControls BuildRow(const PreferenceRow& row, QWidget* parent, int index) {
  RowControls controls;
  controls.row = &row;
  const QString caption = Caption(row.caption);
  const int top = kFirstRowTop + kRowPitch * index;
  controls.label = new QLabel(caption, parent);
  controls.label->setGeometry(kLabelLeft, top + kLabelDrop, kLabelWidth, 20);
  controls.label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  switch (row.shape) {
    case RowShape::List:
    // Both list shapes get the same plain combo box here.
    case RowShape::PictureList: controls.list = NewList(parent, row, caption, top); break;
    case RowShape::CheckBox:
      controls.check = Named(new QCheckBox(parent), caption);
      controls.check->setGeometry(kControlLeft, top, kControlWidth, 20);
      break;
    case RowShape::NumberWithUnit: AddNumberWithUnit(controls, parent, caption, top); break;
    case RowShape::SliderWithSpin: AddSliderWithSpin(controls, parent, caption, top); break;
    case RowShape::ColourButton: AddColourButton(controls, parent, caption, top); break;
    case RowShape::Text:
      controls.field = Named(new QLineEdit(parent), caption);
      controls.field->setGeometry(kControlLeft, top, row.browse ? kShortControlWidth : kControlWidth, 20);
      break;
    case RowShape::Date: AddDate(controls, parent, caption, top); break;
  }
  // The browse button sits at 389 in every shape; list and text rows are shortened to leave room
  // for it.
  if (row.browse) {
    controls.browse = Named(new QToolButton(parent), caption, "browse");
    controls.browse->setText("...");
    controls.browse->setGeometry(389, top - 1, 22, 22);
  }
  const std::vector<QWidget*> widgets = controls.Widgets();
  // Widgets() puts the label first, so widgets[1] is the row's first control, which the label's
  // mnemonic focuses. A row with only a label gets no buddy.
  if (widgets.size() > 1) controls.label->setBuddy(widgets[1]);
  return controls;
}

class Builder {
public:
  explicit Builder(QWidget* pageArea) : area_(pageArea) {}

  PreferencePages Build() {
    // Every page panel exists before any row, because OptionArea and FormatPanel place their
    // containers inside content_[page].
    for (int page = 0; page < kPreferencePageCount; ++page) BuildPage(static_cast<PreferencePage>(page));
    for (const PreferenceRow& row : PreferenceRows()) {
      QWidget* container = ContainerOf(row);
      // rowsIn_ counts rows per container, so each container's grid starts at row 0: a format
      // panel's first row sits at 10 within it, whatever rows precede it on the page.
      pages_.rows.push_back(BuildRow(row, container, rowsIn_[container]++));
    }
    // The Builder is a temporary, so its pages are moved out.
    return std::move(pages_);
  }

private:
  void BuildPage(PreferencePage page) {
    QWidget* panel;
    if (page == PreferencePage::Transform) {
      // Only the Transform page scrolls, over 375 pixels of content, and its rows go into the
      // scroll area's inner widget.
      QScrollArea* scrolling = ScrollPanel(area_, QRect(0, 0, kAreaWidth, kAreaHeight), 375);
      panel = scrolling;
      content_[page] = scrolling->widget();
    } else {
      panel = content_[page] = Panel(area_, QRect(0, 0, kAreaWidth, kAreaHeight));
    }
    panel->hide();
    pages_.pages[static_cast<size_t>(page)] = panel;
  }

  // Option areas and format panels are made when their first row comes, after the page's own
  // first row, so that the keyboard and screen readers meet the rows in the order they are seen.
  QWidget* ContainerOf(const PreferenceRow& row) {
    switch (row.area) {
      case RowArea::Page: return content_[row.page];
      case RowArea::InputPanel: return FormatPanel(pages_.inputPanels, row);
      case RowArea::OutputPanel: return FormatPanel(pages_.outputPanels, row);
      case RowArea::FrameOptions: return OptionArea(pages_.frameOptions, row, 310);
      case RowArea::TextOptions: return OptionArea(pages_.textOptions, row, 610);
      case RowArea::ImageOptions: return OptionArea(pages_.imageOptions, row, 310);
    }
    // Reached only with a RowArea value outside the listed enumerators.
    return nullptr;
  }

  QWidget* OptionArea(QWidget*& area, const PreferenceRow& row, int innerHeight) {
    if (!area) area = ScrollPanel(content_[row.page], QRect(0, kOptionTop, kAreaWidth, kOptionHeight), innerHeight);
    // The area was made by ScrollPanel, so the cast holds; rows go into its inner widget.
    return static_cast<QScrollArea*>(area)->widget();
  }

  QWidget* FormatPanel(std::map<std::string_view, QWidget*>& panels, const PreferenceRow& row) {
    QWidget*& holder = formatArea_[row.page];
    // One holder per page covers the band from 40 to 255. Each format's panel fills the holder and
    // stays hidden until the format rule shows it.
    if (!holder) holder = Panel(content_[row.page], QRect(0, kOptionTop, kAreaWidth, kOptionHeight));
    QWidget*& panel = panels[row.panel];
    if (!panel) {
      panel = Panel(holder, QRect(0, 0, kAreaWidth, kOptionHeight));
      panel->hide();
    }
    return panel;
  }

  QWidget* area_;
  PreferencePages pages_;
  std::map<PreferencePage, QWidget*> content_;  // where a page's own rows go
  std::map<PreferencePage, QWidget*> formatArea_;
  std::map<QWidget*, int> rowsIn_;
};

}  // namespace

std::vector<QWidget*> RowControls::Widgets() const {
  std::vector<QWidget*> widgets;
  // The label comes first, then the controls in one fixed order whatever the shape; null members
  // are skipped.
  for (QWidget* widget :
       std::initializer_list<QWidget*>{label, list, check, swatch, field, unit, slider, spin, gamma, browse, date})
    if (widget) widgets.push_back(widget);
  return widgets;
}

void RowControls::SetEnabled(bool enabled) const {
  for (QWidget* widget : Widgets()) widget->setEnabled(enabled);
}

void RowControls::SetShown(bool shown) const {
  for (QWidget* widget : Widgets()) widget->setVisible(shown);
}

const RowControls* PreferencePages::RowFor(SettingField field) const {
  // Linear search by the row that edits `field`; null when no row edits it or no controls were
  // built for that row.
  const PreferenceRow* row = RowEditing(field);
  for (const RowControls& controls : rows)
    if (row && controls.row == row) return &controls;
  return nullptr;
}

PreferencePages BuildPreferencePages(QWidget* pageArea) { return Builder(pageArea).Build(); }
