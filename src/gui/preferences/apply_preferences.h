#pragma once
// What the preferences dialog's OK or Defaults changed in the main window's look, and how the main
// window takes it on.
#include <string>

class MainWindow;

enum class InterfaceChange { None, Theme, IconSize };

// Compares the dialog's chosen icon size and theme key with the stored ones: a theme change wins over
// a size change, as reloading the theme reloads the icons of every size.
InterfaceChange InterfaceChangeOf(int chosenSize, const std::string& chosenTheme);

// Reloads only the toolbar icons after a size change, the whole theme after a theme change, and
// rebuilds what shows them; shows the stored output format in the main window's box; refills the
// output-folder box when it holds other than "Out Folders Number" entries.
void ApplyPreferences(MainWindow& window, InterfaceChange change);
