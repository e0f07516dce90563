#include "platform/replacing_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for any folder that is not being flooded with names on purpose; after that the write fails.
constexpr int kAttempts = 100;

// Every named temporary file that exists, so that a run ended by a signal can remove them. A name is
// entered before its file is created and leaves after the file is gone or renamed.
std::mutex namedLock;
std::set<std::string>& NamedFiles() {
  static std::set<std::string> names;
  return names;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// Where the extension starts ("." included), or the end of the path when there is none.
size_t ExtensionStart(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path.size();
  return dot;
}

std::string HiddenTemporaryFor(const std::string& target) {
  return FolderOf(target) + ".vantorel-" + RandomLetters(ReplacingFile::kRandomLetters) +
         target.substr(ExtensionStart(target));
}

std::string WithFreshLetters(std::string path) {
  const size_t end = ExtensionStart(path);
  const size_t nameStart = path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1;
  const size_t count = std::min(ReplacingFile::kRandomLetters, end - nameStart);
  path.replace(end - count, count, RandomLetters(count));
  return path;
}

std::string FdPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Runs `make` (which creates the file `name`, or links to it) with `name` registered first; the
// name stays registered only when the file came to exist.
template <typename Make>
bool Registered(const std::string& name, Make make) {
  std::lock_guard guard(namedLock);
  NamedFiles().insert(name);
  if (make()) return true;
  NamedFiles().erase(name);
  return false;
}

void Unregister(const std::string& name) {
  std::lock_guard guard(namedLock);
  NamedFiles().erase(name);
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

ReplacingFile::ReplacingFile(std::string target) : ReplacingFile(target, HiddenTemporaryFor(target)) {}

ReplacingFile::ReplacingFile(std::string target, std::string temporary, Start start) : target_(std::move(target)) {
  if (start == Start::UnnamedWherePossible) {
    // The permissions are those of any new file, so the renamed output looks like an ordinary one.
    fd_ = open(FolderOf(temporary).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temporary_ = std::move(temporary);  // the name it gets when complete
      writePath_ = FdPath(fd_);
      return;
    }
  }
  CreateNamed(std::move(temporary));
}

bool ReplacingFile::CreateNamed(std::string temporary) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Exclusive creation: an existing file of that name belongs to someone else and is never reused.
    bool taken = false;
    const bool created = Registered(temporary, [&] {
      const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      taken = fd < 0 && errno == EEXIST;
      if (fd < 0) return false;
      close(fd);
      return true;
    });
    if (created) {
      temporary_ = std::move(temporary);
      writePath_ = temporary_;
      return true;
    }
    if (!taken) return false;
    temporary = WithFreshLetters(std::move(temporary));
  }
  return false;
}

// Gives the unnamed file its temporary name; the rename onto the target follows.
bool ReplacingFile::LinkUnnamed() {
  const std::string from = FdPath(fd_);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    bool taken = false;
    const bool linked = Registered(temporary_, [&] {
      const bool ok = linkat(AT_FDCWD, from.c_str(), AT_FDCWD, temporary_.c_str(), AT_SYMLINK_FOLLOW) == 0;
      taken = !ok && errno == EEXIST;
      return ok;
    });
    if (linked) return true;
    if (!taken) return false;
    temporary_ = WithFreshLetters(std::move(temporary_));
  }
  return false;
}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) close(fd_);
  if (!committed_ && !temporary_.empty() && writePath_ == temporary_) {
    unlink(temporary_.c_str());
    Unregister(temporary_);
  }
}

bool ReplacingFile::Commit() {
  if (committed_ || !Ok()) return false;
  struct stat st {};
  if (stat(writePath_.c_str(), &st) != 0 || st.st_size == 0) return false;
  if (Unnamed()) {
    // A new target takes its name straight from the unnamed file: no moment exists in which a
    // killed run could leave a named temporary file behind.
    if (linkat(AT_FDCWD, FdPath(fd_).c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      committed_ = true;
      return true;
    }
    if (errno != EEXIST) return false;
    if (!LinkUnnamed()) return false;
    writePath_ = temporary_;  // named now: removed like any named temporary file if the rename fails
  }
  if (rename(temporary_.c_str(), target_.c_str()) != 0) return false;
  Unregister(temporary_);
  committed_ = true;
  return true;
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(data, 1, size, f) == size;
  const bool closed = std::fclose(f) == 0;
  return written && closed;
}

void AbandonTemporaryFiles() {
  // Held until the process ends: no temporary file is created or named after this.
  namedLock.lock();
  for (const std::string& name : NamedFiles()) unlink(name.c_str());
}
