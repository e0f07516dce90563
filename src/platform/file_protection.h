#pragma once
// A file that replaces another takes over what the user set on the old one, and a file the user
// protected from this process is not replaced at all: the rename that puts a new file in place
// needs only the folder's permission, never the file's. What is looked at is the entry at the target
// itself, never what a link there points to.
#include <string>

enum class Protection {
  Refused,      // `target` exists and this process may not write it; it must stay as it is
  ForeignLink,  // `target` is a symbolic link owned by neither this user nor root: not replaced
  SpecialFile,  // `target` is a pipe, socket, device or folder: not replaced
  NewFile,      // no `target` yet, or a link of this user's or root's, replaced as a name: the new
                // file keeps the permissions it was created with (the umask's)
  Kept,         // the new file has the target's mode, owner and group (as far as allowed) and access ACL
};

// Prepares the complete file open as `fd` to take the place of the entry `name` in the open folder
// `folder`. The owner and group are
// copied where this process may set them; set-user-ID and set-group-ID bits are never copied. A
// mode that cannot be set makes the result Refused when the new file would be open to more people
// than the old one.
Protection TakeOverProtection(int folder, const std::string& name, int fd);
