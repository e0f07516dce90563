/*
 * Expands the percent tokens of output names and watermark texts and gives each file its sequence
 * and random numbers. Each table entry pairs a lowercase token name with a function that builds
 * its value from the file and the output extension. ExpandTokens walks the table in order and
 * replaces every case-insensitive match, so a value holding a later token is expanded again.
 * NumberAsWritten sets the numbers that the "%n%" and "%rnd%" entries read, so it must run before
 * the name is expanded.
 */
#include "engine/tokens.h"

#include "platform/text_case.h"
#include "platform/unicode_case.h"
#include "settings/random_numbers.h"

#include <ctime>
#include <functional>

namespace {

// At least five digits: shorter numbers get leading zeros, longer ones keep every digit, so that
// "%n%" past 99999 goes on to 100000 instead of repeating an earlier number.
std::string FiveDigits(int64_t number) {
  // 42 gives "00042"; 123456 stays "123456".
  std::string digits = std::to_string(number);
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  return digits;
}

// 7 gives "07"; 10 and above are unchanged.
std::string TwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

// Each date or time token calls this on its own, so each reads the clock separately.
std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r writes into the caller's struct rather than a shared one.
  localtime_r(&now, &local);
  return local;
}

// Names are lowercase because they are searched for in a lowercased copy of the text.
struct Token {
  const char* name;
  std::function<std::string(const FileState&, std::string_view extension)> value;
};

// The fixed order of expansion.
const Token kTokens[] = {
    {"%filename%", [](const FileState& file, std::string_view) { return SourceBaseName(file.sourcePath); }},
    {"%filename[u]%",
     [](const FileState& file, std::string_view) { return UnicodeUpper(SourceBaseName(file.sourcePath)); }},
    {"%filename[l]%",
     [](const FileState& file, std::string_view) { return UnicodeLower(SourceBaseName(file.sourcePath)); }},
    {"%filename[t]%",
     [](const FileState& file, std::string_view) { return UnicodeTitle(SourceBaseName(file.sourcePath)); }},
    {"%ext%", [](const FileState&, std::string_view extension) { return std::string(extension); }},
    {"%ext[u]%", [](const FileState&, std::string_view extension) { return UnicodeUpper(extension); }},
    {"%ext[t]%", [](const FileState&, std::string_view extension) { return UnicodeTitle(extension); }},
    {"%yyyy%", [](const FileState&, std::string_view) { return std::to_string(LocalNow().tm_year + 1900); }},
    {"%mm%", [](const FileState&, std::string_view) { return TwoDigits(LocalNow().tm_mon + 1); }},
    {"%dd%", [](const FileState&, std::string_view) { return TwoDigits(LocalNow().tm_mday); }},
    {"%hh%", [](const FileState&, std::string_view) { return TwoDigits(LocalNow().tm_hour); }},
    {"%ii%", [](const FileState&, std::string_view) { return TwoDigits(LocalNow().tm_min); }},
    {"%ss%", [](const FileState&, std::string_view) { return TwoDigits(LocalNow().tm_sec); }},
    {"%bpp%", [](const FileState& file, std::string_view) { return std::to_string(file.outputBitDepth); }},
    {"%width%", [](const FileState& file, std::string_view) { return std::to_string(file.width); }},
    {"%height%", [](const FileState& file, std::string_view) { return std::to_string(file.height); }},
    {"%rnd%", [](const FileState& file, std::string_view) { return FiveDigits(file.randomNumber); }},
    {"%n%", [](const FileState& file, std::string_view) { return FiveDigits(file.sequenceNumber); }},
};

}  // namespace

std::string ExpandToken(std::string_view text, std::string_view token, std::string_view value) {
  return ReplaceIgnoringCase(text, token, value);
}

std::string ExpandTokens(std::string_view text, const FileState& file, std::string_view extension) {
  std::string expanded(text);
  // The lowercase check lets a token's value, and the clock read behind it, be skipped when the
  // token is absent; the text is lowered again on each pass because earlier values may have
  // changed it.
  for (const Token& token : kTokens)
    if (AsciiLower(expanded).find(token.name) != std::string::npos)
      expanded = ExpandToken(expanded, token.name, token.value(file, extension));
  return expanded;
}

std::string SourceBaseName(std::string_view sourcePath) {
  // Only "/" separates folders: a backslash is an ordinary character of a file name here.
  const size_t slash = sourcePath.find_last_of('/');
  // Only the part after the last slash is searched for a dot, so "dir.v2/file" gives "file" and
  // "x.tar.gz" gives "x.tar".
  std::string_view name = slash == std::string_view::npos ? sourcePath : sourcePath.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

// A run starting at 1 with 3 files written before gives 4.
int64_t SequenceNumberAfter(int64_t first, uint64_t filesBefore) { return first + static_cast<int64_t>(filesBefore); }

void NumberAsWritten(FileState& file, const NamingNumbers& first, uint64_t writtenBefore, uint64_t drawnBefore) {
  file.sequenceNumber = SequenceNumberAfter(first.sequence, writtenBefore);
  // The first written file takes the run's starting random number; later ones read index
  // drawnBefore + writtenBefore − 1, so 3 drawn and 2 written give index 4.
  file.randomNumber = writtenBefore == 0 ? first.random : RandomNumberAt(drawnBefore + writtenBefore - 1);
}
