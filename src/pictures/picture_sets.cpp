/*
 * Keeps the built-in pictures in one static store of slots, each a picture with its double,
 * ordered like the name lists ButtonNames and IconNames. Loading decodes embedded PNG files by
 * name. Lookups find a name's index in the set's list and return that slot, or a shared empty
 * picture. SetPicture replaces a slot with a theme's picture and drops its double. Toolbar icons
 * follow the interface size setting as it stood at their last load.
 */
#include "pictures/picture_sets.h"

#include "pictures/builtin_picture_files.h"
#include "settings/settings.h"

#include <span>
#include <string>

namespace {

// Each picture with its double, the built-in picture at twice the size; a theme's picture has none.
struct Pair {
  Picture picture;
  Picture twice;
};

struct PictureStore {
  // Each array is as long as its name list, so a name's index in the list is also its slot's
  // index.
  std::array<Pair, ButtonNames.size()> buttons;
  std::array<Pair, IconNames.size()> smallIcons;
  std::array<Pair, IconNames.size()> toolbarIcons;
  Pair banner;
};

PictureStore& Store() {
  static PictureStore store;
  return store;
}

std::span<Pair> Pictures(PictureSet set) {
  switch (set) {
    case PictureSet::Buttons: return Store().buttons;
    case PictureSet::SmallIcons: return Store().smallIcons;
    case PictureSet::ToolbarIcons: return Store().toolbarIcons;
  }
  return {};
}

std::span<const std::string_view> Names(PictureSet set) {
  if (set == PictureSet::Buttons) return ButtonNames;
  return IconNames;
}

// The slot of `name` in `set`, or null for a name the set does not hold.
Pair* Slot(PictureSet set, std::string_view name) {
  const std::span<const std::string_view> names = Names(set);
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return &Pictures(set)[i];
  return nullptr;
}

Picture Builtin(const std::string& file) {
  for (size_t i = 0; i < kBuiltinPictureFileCount; ++i) {
    const BuiltinPictureFile& entry = kBuiltinPictureFiles[i];
    // A missing file or a failed decode gives an empty Picture, so a slot can be empty without any
    // error.
    if (file == entry.name) return DecodePicture(entry.data, entry.size).value_or(Picture{});
  }
  return {};
}

std::string IconFile(std::string_view name, int size) {
  return std::string(name) + "_" + std::to_string(size) + ".png";
}

Pair BuiltinPair(const std::string& file, const std::string& twiceFile) { return {Builtin(file), Builtin(twiceFile)}; }

Pair BuiltinIcon(std::string_view name, int size) {
  // For example, the name New at size 24 loads New_24.png, with New_48.png as its double.
  return BuiltinPair(IconFile(name, size), IconFile(name, 2 * size));
}

Pair BuiltinDrawing(const std::string& stem) { return BuiltinPair(stem + ".png", stem + "@2x.png"); }

}  // namespace

int ToolbarIconSize(int uiSize) {
  switch (uiSize) {
    case 1: return 24;
    case 2: return 32;
    case 3: return 48;
    case 4: return 64;
    // Sizes outside 1 to 4, including 0, fall back to 16 pixels.
    default: return 16;
  }
}

void LoadBuiltinPictures() {
  for (size_t i = 0; i < ButtonNames.size(); ++i)
    Store().buttons[i] = BuiltinDrawing("button_" + std::string(ButtonNames[i]));
  // Small icons are always 16 pixels, with 32-pixel doubles, whatever the interface size.
  for (size_t i = 0; i < IconNames.size(); ++i) Store().smallIcons[i] = BuiltinIcon(IconNames[i], 16);
  LoadBuiltinToolbarIcons();
  Store().banner = BuiltinDrawing("banner");
}

void LoadBuiltinToolbarIcons() {
  const int size = ToolbarIconSize(settings.interface.size);
  for (size_t i = 0; i < IconNames.size(); ++i) Store().toolbarIcons[i] = BuiltinIcon(IconNames[i], size);
}

const Picture& PictureOf(PictureSet set, std::string_view name) {
  // The result is returned by reference, so the empty answer is a static that outlives the call.
  static const Picture kNone;
  const Pair* slot = Slot(set, name);
  return slot ? slot->picture : kNone;
}

const Picture& DoublePictureOf(PictureSet set, std::string_view name) {
  static const Picture kNone;
  const Pair* slot = Slot(set, name);
  return slot ? slot->twice : kNone;
}

void SetPicture(PictureSet set, std::string_view name, Picture picture) {
  // A name the set does not hold is ignored.
  if (Pair* slot = Slot(set, name)) *slot = {std::move(picture), Picture{}};
}

const Picture& AboutBanner() { return Store().banner.picture; }

const Picture& AboutBannerDouble() { return Store().banner.twice; }

std::vector<Picture> ProgramIconPictures() {
  std::vector<Picture> pictures;
  for (size_t i = 0; i < kBuiltinPictureFileCount; ++i) {
    const BuiltinPictureFile& entry = kBuiltinPictureFiles[i];
    // Each embedded file whose name starts with "vantorel_" is one size of the program icon.
    // Failed decodes are left out, so the list can be shorter than the files, or empty.
    if (std::string_view(entry.name).starts_with("vantorel_"))
      if (std::optional<Picture> picture = DecodePicture(entry.data, entry.size))
        pictures.push_back(std::move(*picture));
  }
  return pictures;
}
