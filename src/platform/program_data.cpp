#include "platform/program_data.h"

#include "platform/paths.h"

#include <sys/stat.h>

namespace {

bool Exists(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0;
}

}  // namespace

std::string ProgramDataPath(const std::string& name) {
  const std::string besideProgram = ProgramFolder() + name;
  if (Exists(besideProgram)) return besideProgram;
  const std::string installed = ProgramFolder() + "../share/vantorel/" + name;
  return Exists(installed) ? installed : besideProgram;
}
