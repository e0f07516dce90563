/*
 * Makes the memfd and keeps its /proc path only when that path can be written through, so Ok()
 * covers both; Bytes() sizes a buffer from fstat and fills it with pread from offset 0.
 */
#include "platform/anonymous_file.h"

#include <cerrno>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

AnonymousFile::AnonymousFile() : fd_(memfd_create("vantorel-output", MFD_CLOEXEC)) {
  if (!fd_.Valid()) return;
  std::string path = "/proc/self/fd/" + std::to_string(fd_.Get());
  // With no writable /proc path, path_ stays empty and Ok() is false even though the memfd exists.
  if (access(path.c_str(), W_OK) == 0) path_ = std::move(path);
}

std::optional<std::vector<uint8_t>> AnonymousFile::Bytes() const {
  struct stat st {};
  if (!Ok() || fstat(fd_.Get(), &st) != 0 || st.st_size < 0) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = pread(fd_.Get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    // A read that ends before the size fstat gave yields nothing, never a partial file.
    if (got <= 0) return std::nullopt;
    done += static_cast<size_t>(got);
  }
  return bytes;
}
