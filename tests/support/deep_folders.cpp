/*
 * Builds the deep folder chain with calls relative to each parent folder, and finds the first path
 * in it that exceeds PATH_MAX.
 */
#include "support/deep_folders.h"

#include "platform/unique_fd.h"

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::vector<std::string> MakeDeepFolders(const std::string& root, int levels, const std::string& file,
                                         const std::vector<uint8_t>& bytes) {
  const std::string name(200, 'd');
  std::vector<std::string> paths;
  UniqueFd folder(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (int level = 0; level < levels; ++level) {
    if (folder.Get() < 0 || mkdirat(folder.Get(), name.c_str(), 0755) != 0) return {};
    // Each level is opened from its parent's descriptor, so no call passes a path longer than one
    // 200-letter name.
    folder = UniqueFd(openat(folder.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Paths are only recorded here, never used to reach a folder, so they may grow past PATH_MAX.
    paths.push_back((paths.empty() ? root : paths.back()) + "/" + name);
  }
  const UniqueFd out(openat(folder.Get(), file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (out.Get() < 0 || write(out.Get(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return {};
  return paths;
}

std::string FirstTooLongPath(const std::vector<std::string>& levels) {
  for (const std::string& path : levels) {
    if (path.size() >= PATH_MAX) return path;
    // If PATH_MAX were 4096, a 4095-character path would pass the check above but fail this one.
    if (path.size() + 1 >= PATH_MAX) return path + "/";
  }
  // Empty when every level fits along with its slash.
  return "";
}
