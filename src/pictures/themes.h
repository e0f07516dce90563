#pragma once
// Theme archives: zip files in the program's "gfx" folder, each with a "theme.cfg" and PNG pictures
// that replace the built-in ones of pictures/picture_sets.h.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// key (the archive's name without ".zip") → display name, in the order the folder was listed.
using ThemeTable = std::vector<std::pair<std::string, std::string>>;

// The "gfx" folder with the theme archives, ending in "/": beside the executable, else in
// ../share/vantorel/ relative to it; empty when the program's folder is unknown.
std::string ThemeFolder();
// Points ThemeFolder() at another folder (ending in "/"), as the tests do; "" goes back to the
// program's own.
void SetThemeFolder(std::string folder);

// Lists "*.zip" directly inside the theme folder, in ascending byte order of their names, and keeps
// the table. A missing folder gives an empty table. Called once at start-up.
void ListThemes();
const ThemeTable& Themes();

// The "Name" of group "Theme" in the first 255 bytes of the archive's theme.cfg; the key itself when
// the archive is missing, empty or not a zip archive.
std::string ThemeDisplayName(const std::string& key);

// The value of `key` in `group` of a theme.cfg text (CR LF lines, case ignored), "" when not found.
std::string ThemeConfigValue(std::string_view text, std::string_view group, std::string_view key);

// Loads the chosen sets from the archive of "UI Theme", which must be a key of Themes() (it becomes
// the last listed theme when it is not, or when its archive is gone). Pictures the theme does not
// supply keep the ones they had; with no theme listed, nothing is loaded.
void LoadTheme(bool buttons, bool smallIcons, bool toolbarIcons);
