#include "pictures/themes.h"

#include "pictures/picture_sets.h"
#include "pictures/zip_archive.h"
#include "platform/app_data_folder.h"
#include "platform/file_status.h"
#include "platform/folder_entries.h"
#include "platform/picture.h"
#include "platform/program_data.h"
#include "platform/text_case.h"
#include "settings/settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <span>

namespace {

// What is read of an archive stays small whatever the archive claims: a theme.cfg is a few lines,
// and no window picture needs more than 1024 pixels a side.
constexpr size_t kConfigLimit = size_t{1} << 20;
constexpr size_t kDisplayNameBytes = 255;
constexpr size_t kPictureBytesLimit = size_t{8} << 20;
constexpr uint32_t kLargestPictureSide = 1024;

ThemeTable& Table() {
  static ThemeTable table;
  return table;
}

// key → the archive the listing found for it, in whichever folder.
std::map<std::string, std::string>& Archives() {
  static std::map<std::string, std::string> archives;
  return archives;
}

std::string& FolderOverride() {
  static std::string folder;
  return folder;
}

std::string ArchivePath(const std::string& key) {
  const auto listed = Archives().find(key);
  return listed != Archives().end() ? listed->second : ThemeFolder() + key + ".zip";
}

// The setting comes from a configuration file that may have been handed over: only a key the listing
// found names an archive, so that "../../x" cannot reach a zip file elsewhere.
bool IsListedTheme(const std::string& key) {
  return std::any_of(Themes().begin(), Themes().end(), [&](const auto& theme) { return theme.first == key; });
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The names of the regular "*.zip" files directly inside `folder`, in byte order.
std::vector<std::string> ZipFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (std::string& name : SortedFolderEntries(folder))
    if (name.ends_with(".zip") && IsRegularFile(folder + name)) names.push_back(std::move(name));
  return names;
}

std::string_view TrimAll(std::string_view text, char c) {
  while (!text.empty() && text.front() == c) text.remove_prefix(1);
  while (!text.empty() && text.back() == c) text.remove_suffix(1);
  return text;
}

uint32_t Be32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }

// Only PNG, and only of a size a window picture can have: the declared size is checked before
// libpng allocates anything, so that a header claiming 100000 × 100000 costs nothing.
Picture DecodeThemePicture(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 24 || std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) != 0 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    return {};
  const uint32_t width = Be32(bytes.data() + 16), height = Be32(bytes.data() + 20);
  if (width == 0 || height == 0 || width > kLargestPictureSide || height > kLargestPictureSide) return {};
  return DecodePicture(bytes.data(), bytes.size()).value_or(Picture{});
}

// The archive entry that holds the picture `name` of a set: the one theme.cfg names when its value is
// a PNG name, else the default name for the set's size.
std::string EntryName(const std::string& config, std::string_view group, std::string_view name, int size) {
  std::string entry = ThemeConfigValue(config, group, name);
  if (AsciiLower(entry).find(".png") != std::string::npos) return entry;
  return std::string(name) + "_" + std::to_string(size) + ".png";
}

struct Wanted {
  PictureSet set;
  std::string_view name;
  std::string entry;
};

void AddWanted(const ZipArchive& zip, const std::string& config, PictureSet set, std::string_view group,
               std::span<const std::string_view> names, int size, std::vector<Wanted>& wanted) {
  for (const std::string_view name : names) {
    std::string entry = EntryName(config, group, name, size);
    const auto listed = zip.Entries().find(entry);
    if (listed != zip.Entries().end() && listed->second > 0) wanted.push_back({set, name, std::move(entry)});
  }
}

std::string ReadConfig(const ZipArchive& zip, size_t limit) {
  const std::vector<uint8_t> bytes = zip.Read("theme.cfg", limit);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::string ThemeFolder() {
  if (!FolderOverride().empty()) return FolderOverride();
  const std::string folder = ProgramDataPath("gfx");
  return folder.empty() ? folder : folder + "/";
}

void SetThemeFolder(std::string folder) { FolderOverride() = std::move(folder); }

std::string UserThemeFolder() {
  const std::string home = UserDataHome();
  return home.empty() ? home : home + "/vantorel/gfx/";
}

void ListThemes() {
  std::map<std::string, std::string>& archives = Archives();
  archives.clear();
  // The user's folder last, so that a user's archive takes the place of the program's of that key.
  for (const std::string& folder : {ThemeFolder(), UserThemeFolder()}) {
    if (folder.empty()) continue;
    for (const std::string& name : ZipFiles(folder)) archives[name.substr(0, name.size() - 4)] = folder + name;
  }
  ThemeTable& table = Table();
  table.clear();
  for (const auto& [key, archive] : archives) table.emplace_back(key, ThemeDisplayName(key));
  // A user's copy of a theme keeps the name inside it: the preferences would list two entries alike.
  std::map<std::string, int> uses;
  for (const auto& [key, name] : table) ++uses[name];
  for (auto& [key, name] : table)
    if (!name.empty() && uses[name] > 1) name += " (" + key + ")";
}

const ThemeTable& Themes() { return Table(); }

std::string ThemeDisplayName(const std::string& key) {
  const ZipArchive zip(ArchivePath(key));
  if (!zip.Ok()) return key;
  return ThemeConfigValue(ReadConfig(zip, kDisplayNameBytes), "Theme", "Name");
}

std::string ThemeConfigValue(std::string_view text, std::string_view group, std::string_view key) {
  // Lower-casing ASCII keeps every byte in its place, so positions found in the copy hold in `text`.
  const std::string lower = AsciiLower(text);
  const std::string header = "[" + AsciiLower(group) + "]";
  const size_t start = lower.find(header);
  if (start == std::string::npos) return {};
  const size_t groupEnd = std::min(lower.find('[', start + 1), lower.size());
  // The key counts only at the start of a line, so the line break before it is part of the search.
  const size_t line = lower.find("\r\n" + AsciiLower(key), start);
  if (line == std::string::npos || line >= groupEnd) return {};
  const size_t lineStart = line + 2;
  const size_t lineEnd = lower.find("\r\n", lineStart);
  if (lineEnd == std::string::npos) return {};
  const std::string_view entry = text.substr(lineStart, lineEnd - lineStart);
  const size_t equals = entry.find('=');
  if (equals == std::string_view::npos) return {};
  const size_t nextEquals = entry.find('=', equals + 1);
  std::string_view value =
      entry.substr(equals + 1, nextEquals == std::string_view::npos ? std::string_view::npos : nextEquals - equals - 1);
  for (const char c : {' ', '\t', '\r', '\n'}) value = TrimAll(value, c);
  return std::string(value);
}

void LoadTheme(bool buttons, bool smallIcons, bool toolbarIcons) {
  if (Themes().empty()) return;
  if (!IsListedTheme(settings.interface.theme) || !PathExists(ArchivePath(settings.interface.theme)))
    settings.interface.theme = Themes().back().first;
  const ZipArchive zip(ArchivePath(settings.interface.theme));
  if (!zip.Ok()) return;
  const std::string config = ReadConfig(zip, kConfigLimit);
  std::vector<Wanted> wanted;
  if (buttons) AddWanted(zip, config, PictureSet::Buttons, "Buttons", ButtonNames, 16, wanted);
  if (smallIcons) AddWanted(zip, config, PictureSet::SmallIcons, "Icons", IconNames, 16, wanted);
  if (toolbarIcons)
    AddWanted(zip, config, PictureSet::ToolbarIcons, "Icons", IconNames, ToolbarIconSize(settings.interface.size),
              wanted);
  // One entry may serve several pictures (New_16.png is both the menu and the 16-pixel toolbar icon).
  std::set<std::string> entries;
  for (const Wanted& w : wanted) entries.insert(w.entry);
  zip.ReadEach(entries, kPictureBytesLimit, [&](const std::string& entry, const std::vector<uint8_t>& bytes) {
    const Picture picture = DecodeThemePicture(bytes);
    for (const Wanted& w : wanted)
      if (w.entry == entry) SetPicture(w.set, w.name, picture);
  });
}
