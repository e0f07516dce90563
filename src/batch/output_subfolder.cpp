#include "batch/output_subfolder.h"

#include "platform/file_status.h"

#include <sys/stat.h>

std::vector<std::string> OutputSubfolderLevels(const std::string& outputFolder, const std::string& relativeSubfolder) {
  std::vector<std::string> levels;
  std::string folder = outputFolder;
  for (size_t start = 0; start < relativeSubfolder.size();) {
    size_t slash = relativeSubfolder.find('/', start);
    if (slash == std::string::npos) slash = relativeSubfolder.size();
    folder += relativeSubfolder.substr(start, slash - start) + "/";
    levels.push_back(folder);
    start = slash + 1;
  }
  return levels;
}

std::vector<std::string> MakeOutputSubfolder(const std::string& outputFolder, const std::string& relativeSubfolder) {
  std::vector<std::string> created;
  if (IsFolder(outputFolder + relativeSubfolder)) return created;
  for (const std::string& folder : OutputSubfolderLevels(outputFolder, relativeSubfolder))
    if (!IsFolder(folder) && mkdir(folder.c_str(), 0777) == 0) created.push_back(folder);
  return created;
}
