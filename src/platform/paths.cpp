#include "platform/paths.h"

#include <climits>
#include <dlfcn.h>
#include <string_view>
#include <unistd.h>

namespace {

// Where an install puts the core library, below the prefix whose bin/ holds the executable.
constexpr std::string_view kInstalledLibraryFolder = "/lib/vantorel/";

// The executable's absolute path, empty when the system cannot tell.
std::string ProgramPath() {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0 || buffer[0] != '/') return {};
  return std::string(buffer, static_cast<size_t>(n));
}

}  // namespace

std::string FolderPart(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

// The folder this library was loaded from, as the loader found it (the executable opens it by its
// absolute path); no /proc needed.
std::string CoreLibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&FolderPart), &info) == 0 || info.dli_fname == nullptr) return {};
  const std::string folder = FolderPart(info.dli_fname);
  return folder.starts_with('/') ? folder : std::string();
}

std::string ProgramFolder() {
  if (const std::string path = ProgramPath(); !path.empty()) return FolderPart(path);
  std::string folder = CoreLibraryFolder();
  if (folder.ends_with(kInstalledLibraryFolder))
    folder.replace(folder.size() - kInstalledLibraryFolder.size(), kInstalledLibraryFolder.size(), "/bin/");
  return folder;
}

std::string ProgramFileName() {
  std::string name = ProgramPath();
  if (name.empty()) return "vantorel";
  name.erase(0, name.rfind('/') + 1);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

std::string CurrentFolder() {
  char buffer[PATH_MAX];
  if (!getcwd(buffer, sizeof buffer)) return "";
  const std::string folder(buffer);
  return folder.ends_with('/') ? folder : folder + "/";
}
