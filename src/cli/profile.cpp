#include "cli/profile.h"

#include "batch/list_text.h"
#include "batch/skipped_paths.h"
#include "cli/option_table.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"
#include "settings/ini_reader.h"

#include <algorithm>
#include <optional>

namespace {

// Masks are often written in quotes so that their spaces show; the quotes are never part of a name.
std::string WithoutQuotes(std::string_view text) {
  std::string result(text);
  std::erase(result, '"');
  return result;
}

// Windows editors save text as UTF-16 with its mark, and a profile is often written there; such a
// file is read as a list file is. Any other is read as a configuration file.
// Only the options of the [CLI] group are kept, each at its last value in the place of that value:
// applied in that order they set what the whole group would, and a profile of any length costs no
// more memory than the options it sets.
std::optional<IniFile> LoadProfile(const std::string& path) {
  const IniSelection options{
      [](std::string_view group) { return EqualIgnoringCase(group, "CLI"); },
      [](std::string_view, std::string_view key) { return FindProfileOption(AsciiUpper(key)) != nullptr; }, true};
  const std::optional<std::string> bytes = IniFile::ReadBytes(path);
  if (!bytes) return std::nullopt;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
  if (const std::optional<std::string> text = WideTextAsUtf8(data, bytes->size()))
    return IniFile::ParseUtf8(*text, options);
  return IniFile::Parse(*bytes, options);
}

}  // namespace

bool ReadProfile(const std::string& path) {
  if (path.empty()) return false;
  const std::optional<IniFile> file = LoadProfile(path);
  if (!file) return false;
  for (const std::string& key : file->TooLong())
    SaySkipped("value longer than " + std::to_string(IniFile::kLongestValue) + " bytes", path + ": " + key);
  const std::vector<IniEntry>* entries = file->Group("CLI");
  if (!entries) return true;

  for (const IniEntry& entry : *entries) {
    const OptionRow* row = FindProfileOption(AsciiUpper(entry.key));
    if (!row) continue;
    const std::string_view value = TrimBlanks(entry.value);
    if (row->target == SettingField{&settings.advanced.filenameMask}) ApplySettingOption(*row, WithoutQuotes(value));
    else ApplySettingOption(*row, value);
  }
  return true;
}
