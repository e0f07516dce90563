#pragma once
// The names in a folder, as every listing of the program reads them.
#include <string>
#include <vector>

// The entries of `folder` but "." and "..", sorted byte for byte: the file system's own order
// differs between file systems and runs, and it would decide "%n%" numbers, which of two sources with
// one target is written last, and which theme is found last. Empty when the folder cannot be read.
std::vector<std::string> SortedFolderEntries(const std::string& folder);
