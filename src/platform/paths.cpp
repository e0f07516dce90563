#include "platform/paths.h"

#include <climits>
#include <unistd.h>

namespace {

// The build names the install's bin folder (ending in "/") for a system without /proc.
#ifndef VANTOREL_INSTALLED_PROGRAM_FOLDER
#error "VANTOREL_INSTALLED_PROGRAM_FOLDER must name the folder an install puts the executable in"
#endif
constexpr const char* kInstalledProgramFolder = VANTOREL_INSTALLED_PROGRAM_FOLDER;

// The executable's absolute path, empty when the system cannot tell.
std::string ProgramPath() {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0 || buffer[0] != '/') return {};
  return std::string(buffer, static_cast<size_t>(n));
}

}  // namespace

std::string FolderPart(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

std::string ProgramFolder() {
  if (const std::string path = ProgramPath(); !path.empty()) return FolderPart(path);
  const std::string installed = kInstalledProgramFolder;
  return installed.starts_with('/') && installed.ends_with('/') ? installed : std::string();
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
