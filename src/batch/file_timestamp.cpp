#include "batch/file_timestamp.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool SetModificationTime(const std::string& path, const timespec& when) {
  const timespec times[2] = {{0, UTIME_OMIT}, when};
  return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

}  // namespace

bool SetModificationTime(const std::string& path, std::time_t utc) { return SetModificationTime(path, {utc, 0}); }

bool CopyModificationTime(const std::string& source, const std::string& target) {
  struct stat st {};
  return stat(source.c_str(), &st) == 0 && SetModificationTime(target, st.st_mtim);
}
