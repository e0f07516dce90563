#pragma once
#include <string>
#include <vector>

// Makes sure `outputFolder` + `relativeSubfolder` exists, creating each missing level of the
// subfolder in turn ("a/", then "a/b/"). Returns the folders it created, outermost first. Creation
// errors are left to the write that follows.
std::vector<std::string> MakeOutputSubfolder(const std::string& outputFolder, const std::string& relativeSubfolder);

// Every level of `outputFolder` + `relativeSubfolder` below the output folder, outermost first.
std::vector<std::string> OutputSubfolderLevels(const std::string& outputFolder, const std::string& relativeSubfolder);
