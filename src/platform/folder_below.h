#pragma once
// Folders below one the user chose, entered one part at a time through descriptors, so that no path
// is looked up again between a check and the use. A link on the way is followed only when this
// user or root owns it: another user's link (planted in a shared folder, say) could aim the
// outputs at any folder this user may write. It is the rule the kernel's protected_symlinks keeps
// in sticky folders, kept in every folder below the chosen one.
#include "platform/unique_fd.h"

#include <string_view>

struct FolderBelow {
  UniqueFd fd;               // the folder, open; invalid when it could not be reached
  bool foreignLink = false;  // stopped at a link another user owns
};

// Opens the folder `relative` ("a/b/", parts separated by "/") below the open folder `root`, making
// each missing part when `create` is set. An empty `relative` opens `root` again. On failure errno
// tells why (ELOOP for another user's link).
FolderBelow OpenFolderBelow(int root, std::string_view relative, bool create);
