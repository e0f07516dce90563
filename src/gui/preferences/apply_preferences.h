#pragma once
// What the preferences dialog leaves for the main window, and how it is applied.
#include <string>

class MainWindow;

// The page the next opening shows, 0 to 8; every opening sets it back to 0.
extern int preferencesStartPage;

// A pending change of the main window's pictures: 0 none, 1 the theme changed, 2 only the icon
// size changed.
extern int interfaceChange;

// Compares the dialog's chosen icon size and theme key with the stored ones: a size change notes 2,
// then a theme change notes 1, so that the theme wins. Neither leaves the note as it was.
void NoteInterfaceChange(int chosenSize, const std::string& chosenTheme);

// After OK or Defaults: reloads only the toolbar icons after a size change, the whole theme after a
// theme change, and rebuilds what shows them; shows the stored output format in the main window's
// box; refills the output-folder box when it holds other than "Out Folders Number" entries.
void ApplyPreferences(MainWindow& window);
