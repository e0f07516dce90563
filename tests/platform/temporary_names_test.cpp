#include "platform/temporary_names.h"

#include <gtest/gtest.h>

#include <regex>

TEST(TemporaryNames, EveryNameMadeIsHiddenAndRecognised) {
  const struct {
    const char* letters;
    const char* extension;
    const char* form;
  } cases[] = {
      {"", "png", R"(\.vantorel-[a-z]{5}\.png)"},
      {"bfd", "ini", R"(\.vantorel-bfd[a-z]{5}\.ini)"},
      {"", "JPG2", R"(\.vantorel-[a-z]{5}\.JPG2)"},
      {"", "", R"(\.vantorel-[a-z]{5})"},
      {"", "tar gz", R"(\.vantorel-[a-z]{5})"},             // not an extension this form allows
      {"", "abcdefghijklmnopq", R"(\.vantorel-[a-z]{5})"},  // longer than any
  };
  for (const auto& c : cases) {
    const std::string name = TemporaryFileName(c.letters, c.extension);
    EXPECT_TRUE(std::regex_match(name, std::regex(c.form))) << name;
    EXPECT_TRUE(IsTemporaryFileName(name)) << name;
  }
  EXPECT_NE(TemporaryFileName("", "png"), TemporaryFileName("", "png"));
}

TEST(TemporaryNames, NothingElseIsTakenForOne) {
  for (const char* name : {"vantorelabcdefgh.png", ".vantorel-abcd.png", ".vantorel-abcdE.png", ".vantorel-abcde.",
                           ".vantorel-abcde.p-g", ".vantorel-abcde.png.bak", "x.vantorel-abcde.png", ".vantorel-",
                           ".vantorel-abcde.abcdefghijklmnopq", ".Vantorel-abcde.png"})
    EXPECT_FALSE(IsTemporaryFileName(name)) << name;
  for (const char* name : {".vantorel-abcde", ".vantorel-abcdefghijklmno.png", ".vantorel-abcde.PNG"})
    EXPECT_TRUE(IsTemporaryFileName(name)) << name;
}
