#include "platform/name_case.h"

#include "platform/unique_fd.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>

namespace {

// File systems that match every name without regard to case.
constexpr unsigned long kCaselessFileSystems[] = {
    0x4d44,      // FAT (vfat, msdos)
    0x2011BAB0,  // exFAT
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2 and SMB3
    0x517B,      // SMB
};

#ifndef FS_CASEFOLD_FL
#define FS_CASEFOLD_FL 0x40000000
#endif

}  // namespace

bool FolderIgnoresCase(const std::string& folder) {
  const UniqueFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid()) return false;
  struct statfs fs {};
  if (fstatfs(fd.Get(), &fs) == 0)
    for (const unsigned long type : kCaselessFileSystems)
      if (static_cast<unsigned long>(fs.f_type) == type) return true;
  // A single folder can be made caseless on file systems that otherwise are not.
  int flags = 0;
  return ioctl(fd.Get(), FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL) != 0;
}
