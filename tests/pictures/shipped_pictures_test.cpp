// The pictures the program carries: the built-in ones compiled in and the two theme archives built
// beside the executable.
#include "pictures/picture_sets.h"
#include "pictures/themes.h"
#include "pictures/zip_archive.h"
#include "settings/settings.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

using Size = std::pair<int, int>;

// Keeps the executable path up to and including its last slash and appends "gfx/", so
// "/build/bin/app" gives "/build/bin/gfx/". With no slash, rfind gives npos and npos + 1 wraps to
// 0, which leaves just "gfx/".
std::string ShippedThemeFolder() {
  const std::string exe = VANTOREL_EXE;
  return exe.substr(0, exe.rfind('/') + 1) + "gfx/";
}

// Width first, then height, so EXPECT_EQ can compare and print a size as one value.
Size SizeOf(const Picture& picture) { return {picture.width, picture.height}; }

// A picture that shows something: neither empty nor a single flat colour nor fully transparent.
bool ShowsSomething(const Picture& picture) {
  // An empty pixel buffer shows nothing, and returning here also keeps the loop below from reading
  // the first pixel of an empty vector.
  if (picture.rgba.empty()) return false;
  bool opaque = false, varied = false;
  // Steps four bytes per pixel in RGBA order. "opaque" is set by any alpha above 128. "varied" is
  // set by any pixel whose four bytes differ from the first pixel's. For example, a fully opaque
  // all-red picture is opaque but not varied, so it fails.
  for (size_t i = 0; i < picture.rgba.size(); i += 4) {
    opaque = opaque || picture.rgba[i + 3] > 128;
    varied = varied || std::memcmp(&picture.rgba[i], picture.rgba.data(), 4) != 0;
  }
  return opaque && varied;
}

// The settings and the theme folder are shared global state that the tests change. They are saved
// before each test and put back after it. Loaded pictures are not reset here, which is why some
// tests reload the built-ins themselves.
class ShippedPicturesTest : public ::testing::Test {
protected:
  void SetUp() override { saved_ = settings; }
  void TearDown() override {
    SetThemeFolder("");
    settings = saved_;
  }
  Settings saved_;
};

TEST_F(ShippedPicturesTest, EveryBuiltInPictureExistsAtItsSize) {
  // The toolbar icon size depends on settings.interface.size. The built-ins are therefore reloaded
  // after each change, and the expected side is asked of ToolbarIconSize rather than written out.
  for (const int uiSize : {0, 1, 2, 3, 4, 7}) {
    settings.interface.size = uiSize;
    LoadBuiltinPictures();
    const int side = ToolbarIconSize(uiSize);
    for (const std::string_view name : IconNames) {
      // Small icons stay 16×16 whatever the interface size; only the toolbar set follows
      // ToolbarIconSize.
      EXPECT_EQ(SizeOf(PictureOf(PictureSet::SmallIcons, name)), Size(16, 16)) << name;
      EXPECT_EQ(SizeOf(PictureOf(PictureSet::ToolbarIcons, name)), Size(side, side)) << name << " " << uiSize;
      EXPECT_TRUE(ShowsSomething(PictureOf(PictureSet::ToolbarIcons, name))) << name << " " << side;
    }
  }
  EXPECT_EQ(SizeOf(PictureOf(PictureSet::Buttons, "Convert")), Size(64, 64));
  EXPECT_EQ(SizeOf(PictureOf(PictureSet::Buttons, "InFiles")), Size(48, 48));
  EXPECT_EQ(SizeOf(PictureOf(PictureSet::Buttons, "InFolder")), Size(48, 48));
  for (const std::string_view name : ButtonNames) EXPECT_TRUE(ShowsSomething(PictureOf(PictureSet::Buttons, name)));
  EXPECT_EQ(SizeOf(AboutBanner()), Size(360, 40));
  EXPECT_TRUE(ShowsSomething(AboutBanner()));
  // "New" is an icon name, not a button. Looking it up among the buttons is expected to give an
  // empty 0×0 picture rather than to fail.
  EXPECT_EQ(SizeOf(PictureOf(PictureSet::Buttons, "New")), Size(0, 0)) << "not a button";
}

TEST_F(ShippedPicturesTest, EveryBuiltInPictureHasADoubleUntilAThemeReplacesIt) {
  for (const int uiSize : {0, 1, 2, 3, 4}) {
    settings.interface.size = uiSize;
    LoadBuiltinPictures();
    const int side = ToolbarIconSize(uiSize);
    for (const std::string_view name : IconNames) {
      EXPECT_EQ(SizeOf(DoublePictureOf(PictureSet::SmallIcons, name)), Size(32, 32)) << name;
      // Every double is twice the single picture's side in each direction, at every interface
      // size.
      EXPECT_EQ(SizeOf(DoublePictureOf(PictureSet::ToolbarIcons, name)), Size(2 * side, 2 * side)) << name;
      EXPECT_TRUE(ShowsSomething(DoublePictureOf(PictureSet::ToolbarIcons, name))) << name << " " << side;
    }
  }
  for (const std::string_view name : ButtonNames) {
    const Size single = SizeOf(PictureOf(PictureSet::Buttons, name));
    // Each button's double is measured against that button's own single size: 64 becomes 128, and
    // 48 becomes 96.
    EXPECT_EQ(SizeOf(DoublePictureOf(PictureSet::Buttons, name)), Size(2 * single.first, 2 * single.second)) << name;
    EXPECT_TRUE(ShowsSomething(DoublePictureOf(PictureSet::Buttons, name))) << name;
  }
  EXPECT_EQ(SizeOf(AboutBannerDouble()), Size(720, 80));

  // A theme's picture comes at one size: the built-in double must not show instead of it.
  SetPicture(PictureSet::SmallIcons, "New", PictureOf(PictureSet::SmallIcons, "Exit"));
  // "New" was just replaced by a single-size picture, so its double must now be empty. "Exit",
  // which was not replaced, keeps its 32×32 double.
  EXPECT_EQ(SizeOf(DoublePictureOf(PictureSet::SmallIcons, "New")), Size(0, 0));
  EXPECT_EQ(SizeOf(DoublePictureOf(PictureSet::SmallIcons, "Exit")), Size(32, 32));
  // Puts the built-in "New" back, because TearDown restores settings but not pictures.
  LoadBuiltinPictures();
}

TEST_F(ShippedPicturesTest, TheProgramIconComesAtTheSizesTheIconThemeHas) {
  std::vector<Size> sizes;
  for (const Picture& picture : ProgramIconPictures()) {
    sizes.push_back(SizeOf(picture));
    EXPECT_TRUE(ShowsSomething(picture)) << picture.width;
  }
  // Sorting makes the comparison independent of the order in which ProgramIconPictures returns its
  // pictures.
  std::sort(sizes.begin(), sizes.end());
  const std::vector<Size> expected = {{16, 16}, {22, 22}, {24, 24},   {32, 32},
                                      {48, 48}, {64, 64}, {128, 128}, {256, 256}};
  EXPECT_EQ(sizes, expected);
  // The same sizes as the icon theme of an installed program.
  const std::string exe = VANTOREL_EXE;
  // Each expected size must also exist as a file under icons/hicolor/NxN/apps beside the
  // executable. For example, {48, 48} looks in "48x48".
  for (const Size& size : expected) {
    const std::string side = std::to_string(size.first);
    EXPECT_TRUE(
        FileExists(exe.substr(0, exe.rfind('/') + 1) + "icons/hicolor/" + side + "x" + side + "/apps/vantorel.png"))
        << side;
  }
}

TEST_F(ShippedPicturesTest, TheShippedThemesAreListedByTheirOwnNames) {
  SetThemeFolder(ShippedThemeFolder());
  ListThemes();
  // Each row of ThemeTable pairs an archive key with its display name. The two rows are listed in
  // key order.
  const ThemeTable expected = {{"handdrawn", "Hand-drawn"}, {"outline", "Outline (high contrast)"}};
  EXPECT_EQ(Themes(), expected);
  for (const auto& [key, name] : expected) {
    const ZipArchive zip(ShippedThemeFolder() + key + ".zip");
    const std::vector<uint8_t> config = zip.Read("theme.cfg", 4096);
    const std::string text(config.begin(), config.end());
    // The configuration must contain CRLF at least once. The loop then requires every line feed to
    // follow a carriage return. The at > 0 guard stops a line feed at offset 0 from reading before
    // the text, and makes that case fail.
    EXPECT_NE(text.find("\r\n"), std::string::npos) << key;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
      EXPECT_TRUE(at > 0 && text[at - 1] == '\r') << key << ": a line feed without a carriage return";
  }
}

// Every picture comes from the theme: the sets are emptied first, and every picture must be back at
// its size, different from the built-in one, whatever the icon size.
TEST_F(ShippedPicturesTest, EachShippedThemeSuppliesEveryPictureAtEverySize) {
  // Points at the folder built beside the executable rather than a scratch folder, so the real
  // archives are tested.
  SetThemeFolder(ShippedThemeFolder());
  ListThemes();
  for (const char* theme : {"handdrawn", "outline"}) {
    for (const int uiSize : {0, 1, 2, 3, 4}) {
      settings.interface.theme = theme;
      settings.interface.size = uiSize;
      LoadBuiltinPictures();
      const Picture builtinConvert = PictureOf(PictureSet::Buttons, "Convert");
      const Picture builtinNew = PictureOf(PictureSet::ToolbarIcons, "New");
      // Every picture is emptied after the built-in copies are taken. Any picture present after
      // LoadTheme can only have come from the theme, and the copies let the last two checks show
      // it differs from the built-in one.
      for (const std::string_view name : ButtonNames) SetPicture(PictureSet::Buttons, name, {});
      for (const std::string_view name : IconNames) {
        SetPicture(PictureSet::SmallIcons, name, {});
        SetPicture(PictureSet::ToolbarIcons, name, {});
      }
      // All three flags are passed as true, the same call ThemesTest::Load makes.
      LoadTheme(true, true, true);
      const int side = ToolbarIconSize(uiSize);
      EXPECT_EQ(SizeOf(PictureOf(PictureSet::Buttons, "Convert")), Size(64, 64)) << theme;
      EXPECT_EQ(SizeOf(PictureOf(PictureSet::Buttons, "InFiles")), Size(48, 48)) << theme;
      EXPECT_EQ(SizeOf(PictureOf(PictureSet::Buttons, "InFolder")), Size(48, 48)) << theme;
      for (const std::string_view name : IconNames) {
        EXPECT_EQ(SizeOf(PictureOf(PictureSet::SmallIcons, name)), Size(16, 16)) << theme << " " << name;
        EXPECT_EQ(SizeOf(PictureOf(PictureSet::ToolbarIcons, name)), Size(side, side)) << theme << " " << name;
        EXPECT_TRUE(ShowsSomething(PictureOf(PictureSet::ToolbarIcons, name))) << theme << " " << name;
      }
      // Compares pixel bytes, not just sizes, because a theme picture may have exactly the
      // built-in size.
      EXPECT_NE(PictureOf(PictureSet::Buttons, "Convert").rgba, builtinConvert.rgba) << theme;
      EXPECT_NE(PictureOf(PictureSet::ToolbarIcons, "New").rgba, builtinNew.rgba) << theme;
    }
  }
}

}  // namespace
