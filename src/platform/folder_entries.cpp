#include "platform/folder_entries.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <string_view>

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

std::vector<std::string> SortedFolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (const std::unique_ptr<DIR, DirCloser> dir{opendir(folder.c_str())}) {
    while (const dirent* entry = readdir(dir.get())) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
  }
  std::sort(names.begin(), names.end());  // char_traits<char> compares as unsigned bytes
  return names;
}
