#include "settings/ini_reader.h"

#include "platform/text_case.h"
#include "platform/unique_fd.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 8);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

IniFile IniFile::Parse(std::string_view bytes, const IniSelection& selection) {
  if (bytes.starts_with(kUtf8Mark)) return ParseUtf8(bytes.substr(kUtf8Mark.size()), selection);
  return ParseUtf8(Latin1ToUtf8(bytes), selection);
}

IniFile IniFile::ParseUtf8(std::string_view bytes, const IniSelection& selection) {
  IniFile file;
  // Keys before the first group, and keys of a repeated group, belong to no group we look at.
  std::vector<IniEntry>* current = nullptr;
  std::string_view groupName;
  while (!bytes.empty()) {
    const size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end);
    if (bytes.starts_with("\r\n")) bytes.remove_prefix(2);
    else if (!bytes.empty()) bytes.remove_prefix(1);

    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      groupName = line.substr(1, line.find(']') - 1);
      current = nullptr;
      if (selection.group && !selection.group(groupName)) continue;
      const bool added = file.groupByFoldedName_.try_emplace(AsciiLower(groupName), file.groups_.size()).second;
      current = added ? &file.groups_.emplace_back() : nullptr;
      continue;
    }
    if (!current) continue;
    const size_t equals = line.find('=');
    std::string_view key = line.substr(0, equals);
    while (!key.empty() && IsBlank(key.back())) key.remove_suffix(1);
    std::string_view value = equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
    while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
    if (selection.key && !selection.key(groupName, key)) continue;
    if (value.size() > kLongestValue) {
      if (std::find(file.tooLong_.begin(), file.tooLong_.end(), key) == file.tooLong_.end())
        file.tooLong_.emplace_back(key);
      continue;
    }
    if (selection.key) {
      // One entry per key: the first stays, or the last takes the place of the earlier one.
      const auto same = std::find_if(current->begin(), current->end(),
                                     [key](const IniEntry& entry) { return EqualIgnoringCase(entry.key, key); });
      if (same != current->end()) {
        if (!selection.lastOfEachKey) continue;
        current->erase(same);
      }
    }
    current->push_back({std::string(key), std::string(value)});
  }
  return file;
}

std::optional<std::string> IniFile::ReadBytes(const std::string& path) {
  // Opened without waiting, so that a pipe nobody writes to is an empty file instead of a stall; a
  // pipe that is written to (--profile=<(make-profile)) is then read to its end. Devices, sockets
  // and folders are not read.
  const UniqueFd file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (file.Get() < 0 || fstat(file.Get(), &st) != 0) return std::nullopt;
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) return std::nullopt;
  if (S_ISFIFO(st.st_mode)) fcntl(file.Get(), F_SETFL, fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
  // A regular file tells its size: one too large is refused before a byte of it is read.
  if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > IniFile::kMaxBytes) return std::nullopt;
  std::string bytes;
  std::array<char, 64 * 1024> chunk;
  for (;;) {
    const ssize_t n = read(file.Get(), chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;  // a folder, or a read error
    if (n == 0) return bytes;
    if (static_cast<size_t>(n) > IniFile::kMaxBytes - bytes.size()) return std::nullopt;
    bytes.append(chunk.data(), static_cast<size_t>(n));
  }
}

std::optional<IniFile> IniFile::Load(const std::string& path, const IniSelection& selection) {
  const std::optional<std::string> bytes = ReadBytes(path);
  if (!bytes) return std::nullopt;
  return Parse(*bytes, selection);
}

const std::vector<IniEntry>* IniFile::Group(std::string_view name) const {
  const auto found = groupByFoldedName_.find(AsciiLower(name));
  return found == groupByFoldedName_.end() ? nullptr : &groups_[found->second];
}

std::optional<std::string_view> IniFile::Value(std::string_view group, std::string_view key) const {
  const std::vector<IniEntry>* entries = Group(group);
  if (!entries) return std::nullopt;
  for (const IniEntry& entry : *entries)
    if (EqualIgnoringCase(entry.key, key)) return entry.value;
  return std::nullopt;
}
