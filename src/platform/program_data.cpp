#include "platform/program_data.h"

#include "platform/file_status.h"
#include "platform/paths.h"

std::string ProgramDataPath(const std::string& name) {
  const std::string besideProgram = ProgramFolder() + name;
  if (PathExists(besideProgram)) return besideProgram;
  const std::string installed = ProgramFolder() + "../share/vantorel/" + name;
  return PathExists(installed) ? installed : besideProgram;
}
