#include "batch/list_export.h"

#include "platform/replacing_file.h"

void ListExportTask(BatchProgress& progress, const std::vector<std::string>& rows, const std::string& path) {
  std::string text = "\xEF\xBB\xBF";
  size_t written = 0;
  for (const std::string& row : rows) {
    if (!progress.KeepGoing()) break;
    {
      std::lock_guard guard(progress.lock);
      progress.currentIndex = static_cast<int32_t>(written + 1);
    }
    text += row;
    text += "\r\n";
    ++written;
  }
  const bool complete = written == rows.size();
  ReplacingFile file(path);
  const bool saved = complete && file.Ok() && WriteWholeFile(file.TemporaryPath(), text.data(), text.size()) && file.Commit();
  std::lock_guard guard(progress.lock);
  if (saved) progress.total += static_cast<int32_t>(written);
}
