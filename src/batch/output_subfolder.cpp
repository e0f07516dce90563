/*
 * Creates the subfolder below the opened output folder; an output folder that cannot be opened is
 * left for the write to report.
 */
#include "batch/output_subfolder.h"

#include "platform/folder_below.h"

#include <fcntl.h>

void MakeOutputSubfolder(const std::string& outputFolder, const std::string& relativeSubfolder) {
  if (relativeSubfolder.empty()) return;
  const UniqueFd root(open(outputFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (root.Valid()) OpenFolderBelow(root.Get(), relativeSubfolder, true);
}
