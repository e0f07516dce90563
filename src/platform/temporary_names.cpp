#include "platform/temporary_names.h"

#include <algorithm>
#include <random>

namespace {

constexpr std::string_view kPrefix = ".vantorel-";
constexpr size_t kLongestExtension = 16;

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiAlnum(char c) { return IsLower(c) || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool IsExtension(std::string_view text) {
  return !text.empty() && text.size() <= kLongestExtension && std::all_of(text.begin(), text.end(), IsAsciiAlnum);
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
  std::string name(kPrefix);
  name += letters;
  name += RandomLetters(kTemporaryRandomLetters);
  if (IsExtension(extension)) {
    name += '.';
    name += extension;
  }
  return name;
}

bool IsTemporaryFileName(std::string_view name) {
  if (!name.starts_with(kPrefix)) return false;
  name.remove_prefix(kPrefix.size());
  const size_t letters = std::find_if_not(name.begin(), name.end(), IsLower) - name.begin();
  if (letters < kTemporaryRandomLetters) return false;
  name.remove_prefix(letters);
  return name.empty() || (name.front() == '.' && IsExtension(name.substr(1)));
}
