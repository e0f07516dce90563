#pragma once
// A file that replaces another takes over what the user set on the old one, and a file the user
// protected from this process is not replaced at all: the rename that puts a new file in place
// needs only the folder's permission, never the file's.
#include <string>

enum class Protection {
  Refused,  // `target` exists and this process may not write it; it must stay as it is
  NewFile,  // no `target` yet: the new file keeps the permissions it was created with (the umask's)
  Kept,     // the new file has the target's mode, owner and group (as far as allowed) and access ACL
};

// Prepares the complete file open as `fd` to take the place of `target` (followed where it is a
// symbolic link, as an ordinary write would). The owner and group are copied where this process may
// set them; set-user-ID and set-group-ID stay only with the owner and group they were given for. A
// mode that cannot be set makes the result Refused when the new file would be open to more people
// than the old one.
Protection TakeOverProtection(const std::string& target, int fd);
