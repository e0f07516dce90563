#pragma once
// Temporary files that a run could not remove itself (killed outright, or the machine went down
// while a file was being written on a file system without unnamed files).
#include <string>

// The first call for `folder` (ending in "/") in this process removes from it every file named like
// this program's temporary files that is a regular file of this user and that no process holds
// locked: a writer keeps its temporary file locked until it is renamed or removed. Later calls for
// the same folder do nothing.
void RemoveStaleTemporaryFiles(const std::string& folder);
