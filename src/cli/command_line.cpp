/*
 * Reads the console parameters. A first parameter that is a command ends reading at once.
 * Otherwise each parameter that names a known option has its value checked and is applied, in
 * order, to the global job and settings. The first error stops the loop and becomes the outcome.
 * Without an error, an input option makes the outcome a console run, and otherwise window mode
 * stays.
 */
#include "cli/command_line.h"

#include "cli/option_table.h"
#include "cli/profile.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"
#include "settings/config_numbers.h"
#include "settings/settings.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kMissingValue = "Incorrect number of parameters";
constexpr std::string_view kBadProfile = "Invalid profile file";
constexpr std::string_view kBadShard = "Invalid shard value";

// "K/N", or "auto" for the shard a job scheduler names in the environment.
std::optional<Shard> ShardOption(std::string_view value) {
  if (AsciiUpper(value) == "AUTO") return ShardFromEnvironment([](const char* name) { return std::getenv(name); });
  return ParseShard(value);
}

// OptionName has already dropped the "=" text of a "--" spelling, so "--version=x" still matches
// "--VERSION".
bool IsFirstParameterCommand(const std::string& name, std::initializer_list<std::string_view> spellings) {
  return std::find(spellings.begin(), spellings.end(), name) != spellings.end();
}

}  // namespace

CommandLine::CommandLine(std::vector<std::string> parameters) : parameters_(std::move(parameters)) {}

std::string CommandLine::Parameter(size_t n) const {
  return n < parameters_.size() ? std::string(TrimSpaces(parameters_[n])) : std::string();
}

// For example, "--Width=640" gives "--WIDTH" and "-q" gives "-Q". A parameter with no leading "-"
// gives an empty name.
std::string CommandLine::OptionName(size_t n) const {
  std::string name = Parameter(n);
  if (!name.starts_with('-')) return {};
  if (name.starts_with("--")) name = name.substr(0, name.find('='));
  return AsciiUpper(name);
}

// For example, "--width=640" gives "640". "--width" without "=" comes back whole, and Apply then
// reports it as a missing value because it begins with "-".
std::string CommandLine::OptionValue(size_t n) const {
  std::string parameter = Parameter(n);
  if (!parameter.starts_with("--")) return parameter;
  const size_t equals = parameter.find('=', 2);
  return equals == std::string::npos ? parameter : parameter.substr(equals + 1);
}

CommandLineOutcome CommandLine::Apply() const {
  CommandLineOutcome outcome;
  if (parameters_.empty()) return outcome;

  // The reset comes before the first-parameter commands, so even "-V" leaves the job and settings
  // at the console default.
  ResetJob();
  ResetSettings(DefaultSet::Console);

  const std::string first = OptionName(0);
  if (first == "-U") {
    outcome.action = CommandLineAction::UninstallPage;
    return outcome;
  }
  if (first == "-T") {
    outcome.action = CommandLineAction::ScreenshotMode;
    outcome.screenshotFolder = OptionValue(1);
    job.runKeyword = "T";
    return outcome;
  }
  if (IsFirstParameterCommand(first, {"-V", "--VERSION"})) {
    outcome.action = CommandLineAction::ShowVersion;
    return outcome;
  }
  if (IsFirstParameterCommand(first, {"-H", "-?", "--HELP"})) {
    outcome.action = CommandLineAction::ShowHelp;
    return outcome;
  }

  std::string_view error;
  // error.empty() in the condition, together with the break below, ends reading at the first
  // error, so later options are never applied.
  for (size_t i = 0; i < parameters_.size() && error.empty(); ++i) {
    const std::string name = OptionName(i);
    const OptionRow* row = FindCommandLineOption(name);
    // A parameter for which no row is found, such as a plain word, is passed over without an
    // error.
    if (!row) continue;

    std::string value;
    if (row->effect == OptionEffect::Input || row->effect == OptionEffect::Output ||
        row->effect == OptionEffect::Conversion) {
      // The short spelling takes the next word as its value; the long one needs "=".
      value = name.starts_with("--") ? OptionValue(i) : OptionValue(++i);
      if (value.empty() || value.starts_with('-')) error = kMissingValue;
    } else if (row->form != ValueForm::None) {
      // Only a single "-" may begin a value, so that negative numbers pass and a missing "=" does not.
      value = OptionValue(i);
      if (value.empty() || value.starts_with("--")) error = kMissingValue;
    }
    if (!error.empty()) break;

    switch (row->effect) {
      case OptionEffect::Setting: ApplySettingOption(*row, value); break;
      case OptionEffect::Input:
        job.inputRoot = value;
        // This consoleMode of 1 is what later turns the outcome into RunConsole.
        job.consoleMode = 1;
        break;
      case OptionEffect::Output: job.outputFolder = value; break;
      case OptionEffect::Conversion: job.outputExtension = value; break;
      case OptionEffect::Profile:
        // A profile is read at its place in the order, so options written after it apply on top of
        // what it set.
        if (!ReadProfile(value)) error = kBadProfile;
        break;
      case OptionEffect::Debug: job.runKeyword = "DEBUG"; break;
      case OptionEffect::Quiet: outcome.quiet = true; break;
      case OptionEffect::Pause: outcome.pause = true; break;
      case OptionEffect::NoProgress: outcome.progress = false; break;
      case OptionEffect::Summary: outcome.summary = true; break;
      // A negative count becomes 0.
      case OptionEffect::Threads: job.threads = std::max(0, ReadLenientInteger(value)); break;
      case OptionEffect::Shard:
        if (const std::optional<Shard> shard = ShardOption(value)) job.shard = *shard;
        else error = kBadShard;
        break;
    }
  }

  // An error wins over a console run, even when an input option came before it.
  if (!error.empty()) {
    outcome.action = CommandLineAction::ReportError;
    outcome.errorLine = "Error: " + std::string(error);
  } else if (job.consoleMode == 1) {
    outcome.action = CommandLineAction::RunConsole;
  }
  return outcome;
}
