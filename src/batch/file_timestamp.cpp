/*
 * Sets an open output's modification time with futimens, either to whole UTC seconds or copied
 * from a source's stat.
 */
#include "batch/file_timestamp.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool SetModificationTime(int fd, const timespec& when) {
  // The first slot, UTIME_OMIT, leaves the access time as it was.
  const timespec times[2] = {{0, UTIME_OMIT}, when};
  return futimens(fd, times) == 0;
}

}  // namespace

bool SetModificationTime(int fd, std::time_t utc) { return SetModificationTime(fd, timespec{utc, 0}); }

bool CopyModificationTime(const std::string& source, int fd) {
  struct stat st {};
  return stat(source.c_str(), &st) == 0 && SetModificationTime(fd, st.st_mtim);
}
