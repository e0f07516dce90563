#pragma once
// The names in a folder, as every listing of the program reads them.
#include <string>
#include <vector>

struct FolderEntries {
  std::vector<std::string> names;
  int error = 0;  // errno when the folder could not be read to its end, else 0
};

// The entries of `folder` but "." and "..", sorted byte for byte: the file system's own order
// differs between file systems and runs, and it would decide "%n%" numbers, which of two sources with
// one target is written last, and which theme is found last. A folder that cannot be read to its end
// gives the names read before the error, and the error.
FolderEntries ReadFolderEntries(const std::string& folder);

// The names alone, for listings that take an unreadable folder as an empty one.
std::vector<std::string> SortedFolderEntries(const std::string& folder);
