#pragma once
// Whether a folder tells names apart by case. Most Linux file systems do; FAT, exFAT, SMB shares and
// folders with the casefold attribute (ext4, f2fs, tmpfs) take "A.png" and "a.png" for one name, so
// a run must too when it decides whether two outputs would share a file.
#include <string>

// True when names in `folder` are matched without regard to case. False when it cannot be told.
bool FolderIgnoresCase(const std::string& folder);
