/*
 * Builds the fixed-size preferences dialog: a page list, a header title, and a page area that
 * receives the pages built from the row table. The constructor fills every row from the settings
 * and only then connects the dependent-control rules and browse buttons, so the filling reaches no
 * handlers. OK stores every row back into the global settings, derives colour correction, saves
 * the configuration file and accepts. Defaults resets the window settings after a confirmation and
 * saves. In both cases Change() holds the interface change chosen in the dialog.
 */
#include "gui/preferences/preferences_dialog.h"

#include "engine/drawing_module.h"
#include "gui/enter_key.h"
#include "gui/preferences/browse_buttons.h"
#include "gui/preferences/dependent_rules.h"
#include "gui/preferences/row_values.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "texts/language_table.h"
#include "texts/message_boxes.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Every control uses fixed geometry inside this size, which setFixedSize keeps.
constexpr int kWidth = 600, kHeight = 350;

QString Text(std::string_view group, std::string_view key) { return QString::fromStdString(LangText(group, key)); }

// Buttons take their texts from group "Dialog", and the accessible name repeats that text.
QPushButton* NewButton(QWidget* parent, std::string_view key, QRect geometry) {
  auto* button = new QPushButton(Text("Dialog", key), parent);
  button->setGeometry(geometry);
  button->setAccessibleName(button->text());
  // Enter in a field must not close the dialog (it ends editing a spin box): no button is the default.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// MS Shell Dlg bold at 10 points when the drawing module finds that family. Otherwise the dialog's
// own font is made bold at 10 points.
QFont HeaderFont(const QFont& windowFont) {
  FontStyle bold;
  bold.bold = true;
  if (Drawing().fontFamily("MS Shell Dlg", 10, bold)) return QFont("MS Shell Dlg", 10, QFont::Bold);
  QFont font = windowFont;
  font.setPointSize(10);
  font.setBold(true);
  return font;
}

// Without a colour chooser in `choosers`, the system choosers are used, so callers can pass their
// own choosers in place of the system ones.
PreferencesDialog::PreferencesDialog(QWidget& window, std::string configPath, int startPage, Choosers choosers)
    : QDialog(&window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      configPath_(std::move(configPath)),
      choosers_(choosers.colour ? std::move(choosers) : SystemChoosers(this)) {
  setWindowTitle(Text("Preferences", "Title"));
  setFixedSize(kWidth, kHeight);
  setWindowModality(Qt::WindowModal);
  BuildFixedParts();
  pages_ = BuildPreferencePages(pageArea_);
  // Made after the pages, so that Tab goes from the page list through the page to the buttons.
  BuildButtons();
  PressButtonsOnEnter(*this);
  for (const RowControls& row : pages_.rows) FillRow(row);
  ConnectDependentRules(pages_);
  ConnectBrowseButtons(pages_, choosers_);

  // An out-of-range start page is clamped to the nearest end: 12 opens Advanced (8), and -1 opens
  // General.
  const int start = std::clamp(startPage, 0, kPreferencePageCount - 1);
  pageList_->setCurrentItem(pageList_->topLevelItem(start));
  ShowPage(start);
  pageList_->setFocus();
}

void PreferencesDialog::BuildFixedParts() {
  pageList_ = new QTreeWidget(this);
  pageList_->setGeometry(10, 10, 120, 295);
  pageList_->setHeaderHidden(true);
  pageList_->setRootIsDecorated(false);  // no page has pages below it
  pageList_->setAccessibleName(Text("Preferences", "Title"));
  for (const std::string_view caption : PageCaptions())
    pageList_->addTopLevelItem(new QTreeWidgetItem(QStringList{Text("Preferences", caption)}));
  // The selection chooses the page, however it was made (keys, mouse, a screen reader).
  connect(pageList_, &QTreeWidget::itemSelectionChanged, this, [this] {
    // An empty selection leaves the shown page as it was.
    const QList<QTreeWidgetItem*> selected = pageList_->selectedItems();
    if (!selected.isEmpty()) ShowPage(pageList_->indexOfTopLevelItem(selected.first()));
  });

  auto* header = new QFrame(this);
  header->setGeometry(140, 10, 450, 30);
  header->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  header->setAutoFillBackground(true);
  // White background and black text for the header, whatever the window palette.
  QPalette white = header->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  header->setPalette(white);
  headerTitle_ = new QLabel(header);
  headerTitle_->setGeometry(10, 5, 330, 20);
  headerTitle_->setFont(HeaderFont(font()));

  pageArea_ = new QWidget(this);
  pageArea_->setGeometry(140, 50, 450, 255);
}

void PreferencesDialog::BuildButtons() {
  defaultsButton_ = NewButton(this, "Defaults", QRect(10, 315, 80, 25));
  okButton_ = NewButton(this, "OK", QRect(420, 315, 80, 25));
  cancelButton_ = NewButton(this, "Cancel", QRect(510, 315, 80, 25));
  connect(defaultsButton_, &QPushButton::clicked, this, &PreferencesDialog::Defaults);
  connect(okButton_, &QPushButton::clicked, this, &PreferencesDialog::Ok);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// Out-of-range indexes are ignored, including the -1 that indexOfTopLevelItem returns for an item
// it does not find. Otherwise only page `index` is visible.
void PreferencesDialog::ShowPage(int index) {
  if (index < 0 || index >= kPreferencePageCount) return;
  headerTitle_->setText(Text("Preferences", PageCaptions()[static_cast<size_t>(index)]));
  for (int page = 0; page < kPreferencePageCount; ++page)
    pages_.pages[static_cast<size_t>(page)]->setVisible(page == index);
}

// Read from the controls rather than the settings. This relies on the row table having rows for UI
// Size and UI Theme, since the results of RowFor are dereferenced without a check.
InterfaceChange PreferencesDialog::ChosenInterfaceChange() const {
  return InterfaceChangeOf(pages_.RowFor(&settings.interface.size)->list->currentIndex(),
                           SelectedThemeKey(*pages_.RowFor(&settings.interface.theme)));
}

void PreferencesDialog::Ok() {
  // Taken from the controls before StoreRow writes them into the settings.
  change_ = ChosenInterfaceChange();
  for (const RowControls& row : pages_.rows) StoreRow(row);
  // Derived after storing, from the stored values. Neutral brightness 0, contrast 0, gamma exactly
  // 1.0f and invert 0 give false; any one of them changed gives true. Greyscale and threshold play
  // no part.
  settings.adjustment.colorCorrection = settings.adjustment.brightness != 0 || settings.adjustment.contrast != 0 ||
                                        settings.adjustment.gamma != 1.0f || settings.adjustment.invert == 1;
  SaveAndClose();
}

void PreferencesDialog::Defaults() {
  // "No" leaves the dialog open with everything unchanged.
  if (!AskYesNo(LangText("Msg", "Reset to Defaults"), LangText("Msg", "Ask reset to defaults"), MessageIcon::Question))
    return;
  ResetSettings(DefaultSet::Window);
  change_ = ChosenInterfaceChange();
  SaveAndClose();
}

void PreferencesDialog::SaveAndClose() {
  SaveConfiguration(configPath_);  // a failed save loses the changes silently, as at exit
  // The dialog ends with Accepted, so FollowDialog applies change_ to the main window.
  accept();
}
