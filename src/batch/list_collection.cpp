#include "batch/list_collection.h"

#include "batch/add_file.h"
#include "batch/folder_collection.h"
#include "batch/list_text.h"
#include "batch/skipped_paths.h"
#include "platform/paths.h"
#include "platform/unique_fd.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kBlockSize = 64 * 1024;
// The entries of a list are taken as they are named, without a subfolder below any root.
const std::string kNoRoot;

// Entries are kept under full paths, so that the same file named twice, once relatively, is listed
// once.
std::string FullPath(std::string_view path, const std::string& currentFolder) {
  if (path.starts_with('/') || currentFolder.empty()) return std::string(path);
  if (path.starts_with("./")) path.remove_prefix(2);
  return currentFolder + std::string(path);
}

// The file still has the size and modification time it had when it was opened.
bool Unchanged(int fd, const struct stat& opened) {
  struct stat now {};
  return fstat(fd, &now) == 0 && now.st_size == opened.st_size && now.st_mtim.tv_sec == opened.st_mtim.tv_sec &&
         now.st_mtim.tv_nsec == opened.st_mtim.tv_nsec;
}

// The lines of the list, each used as it is read.
class ListEntries {
public:
  ListEntries(InputList& list, BatchProgress& progress)
      : list_(list),
        progress_(progress),
        currentFolder_(CurrentFolder()),
        walk_(list, kNoRoot, [&progress] { return progress.KeepGoing(); }) {}

  void Take(std::optional<std::string_view> line) {
    if (stopped_ || !line || line->empty()) return;
    if (!progress_.KeepGoing()) {
      stopped_ = true;
      return;
    }
    const std::string path = FullPath(*line, currentFolder_);
    // A missing path is skipped before it is counted as an item.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return;
    {
      std::lock_guard guard(progress_.lock);
      progress_.currentIndex = ++counted_;
    }
    if (S_ISDIR(st.st_mode)) added_ += walk_.Collect(path.ends_with('/') ? path : path + "/");
    else added_ += AddFile(list_, path, kNoRoot) ? 1 : 0;
  }
  bool Stopped() const { return stopped_ || walk_.Stopped(); }
  int Added() const { return added_; }

private:
  InputList& list_;
  BatchProgress& progress_;
  const std::string currentFolder_;
  FolderWalk walk_;  // one for the whole list, so that no folder is walked more often than it allows
  int counted_ = 0;
  int added_ = 0;
  bool stopped_ = false;
};

}  // namespace

void ListCollectionTask(InputList& list, const std::string& listPath, BatchProgress& progress) {
  ListEntries entries(list, progress);
  // Opened without waiting: a list swapped for a pipe would otherwise hold the run at the open.
  const UniqueFd file(open(listPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat opened {};
  const bool regular = file.Valid() && fstat(file.Get(), &opened) == 0 && S_ISREG(opened.st_mode);
  if (file.Valid() && !regular) SaySkipped("not a regular file", listPath);
  if (regular) {
    ListLineReader reader([&entries](std::optional<std::string_view> line) { entries.Take(line); });
    std::vector<uint8_t> block(kBlockSize);
    while (!entries.Stopped() && progress.KeepGoing()) {
      const ssize_t got = read(file.Get(), block.data(), block.size());
      if (got < 0 && errno == EINTR) continue;
      if (got == 0) {
        reader.Finish();
        break;
      }
      // The lines already used stay; a block read after a change might mix the old list and the new.
      if (got < 0 || !Unchanged(file.Get(), opened)) {
        SaySkipped(got < 0 ? "cannot be read" : "list changed while it was read", listPath);
        break;
      }
      reader.Feed(block.data(), static_cast<size_t>(got));
    }
  }
  std::lock_guard guard(progress.lock);
  progress.total += entries.Added();
}
