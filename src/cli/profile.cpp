#include "cli/profile.h"

#include "batch/list_text.h"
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
std::optional<IniFile> LoadProfile(const std::string& path) {
  const std::optional<std::string> bytes = IniFile::ReadBytes(path);
  if (!bytes) return std::nullopt;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
  if (const std::optional<std::string> text = WideTextAsUtf8(data, bytes->size())) return IniFile::ParseUtf8(*text);
  return IniFile::Parse(*bytes);
}

}  // namespace

bool ReadProfile(const std::string& path) {
  if (path.empty()) return false;
  const std::optional<IniFile> file = LoadProfile(path);
  if (!file) return false;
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
