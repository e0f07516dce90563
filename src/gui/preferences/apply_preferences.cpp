#include "gui/preferences/apply_preferences.h"

#include "gui/main_window.h"
#include "pictures/picture_sets.h"
#include "pictures/themes.h"
#include "settings/settings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QResizeEvent>

int preferencesStartPage = 0;
int interfaceChange = 0;

namespace {

// The bars settle their new heights first; the window then lays its controls out below them.
void Relayout(MainWindow& window) {
  QCoreApplication::postEvent(&window, new QResizeEvent(window.size(), window.size()));
}

}  // namespace

void NoteInterfaceChange(int chosenSize, const std::string& chosenTheme) {
  if (chosenSize != settings.uiSize) interfaceChange = 2;
  if (chosenTheme != settings.uiTheme) interfaceChange = 1;
}

void ApplyPreferences(MainWindow& window) {
  if (interfaceChange == 2) {
    // Built-in icons of the new size first, for any icon the theme has not at that size.
    LoadBuiltinToolbarIcons();
    LoadTheme(false, false, true);
    window.BuildToolbar();
    Relayout(window);
  } else if (interfaceChange == 1) {
    LoadTheme(true, true, true);
    window.BuildMenus();
    window.BuildToolbar();
    window.BuildSideButtons();
    window.RefreshPictures();
    Relayout(window);
  }
  interfaceChange = 0;
  window.FillFormatBox();
  if (window.OutputFolderBox()->count() != settings.outFoldersNumber) window.FillOutputFolderBox();
}
