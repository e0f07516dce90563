#pragma once
// The built-in pictures as PNG files compiled into the program: drawn as vector sources in assets/,
// rendered at build time and turned into this table (cmake/embed_pictures.cmake), so that the
// window needs no file of its own to show them. Names: "New_16.png" … "About_64.png" for the icons
// at every toolbar size and at twice those sizes ("New_96.png", "New_128.png"), "button_Convert.png",
// "button_InFiles.png", "button_InFolder.png" and "banner.png" with their doubles
// ("button_Convert@2x.png", "banner@2x.png"), and the program's icon "vantorel_16.png" …
// "vantorel_256.png".
#include <cstddef>

struct BuiltinPictureFile {
  const char* name;
  const unsigned char* data;
  size_t size;
};

extern const BuiltinPictureFile kBuiltinPictureFiles[];
extern const size_t kBuiltinPictureFileCount;
