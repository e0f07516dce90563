#pragma once
// Filling each row from its setting when the dialog opens, and storing it back on OK, by the row's
// value rule.
#include "pictures/themes.h"

#include <string>
#include <string_view>

struct RowControls;

void FillRow(const RowControls& controls);
void StoreRow(const RowControls& controls);

// The themes in the order the theme list shows them: keys sorted without regard to case.
ThemeTable ThemesInListOrder();
// The key of the selected theme; empty when there is no theme or nothing is selected.
std::string SelectedThemeKey(const RowControls& themeRow);

// The extension of the format selected in a format list; empty when none is.
std::string_view SelectedFormat(const RowControls& formatRow);
