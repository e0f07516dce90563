#pragma once
// Every accepted file of a folder and of all its subfolders into an input list.
#include "batch/batch_progress.h"
#include "batch/input_list.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// A folder is walked through at most this many different paths in one run. A folder and one link to
// it, or two links to it, give each path its own entries; more paths to one folder are mostly links
// that reach it again and again (each level of a tree linking twice to the next doubles the paths),
// and walking each would cost work per path instead of per folder.
inline constexpr size_t kWalksPerFolder = 2;

// One run's walk through folders, each folder's entries in byte order of their names. A folder
// reached through two links is collected under both paths, up to kWalksPerFolder paths; a further
// path to it is left out with a warning line on standard error, and a path walked already in this
// run is left out silently, since it gives nothing new. A link back into a folder above it is not
// followed. A folder that cannot be read, and a path longer than the system takes, are left out
// with a warning line that names them.
class FolderWalk {
public:
  // Entries go into `list`, their subfolders taken against `root` (empty: entries have none).
  // `keepGoing` is asked before each entry at every depth; once it says no, the walk takes no more.
  FolderWalk(
      InputList& list, std::string root, std::function<bool()> keepGoing = [] { return true; })
      : list_(list), root_(std::move(root)), keepGoing_(std::move(keepGoing)) {}

  // Entries added from `folder` (ending in "/") and every folder below it. `beforeOwnEntry` hears of
  // each entry of `folder` itself before it is taken.
  int Collect(
      const std::string& folder, const std::function<void()>& beforeOwnEntry = [] {});
  bool Stopped() const { return stopped_; }

private:
  using FolderId = std::pair<dev_t, ino_t>;
  int CollectEntry(const std::string& folder, const std::string& name);
  bool MayWalk(const FolderId& id, const std::string& folder);

  InputList& list_;
  const std::string root_;
  std::function<bool()> keepGoing_;
  bool stopped_ = false;
  // The folders from the start of the walk down to the one being read: a link back into one of them
  // would send the walk round for ever.
  std::vector<FolderId> ancestry_;
  std::map<FolderId, std::vector<std::string>> walkedPaths_;  // at most kWalksPerFolder each
};

// Collects into `list` from `root` (ending in "/"), the entries' subfolders taken against it, checking the
// running flag before every entry, at every depth. Counts the root's own entries as items and adds
// the number of entries to the total.
void FolderCollectionTask(InputList& list, const std::string& root, BatchProgress& progress);
