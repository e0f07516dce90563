#pragma once
// The reading side of our INI-style files (config.ini, profiles): group lines, key lines and
// comments, decoded to UTF-8. Values come back as written; what a value means is the caller's.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct IniEntry {
  std::string key;    // up to the first "=", trailing spaces and tabs removed
  std::string value;  // after the "=", leading spaces and tabs skipped; empty when there is no "="
};

// What a reader keeps of a file. Only the groups and keys it asks for are held, one entry per key,
// so that a file of any length (64 MiB of junk lines or group headers, say) costs memory for the
// entries the reader uses and not for every line: at most the file's bytes, their UTF-8 form and
// kLongestValue per wanted key.
struct IniSelection {
  std::function<bool(std::string_view group)> group;
  std::function<bool(std::string_view group, std::string_view key)> key;
  bool lastOfEachKey = false;  // a repeated key keeps its last value, in that value's place; else its first
};

class IniFile {
public:
  // Files beyond this size are not read at all: no configuration or profile comes near it, and
  // reading a runaway file or an endless stream would only hold the program up.
  static constexpr size_t kMaxBytes = 64u << 20;
  // A value beyond this length is not taken (its key is in TooLong()): no setting needs more, the
  // longest being fifty recent folders of the longest paths.
  static constexpr size_t kLongestValue = 1u << 20;

  // Bytes with the UTF-8 byte-order mark are UTF-8; any others are Latin-1, one byte per character.
  // Lines end with CR, LF or CR LF.
  // Without a selection, every entry of the first group of each name is kept.
  static IniFile Parse(std::string_view bytes, const IniSelection& selection = {});
  // Text a caller has already decoded to UTF-8.
  static IniFile ParseUtf8(std::string_view bytes, const IniSelection& selection = {});
  // The bytes of a file, a pipe ("<(...)" of a shell) or any other stream, read to its end. Empty
  // when it cannot be opened or read, is a folder, or holds more than kMaxBytes.
  static std::optional<std::string> ReadBytes(const std::string& path);
  // Parse of ReadBytes.
  static std::optional<IniFile> Load(const std::string& path, const IniSelection& selection = {});

  // The entries of the first group with this name (case ignored), in file order; null when the file
  // has no such group. Later groups of the same name are not looked at.
  const std::vector<IniEntry>* Group(std::string_view name) const;
  // The first value of `key` (case ignored) in that group; empty when the group or key is missing.
  std::optional<std::string_view> Value(std::string_view group, std::string_view key) const;
  // The keys whose values were longer than kLongestValue, once each, in file order.
  const std::vector<std::string>& TooLong() const { return tooLong_; }

private:
  std::vector<std::vector<IniEntry>> groups_;                  // in file order
  std::unordered_map<std::string, size_t> groupByFoldedName_;  // the first group of each name
  std::vector<std::string> tooLong_;
};

// Latin-1 bytes as UTF-8 text.
std::string Latin1ToUtf8(std::string_view bytes);
