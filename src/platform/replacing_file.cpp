#include "platform/replacing_file.h"

#include "platform/folder_below.h"
#include "platform/stale_temporaries.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/file.h>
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

size_t NameStart(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// Where the extension starts ("." included), or the end of the path when there is none. The dot
// that starts a hidden name starts no extension.
size_t ExtensionStart(const std::string& path) {
  const auto dot = path.find_last_of('.');
  return dot == std::string::npos || dot <= NameStart(path) ? path.size() : dot;
}

std::string HiddenTemporaryFor(const std::string& target) {
  const size_t extension = std::min(ExtensionStart(target) + 1, target.size());
  return TemporaryFileName("", std::string_view(target).substr(extension));
}

TreePath InItsFolder(const std::string& path) {
  const size_t name = NameStart(path);
  return {path.substr(0, name), path.substr(name)};
}

std::string FdPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Writers reach a file through /proc where it is there; without it (a chroot, a minimal container)
// only by its path.
bool HaveProc(int fd) { return access(FdPath(fd).c_str(), F_OK) == 0; }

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

bool RefusesReplacing(Protection protection) {
  return protection == Protection::Refused || protection == Protection::ForeignLink ||
         protection == Protection::SpecialFile;
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& target)
    : ReplacingFile(InItsFolder(target), HiddenTemporaryFor(target)) {}

ReplacingFile::ReplacingFile(const std::string& target, const std::string& temporary, Start start)
    : ReplacingFile(InItsFolder(target), temporary.substr(NameStart(temporary)), start) {}

ReplacingFile::ReplacingFile(const TreePath& target, std::string temporaryName, Start start)
    : target_(target.root + target.below) {
  const size_t name = NameStart(target.below);
  name_ = target.below.substr(name);
  const std::string below = target.below.substr(0, name);
  folderPath_ = (target.root.empty() ? "./" : target.root) + below;
  // The chosen folder may itself be a link; the folders below it are entered part by part.
  const UniqueFd root(open(target.root.empty() ? "." : target.root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!root.Valid()) return;
  FolderBelow folder = OpenFolderBelow(root.Get(), below, false);
  if (folder.foreignLink) refusal_ = Protection::ForeignLink;
  if (!folder.fd.Valid()) return;
  folder_ = std::move(folder.fd);
  RemoveStaleTemporaryFiles(folderPath_);
  if (start == Start::UnnamedWherePossible) {
    // The permissions are those of any new file, so the renamed output looks like an ordinary one.
    fd_ = UniqueFd(openat(folder_.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    // Writers and the link reach an unnamed file only through /proc; without it the file is a named one.
    if (fd_.Valid() && !HaveProc(fd_.Get())) fd_ = UniqueFd();
    if (fd_.Valid()) {
      MarkAsTemporary(fd_.Get());
      // Locked for the moment it spends under its temporary name before the rename.
      flock(fd_.Get(), LOCK_EX | LOCK_NB);
      temporaryName_ = std::move(temporaryName);  // the name it gets when complete
      writePath_ = FdPath(fd_.Get());
      return;
    }
  }
  CreateNamed(std::move(temporaryName));
}

bool ReplacingFile::CreateNamed(std::string name) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Exclusive creation: an existing file of that name belongs to someone else and is never reused.
    bool taken = false;
    UniqueFd fd;
    temporaryName_ = name;
    const bool created = Registered(Registration(), [&] {
      fd = UniqueFd(openat(folder_.Get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
      taken = !fd.Valid() && errno == EEXIST;
      return fd.Valid();
    });
    if (created) {
      // Another run's clean-up may have found the file in the moment before it was locked and
      // removed it: then the lock comes once it is gone, and another name is tried.
      flock(fd.Get(), LOCK_EX);
      MarkAsTemporary(fd.Get());
      struct stat st {};
      if (fstat(fd.Get(), &st) == 0 && st.st_nlink > 0) {
        fd_ = std::move(fd);
        writePath_ = HaveProc(fd_.Get()) ? FdPath(fd_.Get()) : Registration();
        named_ = true;
        return true;
      }
      Unregister(Registration());
      taken = true;
    }
    if (!taken) return false;
    name = WithFreshRandomLetters(name);
  }
  return false;
}

// Gives the unnamed file its temporary name; the rename onto the target follows.
bool ReplacingFile::LinkUnnamed() {
  const std::string from = FdPath(fd_.Get());
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    bool taken = false;
    named_ = Registered(Registration(), [&] {
      const bool ok = linkat(AT_FDCWD, from.c_str(), folder_.Get(), temporaryName_.c_str(), AT_SYMLINK_FOLLOW) == 0;
      taken = !ok && errno == EEXIST;
      return ok;
    });
    if (named_) return true;
    if (!taken) return false;
    temporaryName_ = WithFreshRandomLetters(temporaryName_);
  }
  return false;
}

void ReplacingFile::RemoveNamed() {
  unlinkat(folder_.Get(), temporaryName_.c_str(), 0);
  Unregister(Registration());
  named_ = false;
}

ReplacingFile::~ReplacingFile() {
  // Removed while still locked, so that no clean-up of another run races for it.
  if (named_) RemoveNamed();
}

bool ReplacingFile::TakeSize() {
  if (committed_ || !Ok()) return false;
  struct stat written {};
  if (fstat(fd_.Get(), &written) != 0 || written.st_size == 0) return false;
  committedBytes_ = static_cast<uint64_t>(written.st_size);
  return true;
}

bool ReplacingFile::Commit() {
  if (!TakeSize()) return false;
  Protection protection = TakeOverProtection(folder_.Get(), name_, fd_.Get());
  if (!named_ && protection == Protection::NewFile) {
    // A new target takes its name straight from the unnamed file: no moment exists in which a
    // killed run could leave a named temporary file behind.
    if (linkat(AT_FDCWD, FdPath(fd_.Get()).c_str(), folder_.Get(), name_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      committed_ = true;
      return true;
    }
    // Someone made the target meanwhile (or a link stands there): it is replaced like any other.
    if (errno != EEXIST) return false;
    protection = TakeOverProtection(folder_.Get(), name_, fd_.Get());
  }
  if (RefusesReplacing(protection)) {
    refusal_ = protection;
    errno = EACCES;  // what an ordinary write of the target would have met
    return false;
  }
  if (!named_ && !LinkUnnamed()) return false;
  if (renameat(folder_.Get(), temporaryName_.c_str(), folder_.Get(), name_.c_str()) != 0) return false;
  Unregister(Registration());
  named_ = false;
  committed_ = true;
  return true;
}

// The named temporary file onto a name that must not exist yet. Where the file system cannot
// rename without replacing, a hard link does the same in one step; only where it has neither is the
// name looked at first.
bool ReplacingFile::RenameNew(const std::string& name) {
  const int folder = folder_.Get();
  if (renameat2(folder, temporaryName_.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (linkat(folder, temporaryName_.c_str(), folder, name.c_str(), 0) == 0) {
    unlinkat(folder, temporaryName_.c_str(), 0);
    return true;
  }
  if (errno == EEXIST) return false;
  struct stat st {};
  if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return false;
  }
  return renameat(folder, temporaryName_.c_str(), folder, name.c_str()) == 0;
}

bool ReplacingFile::CommitNew(const std::string& target) {
  if (!TakeSize()) return false;
  const std::string name = target.substr(NameStart(target));
  if (named_) {
    if (!RenameNew(name)) return false;
    Unregister(Registration());
    named_ = false;
  } else if (linkat(AT_FDCWD, FdPath(fd_.Get()).c_str(), folder_.Get(), name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    return false;
  }
  target_ = target;
  name_ = name;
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
