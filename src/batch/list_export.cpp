/*
 * Writes the rows as a list file: a UTF-8 byte order mark, then each row that a list can hold,
 * ended with CR LF. The file is replaced only when every row was visited.
 */
#include "batch/list_export.h"

#include "platform/replacing_file.h"

#include <string_view>

bool ListCanHold(const std::string& name) {
  // The reader trims spaces and splits at line ends, so such a name would not read back the same.
  return !name.empty() && name.front() != ' ' && name.back() != ' ' &&
         name.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

void ListExportTask(BatchProgress& progress, const std::vector<std::string>& rows, const std::string& path,
                    int32_t& leftOut) {
  leftOut = 0;
  std::string text = "\xEF\xBB\xBF";
  size_t visited = 0;
  int32_t written = 0, skipped = 0;
  for (const std::string& row : rows) {
    if (!progress.KeepGoing()) break;
    {
      std::lock_guard guard(progress.lock);
      progress.currentIndex = static_cast<int32_t>(++visited);
    }
    if (!ListCanHold(row)) {
      ++skipped;
      continue;
    }
    text += row;
    text += "\r\n";
    ++written;
  }
  const bool complete = visited == rows.size();
  ReplacingFile file(path);
  const bool saved =
      complete && file.Ok() && WriteWholeFile(file.TemporaryPath(), text.data(), text.size()) && file.Commit();
  // After a stop or a failed save, leftOut stays 0, the total is unchanged, and the old file stays
  // in place.
  if (saved) leftOut = skipped;
  std::lock_guard guard(progress.lock);
  if (saved) progress.total += written;
}
