#pragma once
// The window's pictures by name, in three sets: the large buttons, the small icons of menus, box items
// and one-button bars, and the toolbar icons at the size "UI Size" chooses. Every name has a built-in
// picture; a theme (pictures/themes.h) may replace any of them. Plain RGBA, so that this stays free of Qt.
#include "platform/picture.h"

#include <array>
#include <string_view>
#include <vector>

enum class PictureSet { Buttons, SmallIcons, ToolbarIcons };

inline constexpr std::array<std::string_view, 3> ButtonNames = {"Convert", "InFiles", "InFolder"};
inline constexpr std::array<std::string_view, 22> IconNames = {
    "New",   "Add",  "InFiles", "InFolder",  "OutFolder", "OutFormat", "FavFolder",   "ImportFiles",     "ExportFiles",
    "Exit",  "Copy", "Delete",  "SelectAll", "Convert",   "Error",     "Preferences", "CustomConverter", "Help",
    "Email", "Web",  "Updates", "About"};

// Toolbar icon side in pixels for a "UI Size" value: 0 → 16, 1 → 24, 2 → 32, 3 → 48, 4 → 64, else 16.
int ToolbarIconSize(int uiSize);

// Fills every set with the built-in pictures (buttons 64 × 64 for "Convert", 48 × 48 for the other two;
// small icons 16 × 16; toolbar icons at the size of the current "UI Size") and loads the About banner.
// Called once at start-up, after the configuration is loaded.
void LoadBuiltinPictures();

// Puts the built-in toolbar icons back at the size of the current "UI Size": a change of icon size
// calls it before loading the theme's toolbar icons, so that a theme without icons of that size
// still shows icons of the right size.
void LoadBuiltinToolbarIcons();

// The picture of `name` in `set`; an empty picture (width 0) for a name the set does not hold, or
// when a theme's entry could not be decoded.
const Picture& PictureOf(PictureSet set, std::string_view name);

// The built-in picture of `name` in `set` drawn at twice its size, for screens scaled to 200 %; an
// empty picture when a theme has replaced the picture, since a theme brings one size only.
const Picture& DoublePictureOf(PictureSet set, std::string_view name);

// Replaces one picture of a set (the theme loader's door in); the picture has no double.
void SetPicture(PictureSet set, std::string_view name, Picture picture);

// The 360 × 40 banner of the About window, which no theme replaces, and its 720 × 80 double.
const Picture& AboutBanner();
const Picture& AboutBannerDouble();

// The program's own icon, as the desktop's icon theme has it, at every size it is rendered in.
std::vector<Picture> ProgramIconPictures();
