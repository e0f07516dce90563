#include "platform/program_data.h"

#include "platform/file_status.h"
#include "platform/paths.h"

#include <filesystem>

std::string ProgramDataPath(const std::string& name) {
  const std::string besideProgram = ProgramFolder() + name;
  if (PathExists(besideProgram)) return besideProgram;
  // The program's folder holds no links (the system resolves them), so dropping "bin/.." by the
  // letters names the same file, the way a reader of the path expects it.
  const std::string installed =
      std::filesystem::path(ProgramFolder() + "../share/vantorel/" + name).lexically_normal().string();
  return PathExists(installed) ? installed : besideProgram;
}

std::string ProgramModulePath(const std::string& name) {
  const std::string besideProgram = ProgramFolder() + name;
  if (PathExists(besideProgram)) return besideProgram;
  return std::filesystem::path(ProgramFolder() + "../lib/vantorel/" + name).lexically_normal().string();
}
