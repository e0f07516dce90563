#pragma once
#include <string>

// Folder of the running executable, ending in "/". Where the system cannot tell (no /proc in a chroot
// or a minimal container), the folder of the core library this code is in: the build folder, or for
// an installed library in <prefix>/lib/vantorel/, <prefix>/bin/. Always an
// absolute folder, or empty when not even that is known: the program's modules and data are found
// through it, and a relative folder would find them in the current folder, where anyone may have put a
// file of that name.
std::string ProgramFolder();
// The executable's file name without its extension; "vantorel" if the system cannot tell.
std::string ProgramFileName();
// The current folder, ending in "/"; empty if the system cannot tell.
std::string CurrentFolder();
// The folder part of a path: up to and including its last "/"; empty when it has none.
std::string FolderPart(const std::string& path);
