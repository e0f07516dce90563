#include "platform/program_data.h"

#include "platform/file_status.h"
#include "platform/paths.h"

#include <filesystem>

namespace {

// `name` beside the executable when it is there (a build folder), else in `installedFolder` relative
// to the executable's folder when it is there, else beside the executable. The program's folder holds
// no links (the system resolves them), so dropping "bin/.." by the letters names the same file, the
// way a reader of the path expects it.
// Empty when the program's folder is unknown: a bare name would be looked up in the current folder.
std::string BesideOrInstalled(const std::string& name, const std::string& installedFolder) {
  const std::string folder = ProgramFolder();
  if (folder.empty()) return {};
  std::string besideProgram = folder + name;
  if (PathExists(besideProgram)) return besideProgram;
  const std::string installed = std::filesystem::path(folder + installedFolder + name).lexically_normal().string();
  return PathExists(installed) ? installed : besideProgram;
}

}  // namespace

std::string ProgramDataPath(const std::string& name) { return BesideOrInstalled(name, "../share/vantorel/"); }

std::string ProgramModulePath(const std::string& name) { return BesideOrInstalled(name, "../lib/vantorel/"); }
