#pragma once
// The nine page panels of the preferences dialog and the controls of every row, placed on the row
// grid from the row table. Filling and behaviour come later, from the dialog.
#include "gui/preferences/preference_rows.h"

#include <array>
#include <map>
#include <string_view>
#include <vector>

class GammaSpinBox;
class IntegerSpinBox;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;
class QWidget;

// The controls of one row; those its shape does not have stay null.
struct RowControls {
  const PreferenceRow* row = nullptr;
  QLabel* label = nullptr;
  QComboBox* list = nullptr;
  QCheckBox* check = nullptr;
  QLineEdit* field = nullptr;  // a number, a text, or a colour's hex digits
  QComboBox* unit = nullptr;
  QSlider* slider = nullptr;
  IntegerSpinBox* spin = nullptr;
  GammaSpinBox* gamma = nullptr;
  QPushButton* swatch = nullptr;  // the colour button
  QToolButton* browse = nullptr;
  QDateTimeEdit* date = nullptr;

  // The label and every control together, as the dependent-control rules treat a row.
  std::vector<QWidget*> Widgets() const;
  void SetEnabled(bool enabled) const;
  void SetShown(bool shown) const;
};

struct PreferencePages {
  std::array<QWidget*, kPreferencePageCount> pages{};
  std::map<std::string_view, QWidget*> inputPanels;
  std::map<std::string_view, QWidget*> outputPanels;
  // The scroll areas below the Frame and Watermark pages' first rows.
  QWidget* frameOptions = nullptr;
  QWidget* textOptions = nullptr;
  QWidget* imageOptions = nullptr;
  std::vector<RowControls> rows;  // in the order of the row table

  // The controls of the row that edits `field`; null when no row edits it.
  const RowControls* RowFor(SettingField field) const;
};

// Builds every page into `pageArea`, each hidden, the rows' controls on their grid.
PreferencePages BuildPreferencePages(QWidget* pageArea);
