#include "batch/folder_collection.h"

#include "batch/add_file.h"
#include "batch/skipped_paths.h"
#include "platform/folder_entries.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

void Skip(const std::string& path, int error) {
  SaySkipped(error == ENAMETOOLONG ? "path too long" : "cannot be read", path);
}

}  // namespace

int FolderWalk::Collect(const std::string& folder, const std::function<void()>& beforeOwnEntry) {
  struct stat st {};
  const bool isFolder = stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  const FolderId id{st.st_dev, st.st_ino};
  if (isFolder && (std::find(ancestry_.begin(), ancestry_.end(), id) != ancestry_.end() || !MayWalk(id, folder)))
    return 0;
  // A folder read only in part gives the entries that could be read.
  const FolderEntries entries = ReadFolderEntries(folder);
  if (entries.error != 0) Skip(folder, entries.error);
  if (!isFolder) return 0;
  ancestry_.push_back(id);
  int added = 0;
  for (const std::string& name : entries.names) {
    if (stopped_ || !keepGoing_()) {
      stopped_ = true;
      break;
    }
    beforeOwnEntry();
    added += CollectEntry(folder, name);
  }
  ancestry_.pop_back();
  return added;
}

// One entry of a folder: a subfolder is walked whole, anything else offered as a file. A path the
// system refuses to look at (too long, or in a folder that may be listed but not searched) is
// skipped; one that names nothing (a dangling link) is offered, and fails when it is converted.
int FolderWalk::CollectEntry(const std::string& folder, const std::string& name) {
  const std::string path = folder + name;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    const int error = errno;
    if (error == ENAMETOOLONG || error == EACCES) {
      Skip(path, error);
      return 0;
    }
  } else if (S_ISDIR(st.st_mode)) {
    return Collect(path + "/");
  }
  return AddFile(list_, path, root_) ? 1 : 0;
}

bool FolderWalk::MayWalk(const FolderId& id, const std::string& folder) {
  std::vector<std::string>& paths = walkedPaths_[id];
  if (std::find(paths.begin(), paths.end(), folder) != paths.end()) return false;
  if (paths.size() == kWalksPerFolder) {
    SaySkipped("folder already collected through " + std::to_string(kWalksPerFolder) + " other paths", folder);
    return false;
  }
  paths.push_back(folder);
  return true;
}

void FolderCollectionTask(InputList& list, const std::string& root, BatchProgress& progress) {
  FolderWalk walk(list, root, [&progress] { return progress.KeepGoing(); });
  int seen = 0;
  const int added = walk.Collect(root, [&] {
    std::lock_guard guard(progress.lock);
    progress.currentIndex = ++seen;
  });
  std::lock_guard guard(progress.lock);
  progress.total += added;
}
