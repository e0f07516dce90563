#include "batch/add_file.h"

#include "batch/input_list.h"
#include "platform/file_status.h"
#include "settings/input_formats.h"

namespace {

std::string ExtensionOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return path.substr(dot + 1);
}

AddedFileListener addedFileListener;

}  // namespace

void SetAddedFileListener(AddedFileListener listener) { addedFileListener = std::move(listener); }

bool AddFile(InputList& list, const std::string& path, const std::string& root) {
  if (IsEmptyFile(path) || !ExtensionIsAccepted(ExtensionOf(path))) return false;
  if (!list.Add(path, RelativeSubfolder(path, root))) return false;
  if (addedFileListener) addedFileListener(path);
  return true;
}

std::string RelativeSubfolder(const std::string& path, const std::string& root) {
  if (path.empty() || root.empty()) return "";
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  // Only the root at the start is taken off: the same name further down ("/data/backup/data/") is a
  // folder of the tree like any other.
  const std::string folder = path.substr(0, slash + 1);
  return folder.starts_with(root) ? folder.substr(root.size()) : "";
}
