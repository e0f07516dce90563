/*
 * Tests the option table against the settings: each command-line option case must change only its
 * target setting and the switch it names, every setting option needs a case, names must be unique,
 * and profiles accept their own set of options. Lenient integer reading and each row's description
 * text are checked as well. ConsoleDefaults takes a snapshot of how every setting row shows under
 * the console defaults, and each case is compared with that snapshot.
 */
#include "cli/option_table.h"
#include "cli/command_line.h"
#include "cli/option_cases.h"
#include "settings/config_numbers.h"
#include "settings/settings.h"
#include "settings/value_keywords.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>

namespace {

std::map<const SettingRow*, std::string> ConsoleDefaults() {
  ResetSettings(DefaultSet::Console);
  std::map<const SettingRow*, std::string> shown;
  for (const SettingRow& row : SettingRows())
    if (row.rule != DefaultRule::Now) shown[&row] = Shown(row);
  return shown;
}

TEST(OptionTable, EachOptionSetsItsSettingAndNothingElse) {
  const auto defaults = ConsoleDefaults();
  for (const OptionCase& c : OptionCases()) {
    SCOPED_TRACE(c.parameter);
    // The lone setting option comes without -i, so the outcome stays OpenWindow while the setting
    // is still applied.
    const CommandLineOutcome outcome = CommandLine({c.parameter}).Apply();
    EXPECT_EQ(outcome.action, CommandLineAction::OpenWindow);
    const SettingRow& target = Row(c.section, c.key);
    EXPECT_EQ(Shown(target), c.expected);
    const SettingRow* switched = c.switchKey ? &Row(c.section, c.switchKey) : nullptr;
    if (switched) {
      EXPECT_EQ(SettingInt(*switched), c.switchValue);
    }
    // Apply loads the console defaults first, so every other row must still match the snapshot;
    // this catches an option that writes a second setting.
    for (const auto& [row, shown] : defaults) {
      if (row != &target && row != switched) {
        EXPECT_EQ(Shown(*row), shown) << row->key;
      }
    }
  }
}

TEST(OptionTable, EveryCommandLineSettingOptionHasACase) {
  for (const OptionRow& row : OptionRows()) {
    // Rows without a setting effect and profile-only rows are skipped. A case counts only when its
    // parameter is the long name alone or followed by '=', so a longer name beginning with the
    // same letters does not count.
    if (row.effect != OptionEffect::Setting || row.scope == OptionScope::ProfileOnly) continue;
    bool found = false;
    for (const OptionCase& c : OptionCases()) {
      const std::string_view parameter = c.parameter;
      found = found || (parameter.starts_with(row.longName) &&
                        (parameter.size() == row.longName.size() || parameter[row.longName.size()] == '='));
    }
    EXPECT_TRUE(found) << row.longName;
  }
}

TEST(OptionTable, NamesAreUniqueAndWordOptionsHaveValueWords) {
  std::set<std::string_view> names;
  for (const OptionRow& row : OptionRows()) {
    // Long and short names share one set, so a short name equal to any long name fails as well.
    EXPECT_TRUE(names.insert(row.longName).second) << row.longName;
    if (!row.shortName.empty()) {
      EXPECT_TRUE(names.insert(row.shortName).second) << row.shortName;
    }
    if (row.form == ValueForm::Word) {
      // An option whose value is a word needs a list of value words for its target setting.
      EXPECT_TRUE(ValueListOf(*row.target).has_value()) << row.longName;
    }
  }
}

TEST(OptionTable, ProfilesAcceptTheAdvancedOptionsWithTheirOwnOpacitySpelling) {
  size_t accepted = 0;
  // Counts the rows that the profile lookup finds again by their own long name; 104 of them do.
  for (const OptionRow& row : OptionRows()) accepted += FindProfileOption(row.longName) == &row;
  EXPECT_EQ(accepted, 104u);
  // The solid-opacity option is spelled --FR-SOLID-OPACITY on the command line and
  // --WM-SOLID-OPACITY in a profile, and both spellings reach one target.
  EXPECT_EQ(FindProfileOption("--FR-SOLID-OPACITY"), nullptr);
  EXPECT_EQ(FindCommandLineOption("--WM-SOLID-OPACITY"), nullptr);
  ASSERT_NE(FindProfileOption("--WM-SOLID-OPACITY"), nullptr);
  EXPECT_EQ(FindProfileOption("--WM-SOLID-OPACITY")->target, FindCommandLineOption("--FR-SOLID-OPACITY")->target);
  // Options that steer a run, such as input, output, quiet and pause, are not accepted in a
  // profile.
  for (const char* name : {"--INPUT", "-I", "--OUTPUT", "--CONVERSION", "--PROFILE", "--DEBUG", "--QUIET", "--PAUSE"})
    EXPECT_EQ(FindProfileOption(name), nullptr) << name;
}

struct IntegerCase {
  const char* text;
  int32_t value;
};

void PrintTo(const IntegerCase& c, std::ostream* out) { *out << "[" << c.text << "]"; }

class LenientIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(LenientIntegerTest, Reads) { EXPECT_EQ(ReadLenientInteger(GetParam().text), GetParam().value); }

// After blanks, ReadLenientInteger takes an optional sign and then $ for hex or % for binary, and
// reads digits up to the first one that does not fit. It gives 0 when no digit is read and clamps
// to the int32 range. For example, "%101" is 5, "%2" is 0 and "1.9" is 1.
INSTANTIATE_TEST_SUITE_P(Texts, LenientIntegerTest,
                         ::testing::Values(IntegerCase{"", 0}, IntegerCase{"abc", 0}, IntegerCase{"50%", 50},
                                           IntegerCase{"$1F", 31}, IntegerCase{"$1f", 31}, IntegerCase{"%101", 5},
                                           IntegerCase{"-%101", -5}, IntegerCase{" \t 42", 42}, IntegerCase{"+7", 7},
                                           IntegerCase{"-$10", -16}, IntegerCase{"$", 0}, IntegerCase{"%2", 0},
                                           IntegerCase{"$G1", 0}, IntegerCase{"12abc", 12}, IntegerCase{"1 2", 1},
                                           IntegerCase{"- 5", 0}, IntegerCase{"--5", 0}, IntegerCase{"1.9", 1},
                                           IntegerCase{"99999999999", std::numeric_limits<int32_t>::max()},
                                           IntegerCase{"-99999999999", std::numeric_limits<int32_t>::min()},
                                           IntegerCase{"$FFFFFFFFFFFFFFFFFFFF", std::numeric_limits<int32_t>::max()}));

}  // namespace

// The man page and the manual print each row's description as its meaning: a sentence that says so
// whenever the option also switches its feature on, which the reader could not guess otherwise.
TEST(OptionTable, EveryOptionHasASentenceThatNamesTheSwitchItTurnsOn) {
  for (const OptionRow& row : OptionRows()) {
    SCOPED_TRACE(row.longName);
    const std::string_view text = row.description;
    ASSERT_GE(text.size(), 10u);
    EXPECT_TRUE(text.front() >= 'A' && text.front() <= 'Z');
    EXPECT_EQ(text.back(), '.');
    EXPECT_EQ(text.find('\n'), std::string_view::npos);
    // "switches" must appear exactly when turnsOn is set, so a row that gains or loses turnsOn
    // needs its text changed too.
    EXPECT_EQ(row.turnsOn != nullptr, text.find("switches") != std::string_view::npos);
  }
}

TEST(OptionTable, TheRangesTheConsoleRunChecksStandInTheDescriptions) {
  // Each description must quote the range a console run checks; width and height instead name each
  // other.
  const struct {
    const char* name;
    const char* range;
  } cases[] = {{"--BRIGHTNESS", "-100 to 100"}, {"--CONTRAST", "-100 to 100"}, {"--GAMMA", "0.01 to 9.99"},
               {"--JPG-QUALITY", "1 to 100"},   {"--WIDTH", "--height"},       {"--HEIGHT", "--width"}};
  for (const auto& c : cases) {
    const OptionRow* row = FindCommandLineOption(c.name);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_NE(row->description.find(c.range), std::string_view::npos) << c.name << ": " << row->description;
  }
}
