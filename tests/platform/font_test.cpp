#include "drawing/font.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace {

struct FontCase {
  std::string name;
  std::string family;  // what it resolves to; empty when it must not load
};

const FontCase kFontCases[] = {
    {"Arial", "Liberation Sans"},
    {"arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"DejaVu Sans", "DejaVu Sans"},
    {"dejavu sans", "DejaVu Sans"},
    {"Liberation Serif", "Liberation Serif"},
    {"DejaVu Sans [PfEd]", "DejaVu Sans"},  // a family with its foundry, as choosers write it
    {"Liberation Serif [1ASC]", "Liberation Serif"},
    {"Arail", ""},
    {"NoSuchFont", ""},
    {"NoSuchFont [PfEd]", ""},
    {"DejaVu Sans [PfEd", ""},
    {"", ""},
};

// What fontconfig's own matcher makes of a name.
std::string FcMatchFamily(const std::string& name) {
  std::string family;
  RunCommand("fc-match -f '%{family[0]}' " + Quote(name), &family);
  return family;
}

}  // namespace

TEST(Font, LoadsInstalledFamiliesAndTheirSubstitutesButNotMisspeltNames) {
  for (const FontCase& c : kFontCases) {
    for (const FontStyle style : {FontStyle{}, FontStyle{.bold = true, .italic = true}}) {
      const std::optional<Font> font = Font::Load(c.name, 12, style);
      if (c.family.empty()) {
        EXPECT_FALSE(font) << c.name << " resolved to " << font->Family();
      } else {
        ASSERT_TRUE(font) << c.name;
        EXPECT_EQ(font->Family(), c.family) << c.name;
      }
    }
  }
}

// A generic family, in fontconfig's spelling or in Qt's, is whatever the system's rules choose for it.
TEST(Font, GenericFamiliesLoadAsTheSystemResolvesThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"Sans Serif", "sans-serif"}, {"sans-serif", "sans-serif"}, {"Serif", "serif"}, {"MONOSPACE", "monospace"}};
  for (const auto& [name, generic] : cases) {
    const std::string expected = FcMatchFamily(generic);
    ASSERT_FALSE(expected.empty()) << generic;
    const std::optional<Font> font = Font::Load(name, 12);
    ASSERT_TRUE(font) << name;
    EXPECT_EQ(font->Family(), expected) << name;
  }
  EXPECT_FALSE(Font::Load("Sans Serif [PfEd]", 12));  // no foundry makes a generic family
}

TEST(Font, PointsBecomePixelsAt96DotsPerInch) {
  const std::optional<Font> font = Font::Load("Arial", 14, {.underline = true});
  ASSERT_TRUE(font);
  EXPECT_NEAR(font->PixelSize(), 18.667, 0.001);
  EXPECT_TRUE(font->Style().underline);
  EXPECT_FALSE(font->Style().strikeout);
  EXPECT_FALSE(Font::Load("Arial", 0));
  EXPECT_FALSE(Font::Load("Arial", -3));
}
