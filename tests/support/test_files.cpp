/*
 * Implements the test suites' file helpers: a scratch folder made with mkdtemp and removed by a
 * shell command, whole-file byte reads and writes, folder listing, shell quoting, and a popen
 * runner. Quote and RunCommand work together, since every path spliced into a command here goes
 * through Quote first, and IdentifySize builds on both.
 */
#include "support/test_files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

ScratchFolder::ScratchFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp; mkdtemp rewrites the six X's in place, which is
  // why the pattern's own buffer is passed and then kept.
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantorel-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

// chmod comes first so folders a test made unreadable or unwritable can still be emptied; the exit
// status is ignored.
ScratchFolder::~ScratchFolder() { RunCommand("chmod -R u+rwx " + Quote(path_) + "; rm -rf " + Quote(path_)); }

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

std::vector<std::string> ListFolder(const std::string& path) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(path.c_str())) {
    while (dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  // readdir order is unspecified, so the names are sorted; a folder that cannot be opened gives an
  // empty list.
  std::sort(names.begin(), names.end());
  return names;
}

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  // Each single quote becomes '\'' (close the quote, an escaped quote, reopen), so it's becomes
  // 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

int RunCommand(const std::string& command, std::string* output) {
  // stderr is folded into the same pipe, so output holds both streams interleaved.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) text.append(buffer.data(), n);
  const int status = pclose(pipe);
  if (output) *output = text;
  // A command ended by a signal reports -1, as a failed popen does.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string IdentifySize(const std::string& path, const std::string& format) {
  std::string out;
  const std::string source = format.empty() ? path : format + ":" + path;
  // Only the first line is kept, since identify prints one size line per image of a multi-image
  // file.
  if (RunCommand("/usr/bin/identify -format '%wx%h\\n' " + Quote(source), &out) != 0) return "";
  const auto end = out.find('\n');
  return end == std::string::npos ? out : out.substr(0, end);
}

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A trailing piece without a line feed is dropped: "a\nb" gives just "a".
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}
