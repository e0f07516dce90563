#include "platform/temporary_names.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace {

constexpr std::string_view kPrefix = ".vantorel-";
constexpr size_t kCheckLetters = 6;
constexpr size_t kMostLetters = 20;  // before the random ones: a time in seconds takes 10
constexpr size_t kLongestExtension = 16;

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiAlnum(char c) { return IsLower(c) || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool IsExtension(std::string_view text) {
  return !text.empty() && text.size() <= kLongestExtension && std::all_of(text.begin(), text.end(), IsAsciiAlnum);
}

// Six letters digesting the letters before them and the extension (FNV-1a): about one name in 300
// million of the right shape passes by chance.
std::string CheckLetters(std::string_view letters, std::string_view extension) {
  uint64_t hash = 14695981039346656037ULL;
  auto mix = [&hash](std::string_view text) {
    for (const char c : text) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ULL;
    }
  };
  mix("tarnwick temporary file:");
  mix(letters);
  mix(".");
  mix(extension);
  std::string check(kCheckLetters, 'a');
  for (char& c : check) {
    c = static_cast<char>('a' + hash % 26);
    hash /= 26;
  }
  return check;
}

struct NameParts {
  std::string_view letters;  // the time letters and the random ones, without the check
  std::string_view extension;
};

// The parts of a name of the temporary form, checked; nothing for any other name.
bool Split(std::string_view name, NameParts& parts) {
  if (!name.starts_with(kPrefix)) return false;
  name.remove_prefix(kPrefix.size());
  const size_t count = std::find_if_not(name.begin(), name.end(), IsLower) - name.begin();
  if (count < kTemporaryRandomLetters + kCheckLetters || count > kMostLetters + kTemporaryRandomLetters + kCheckLetters)
    return false;
  std::string_view extension = name.substr(count);
  if (!extension.empty()) {
    if (extension.front() != '.' || !IsExtension(extension.substr(1))) return false;
    extension.remove_prefix(1);
  }
  const std::string_view letters = name.substr(0, count - kCheckLetters);
  if (name.substr(count - kCheckLetters, kCheckLetters) != CheckLetters(letters, extension)) return false;
  parts = {letters, extension};
  return true;
}

std::string Named(std::string_view letters, std::string_view extension) {
  std::string name(kPrefix);
  name += letters;
  name += CheckLetters(letters, extension);
  if (!extension.empty()) {
    name += '.';
    name += extension;
  }
  return name;
}

}  // namespace

std::string RandomLetters(size_t count) {
  // One generator per thread: the workers and the window may all name files.
  thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<int> letter('a', 'z');
  std::string letters(count, 'a');
  for (char& c : letters) c = static_cast<char>(letter(generator));
  return letters;
}

std::string TemporaryFileName(std::string_view letters, std::string_view extension) {
  std::string all(letters.substr(0, kMostLetters));
  all += RandomLetters(kTemporaryRandomLetters);
  return Named(all, IsExtension(extension) ? extension : std::string_view());
}

std::string WithFreshRandomLetters(std::string_view name) {
  NameParts parts;
  if (!Split(name, parts)) return TemporaryFileName("", "");
  std::string letters(parts.letters.substr(0, parts.letters.size() - kTemporaryRandomLetters));
  letters += RandomLetters(kTemporaryRandomLetters);
  return Named(letters, parts.extension);
}

bool IsTemporaryFileName(std::string_view name) {
  NameParts parts;
  return Split(name, parts);
}
