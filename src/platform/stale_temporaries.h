#pragma once
// Temporary files that a run could not remove itself (killed outright, or the machine went down
// while a file was being written), and the mark that tells them from anyone else's files.
#include <string>

// Marks the open temporary file `fd` as this program's (an extended attribute), where the file
// system keeps such attributes.
void MarkAsTemporary(int fd);

// The first call for `folder` (ending in "/") in this process removes from it every file left by a
// run of this program: a regular file of this user with one link, named exactly as TemporaryFileName()
// names files (its check letters included), carrying the program's mark where the file system keeps
// marks, and held locked by no process (a writer keeps its temporary file locked until it is renamed
// or removed). Folders, links and anything else are never touched. Later calls for the same folder
// do nothing.
void RemoveStaleTemporaryFiles(const std::string& folder);
