#include "pictures/picture_sets.h"

#include "pictures/builtin_picture_files.h"
#include "settings/settings.h"

#include <span>
#include <string>

namespace {

struct PictureStore {
  std::array<Picture, ButtonNames.size()> buttons;
  std::array<Picture, IconNames.size()> smallIcons;
  std::array<Picture, IconNames.size()> toolbarIcons;
  Picture banner;
};

PictureStore& Store() {
  static PictureStore store;
  return store;
}

std::span<Picture> Pictures(PictureSet set) {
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
Picture* Slot(PictureSet set, std::string_view name) {
  const std::span<const std::string_view> names = Names(set);
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return &Pictures(set)[i];
  return nullptr;
}

Picture Builtin(const std::string& file) {
  for (size_t i = 0; i < kBuiltinPictureFileCount; ++i) {
    const BuiltinPictureFile& entry = kBuiltinPictureFiles[i];
    if (file == entry.name) return DecodePicture(entry.data, entry.size).value_or(Picture{});
  }
  return {};
}

std::string IconFile(std::string_view name, int size) {
  return std::string(name) + "_" + std::to_string(size) + ".png";
}

}  // namespace

int ToolbarIconSize(int uiSize) {
  switch (uiSize) {
    case 1: return 24;
    case 2: return 32;
    case 3: return 48;
    case 4: return 64;
    default: return 16;
  }
}

void LoadBuiltinPictures() {
  for (size_t i = 0; i < ButtonNames.size(); ++i)
    Store().buttons[i] = Builtin("button_" + std::string(ButtonNames[i]) + ".png");
  for (size_t i = 0; i < IconNames.size(); ++i) Store().smallIcons[i] = Builtin(IconFile(IconNames[i], 16));
  LoadBuiltinToolbarIcons();
  Store().banner = Builtin("banner.png");
}

void LoadBuiltinToolbarIcons() {
  const int size = ToolbarIconSize(settings.uiSize);
  for (size_t i = 0; i < IconNames.size(); ++i) Store().toolbarIcons[i] = Builtin(IconFile(IconNames[i], size));
}

const Picture& PictureOf(PictureSet set, std::string_view name) {
  static const Picture kNone;
  const Picture* picture = Slot(set, name);
  return picture ? *picture : kNone;
}

void SetPicture(PictureSet set, std::string_view name, Picture picture) {
  if (Picture* slot = Slot(set, name)) *slot = std::move(picture);
}

const Picture& AboutBanner() { return Store().banner; }
