/*
 * Checks the single flags word SaveFlags returns for each output format from its settings, each
 * case starting from the console defaults. Options combine, as quality 80 with a chroma and a
 * save-as choice adds three parts. Values past an option's choices add nothing: PNG compression 4,
 * TIFF compression 9, BMP compression 2 and EXR compression 5 give 0, and chroma 9 with save-as -1
 * leaves just the quality.
 */
#include "engine/formats/save_flags.h"
#include "engine/formats/format_table.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <functional>

// An extension, the settings it changes on top of the defaults, and the flags expected.
struct FlagsCase {
  const char* extension;
  std::function<void(Settings&)> options;
  int32_t flags;
};

TEST(SaveFlags, FollowEachFormatsOptions) {
  const FlagsCase cases[] = {
      {"png", [](Settings&) {}, 0x0100},  // defaults: uncompressed
      {"png",
       [](Settings& s) {
         s.output.pngCompression = 2;
         s.output.pngInterlaced = 1;
       },
       0x0206},
      {"png", [](Settings& s) { s.output.pngCompression = 3; }, 0x0009},
      {"png", [](Settings& s) { s.output.pngCompression = 4; }, 0},
      {"jpg", [](Settings&) {}, 95 | 0x10000},
      {"jpg",
       [](Settings& s) {
         s.output.jpgQuality = 80;
         s.output.jpgChroma = 2;
         s.output.jpgSaveAs = 3;
       },
       80 + 0x4000 + 0x2000},
      {"jpg",
       [](Settings& s) {
         s.output.jpgChroma = 1;
         s.output.jpgSaveAs = 1;
       },
       95 | 0x8000 | 0x40000},
      {"jpg",
       [](Settings& s) {
         s.output.jpgChroma = 3;
         s.output.jpgSaveAs = 2;
       },
       95 | 0x1000 | 0x20000},
      {"jpg",
       [](Settings& s) {
         s.output.jpgChroma = 9;
         s.output.jpgSaveAs = -1;
       },
       95},
      {"tiff",
       [](Settings& s) {
         s.output.tiffCompression = 6;
         s.output.tiffColorModel = 1;
       },
       0x4001},
      {"tiff", [](Settings&) {}, 0x0800},
      {"tiff",
       [](Settings& s) {
         s.output.tiffCompression = 8;
         s.output.tiffColorModel = 2;
       },
       0x10000},
      {"tiff", [](Settings& s) { s.output.tiffCompression = 9; }, 0},
      {"bmp", [](Settings& s) { s.output.bmpCompression = 1; }, 1},
      {"bmp", [](Settings& s) { s.output.bmpCompression = 2; }, 0},
      {"tga", [](Settings& s) { s.output.tgaCompression = 1; }, 2},
      {"exr", [](Settings&) {}, 0x0002},
      {"exr", [](Settings& s) { s.output.exrCompression = 4; }, 0x0020},
      {"exr", [](Settings& s) { s.output.exrCompression = 5; }, 0},
      {"jxr", [](Settings&) {}, 100},
      {"webp", [](Settings&) {}, 0x0100},
      {"gif", [](Settings&) {}, 0},
      {"ppm", [](Settings&) {}, 0},
  };
  for (const FlagsCase& c : cases) {
    // Reset before each case so an earlier case's options don't carry over; the format lookup is
    // dereferenced, so each extension listed must be in the format table.
    ResetSettings(DefaultSet::Console);
    c.options(settings);
    EXPECT_EQ(SaveFlags(*FindOutputFormat(c.extension), settings), c.flags) << c.extension;
  }
}
