#include "gui/preferences/apply_preferences.h"

#include "gui/main_window.h"
#include "gui/output_boxes.h"
#include "pictures/picture_sets.h"
#include "pictures/themes.h"
#include "settings/settings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QResizeEvent>

namespace {

// The bars settle their new heights first; the window then lays its controls out below them.
void Relayout(MainWindow& window) {
  QCoreApplication::postEvent(&window, new QResizeEvent(window.size(), window.size()));
}

}  // namespace

InterfaceChange InterfaceChangeOf(int chosenSize, const std::string& chosenTheme) {
  if (chosenTheme != settings.interface.theme) return InterfaceChange::Theme;
  if (chosenSize != settings.interface.size) return InterfaceChange::IconSize;
  return InterfaceChange::None;
}

void ApplyPreferences(MainWindow& window, InterfaceChange change) {
  if (change == InterfaceChange::IconSize) {
    // Built-in icons of the new size first, for any icon the theme has not at that size.
    LoadBuiltinToolbarIcons();
    LoadTheme(false, false, true);
    window.BuildToolbar();
    Relayout(window);
  } else if (change == InterfaceChange::Theme) {
    LoadTheme(true, true, true);
    window.BuildMenus();
    window.BuildToolbar();
    window.BuildSideButtons();
    window.RefreshPictures();
    Relayout(window);
  }
  window.Outputs().FillFormatBox();
  if (window.Outputs().FolderBox()->count() != settings.advanced.outFoldersNumber)
    window.Outputs().FillOutputFolderBox();
}
