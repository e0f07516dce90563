#include "batch/folder_collection.h"

#include "batch/add_file.h"
#include "platform/file_status.h"
#include "platform/folder_entries.h"
#include "settings/settings.h"

#include <algorithm>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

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

int Scan(const std::string& folder, Ancestry& ancestry);

// One entry of a folder: a subfolder is scanned whole, anything else offered as a file.
int Collect(const std::string& folder, const std::string& name, Ancestry& ancestry) {
  const std::string path = folder + name;
  return IsFolder(path) ? Scan(path + "/", ancestry) : AddFile(path) ? 1 : 0;
}

int Scan(const std::string& folder, Ancestry& ancestry) {
  if (!ancestry.Enter(folder)) return 0;
  int added = 0;
  for (const std::string& name : SortedFolderEntries(folder)) added += Collect(folder, name, ancestry);
  ancestry.Leave();
  return added;
}

}  // namespace

int ScanFolder(const std::string& folder) {
  Ancestry ancestry;
  return Scan(folder, ancestry);
}

void FolderCollectionTask(BatchProgress& progress) {
  const std::string& root = job.inputRoot;
  Ancestry ancestry;
  int added = 0;
  if (ancestry.Enter(root)) {
    int seen = 0;
    for (const std::string& name : SortedFolderEntries(root)) {
      if (!progress.KeepGoing()) break;
      {
        std::lock_guard guard(progress.lock);
        progress.currentIndex = ++seen;
      }
      added += Collect(root, name, ancestry);
    }
  }
  std::lock_guard guard(progress.lock);
  progress.total += added;
}
