#include "platform/temporary_names.h"

#include <gtest/gtest.h>

#include <regex>

// Random letters, then six check letters.
TEST(TemporaryNames, EveryNameMadeIsHiddenAndRecognised) {
  const struct {
    const char* letters;
    const char* extension;
    const char* form;
  } cases[] = {
      {"", "png", R"(\.vantorel-[a-z]{11}\.png)"},
      {"bfd", "ini", R"(\.vantorel-bfd[a-z]{11}\.ini)"},
      {"", "JPG2", R"(\.vantorel-[a-z]{11}\.JPG2)"},
      {"", "", R"(\.vantorel-[a-z]{11})"},
      {"", "tar gz", R"(\.vantorel-[a-z]{11})"},             // not an extension this form allows
      {"", "abcdefghijklmnopq", R"(\.vantorel-[a-z]{11})"},  // longer than any
  };
  for (const auto& c : cases) {
    const std::string name = TemporaryFileName(c.letters, c.extension);
    EXPECT_TRUE(std::regex_match(name, std::regex(c.form))) << name;
    EXPECT_TRUE(IsTemporaryFileName(name)) << name;
    const std::string fresh = WithFreshRandomLetters(name);
    EXPECT_TRUE(IsTemporaryFileName(fresh)) << fresh;
    EXPECT_EQ(fresh.size(), name.size());
    EXPECT_EQ(fresh.substr(0, 10 + std::string(c.letters).size()), name.substr(0, 10 + std::string(c.letters).size()));
  }
  EXPECT_NE(TemporaryFileName("", "png"), TemporaryFileName("", "png"));
}

// Names a person gives files, of the right look or close to it, are never taken for one: the check
// letters must be those of the rest of the name.
TEST(TemporaryNames, NothingElseIsTakenForOne) {
  const std::string made = TemporaryFileName("bfd", "png");
  std::string wrongCheck = made;
  wrongCheck[wrongCheck.size() - 5] = wrongCheck[wrongCheck.size() - 5] == 'a' ? 'b' : 'a';
  std::string otherExtension = made.substr(0, made.size() - 3) + "jpg";
  for (const std::string& name :
       {std::string("vantorelabcdefgh.png"), std::string(".vantorel-abcd.png"), std::string(".vantorel-draft.txt"),
        std::string(".vantorel-photos"), std::string(".vantorel-abcdefghij.png"),
        std::string(".vantorel-abcdefghijk.png"), std::string(".vantorel-abcdefghijklmnopqrstu.png"),
        std::string(".vantorel-"), std::string(".Vantorel-abcde.png"), "x" + made, made + ".bak", wrongCheck,
        otherExtension})
    EXPECT_FALSE(IsTemporaryFileName(name)) << name;
}
