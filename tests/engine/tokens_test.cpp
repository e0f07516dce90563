#include "engine/tokens.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <ctime>

class Tokens : public ::testing::Test {
protected:
  void SetUp() override {
    ResetJob();
    file.sourcePath = "/photos/hOLIDAY.bmp";
    file.outputBitDepth = 24;
    file.width = 640;
    file.height = 480;
    file.randomNumber = 42;
    file.sequenceNumber = 123456;
  }
  FileState file;
};

TEST_F(Tokens, EachTokenInAnyCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"%filename%", "hOLIDAY"},
      {"%FileName[U]%", "HOLIDAY"},
      {"%filename[l]%", "holiday"},
      {"%filename[t]%", "Holiday"},
      {"%EXT%", "tiff"},
      {"%ext[u]%", "TIFF"},
      {"%Ext[T]%", "Tiff"},
      {"%bpp%", "24"},
      {"%width%x%height%", "640x480"},
      {"%rnd%", "00042"},
      {"%n%", "123456"},
      {"no tokens", "no tokens"},
      {"50% off", "50% off"},
  };
  for (const auto& [text, expanded] : cases) EXPECT_EQ(ExpandTokens(text, file, "tiff"), expanded) << text;
}

TEST_F(Tokens, DateAndTimeAreTheLocalClock) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char expected[32];
  std::strftime(expected, sizeof expected, "%Y-%m-%d", &local);
  EXPECT_EQ(ExpandTokens("%yyyy%-%mm%-%dd%", file, "tiff"), expected);
  EXPECT_EQ(ExpandTokens("%hh%:%ii%:%ss%", file, "tiff").size(), 8u);
}

TEST_F(Tokens, AValueHoldingALaterTokenIsExpandedAgain) {
  file.sourcePath = "/in/%n%.bmp";
  file.sequenceNumber = 1;
  EXPECT_EQ(ExpandTokens("%filename%.%ext%", file, "tiff"), "00001.tiff");
}

// Every letter changes case, not only ASCII ones; a byte that is no UTF-8 character stays as it is.
TEST_F(Tokens, CaseFormsChangeEveryLetter) {
  struct Case {
    const char* source;
    const char* upper;
    const char* title;
    const char* lower;
  } cases[] = {
      {"/in/été.bmp", "ÉTÉ", "Été", "été"},
      {"/in/ÖLÜ.bmp", "ÖLÜ", "Ölü", "ölü"},
      {"/in/мИр.bmp", "МИР", "Мир", "мир"},
      {"/in/ǆep.bmp", "ǄEP", "ǅep", "ǆep"},  // a digraph's title form is not its upper case
      {"/in/\xff"
       "aé.bmp",
       "\xff"
       "AÉ",
       "\xff"
       "aé",
       "\xff"
       "aé"},  // a Latin-1 byte first
      {"/in/a\xe9"
       "B.bmp",
       "A\xe9"
       "B",
       "A\xe9"
       "b",
       "a\xe9"
       "b"},
  };
  for (const Case& c : cases) {
    file.sourcePath = c.source;
    EXPECT_EQ(ExpandTokens("%filename[u]%", file, "tiff"), c.upper) << c.source;
    EXPECT_EQ(ExpandTokens("%filename[t]%", file, "tiff"), c.title) << c.source;
    EXPECT_EQ(ExpandTokens("%filename[l]%", file, "tiff"), c.lower) << c.source;
  }
}

TEST_F(Tokens, BaseNames) {
  EXPECT_EQ(SourceBaseName("/x/a.b.bmp"), "a.b");
  EXPECT_EQ(SourceBaseName("/x.y/noext"), "noext");
  EXPECT_EQ(SourceBaseName("plain.dib"), "plain");
  EXPECT_EQ(SourceBaseName("/in/x\\y.bmp"), "x\\y");  // a backslash is part of the name
  EXPECT_EQ(SourceBaseName("/in/a\\b/c\\d.e.bmp"), "c\\d.e");
  EXPECT_EQ(ExpandToken("A%X%b%x%", "%x%", "1"), "A1b1");
}

// "%n%" has five digits up to 99999 and as many as it needs after that: a long run never wraps to
// an earlier number, not even past the largest 32-bit one.
TEST_F(Tokens, SequenceNumbersNeverWrap) {
  struct Case {
    int64_t first;
    uint64_t before;
    const char* shown;
  };
  const Case cases[] = {
      {1, 0, "00001"},      {1, 41, "00042"},      {1, 99998, "99999"},
      {1, 99999, "100000"}, {99999, 12, "100011"}, {INT32_MAX, 1, "2147483648"},
  };
  for (const Case& c : cases) {
    file.sequenceNumber = SequenceNumberAfter(c.first, c.before);
    EXPECT_EQ(ExpandTokens("%n%", file, "tiff"), c.shown) << c.first << "+" << c.before;
  }
}
