#pragma once
// Theme archives: zip files in the program's "gfx" folder and in the user's own, each with a
// "theme.cfg" and PNG pictures that replace the built-in ones of pictures/picture_sets.h.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// key (the archive's name without ".zip") → display name, in byte order of the keys.
using ThemeTable = std::vector<std::pair<std::string, std::string>>;

// The "gfx" folder with the theme archives, ending in "/": beside the executable, else in
// ../share/vantorel/ relative to it; empty when the program's folder is unknown.
std::string ThemeFolder();
// Points ThemeFolder() at another folder (ending in "/"), as the tests do; "" goes back to the
// program's own.
void SetThemeFolder(std::string folder);

// The user's folder of themes, where a theme is added without root: "vantorel/gfx/" in the user's
// data folder ($XDG_DATA_HOME, else ~/.local/share); empty when no home folder can be found.
std::string UserThemeFolder();

// Lists "*.zip" directly inside the theme folder and the user's, and keeps the table, in ascending
// byte order of the keys; a key found in both folders names the user's archive. Missing folders list
// nothing. Themes whose archives give the same name are told apart by their keys: "Outline (mine)".
// Called once at start-up.
void ListThemes();
const ThemeTable& Themes();

// The "Name" of group "Theme" in the first 255 bytes of the archive's theme.cfg (the listed archive
// of the key, else the one in the program's folder); the key itself when the archive is missing,
// empty or not a zip archive.
std::string ThemeDisplayName(const std::string& key);

// The value of `key` in `group` of a theme.cfg text (CR LF lines, case ignored), "" when not found.
std::string ThemeConfigValue(std::string_view text, std::string_view group, std::string_view key);

// Loads the chosen sets from the listed archive of "UI Theme", which must be a key of Themes() (it
// becomes the last listed theme when it is not, or when its archive is gone). Pictures the theme does not
// supply keep the ones they had; with no theme listed, nothing is loaded.
void LoadTheme(bool buttons, bool smallIcons, bool toolbarIcons);
