#include "batch/folder_collection.h"

#include "batch/add_file.h"
#include "platform/console.h"
#include "platform/folder_entries.h"
#include "settings/settings.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

std::atomic<int> skippedPaths = 0;

// The folders from the start of a collection down to the one being read, by device and inode. Only
// a link back into one of them is refused, since it would send the scan round for ever; any other
// folder is entered under every path that reaches it, so each path gets its own entries.
class Ancestry {
public:
  bool Enter(const std::string& folder) {
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    const std::pair id{st.st_dev, st.st_ino};
    if (std::find(chain_.begin(), chain_.end(), id) != chain_.end()) return false;
    chain_.push_back(id);
    return true;
  }
  void Leave() { chain_.pop_back(); }

private:
  std::vector<std::pair<dev_t, ino_t>> chain_;
};

// A run that converts every file it found must not look complete when part of the tree was never
// seen, so what is left out is said, on standard error to keep it apart from the run's own lines.
void Skip(const std::string& path, int error) {
  const char* reason = error == ENAMETOOLONG ? "path too long" : "cannot be read";
  WriteWarningLine(std::string("Skipped (") + reason + "): " + path);
  ++skippedPaths;
}

int CollectFolder(const std::string& folder, Ancestry& ancestry, const std::function<bool()>& beforeEntry);

// One entry of a folder: a subfolder is scanned whole, anything else offered as a file. A path the
// system refuses to look at (too long, or in a folder that may be listed but not searched) is
// skipped; one that names nothing (a dangling link) is offered, and fails when it is converted.
int Collect(const std::string& folder, const std::string& name, Ancestry& ancestry) {
  const std::string path = folder + name;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    const int error = errno;
    if (error == ENAMETOOLONG || error == EACCES) {
      Skip(path, error);
      return 0;
    }
  } else if (S_ISDIR(st.st_mode)) {
    return CollectFolder(path + "/", ancestry, [] { return true; });
  }
  return AddFile(path) ? 1 : 0;
}

// The entries of `folder` in name order, each subfolder whole; `beforeEntry` ends the folder early
// by returning false. A folder read only in part gives the entries that could be read.
int CollectFolder(const std::string& folder, Ancestry& ancestry, const std::function<bool()>& beforeEntry) {
  const FolderEntries entries = ReadFolderEntries(folder);
  if (entries.error != 0) Skip(folder, entries.error);
  if (!ancestry.Enter(folder)) return 0;
  int added = 0;
  for (const std::string& name : entries.names) {
    if (!beforeEntry()) break;
    added += Collect(folder, name, ancestry);
  }
  ancestry.Leave();
  return added;
}

}  // namespace

int ScanFolder(const std::string& folder) {
  Ancestry ancestry;
  return CollectFolder(folder, ancestry, [] { return true; });
}

void FolderCollectionTask(BatchProgress& progress) {
  Ancestry ancestry;
  int seen = 0;
  const int added = CollectFolder(job.inputRoot, ancestry, [&] {
    if (!progress.KeepGoing()) return false;
    std::lock_guard guard(progress.lock);
    progress.currentIndex = ++seen;
    return true;
  });
  std::lock_guard guard(progress.lock);
  progress.total += added;
}

int SkippedPaths() { return skippedPaths; }
