#pragma once
#include <string>

// Makes sure `outputFolder` + `relativeSubfolder` exists, creating each missing level of the
// subfolder in turn ("a/", then "a/b/") inside the one made before, and entering none through a link
// another user owns. Creation errors are left to the write that follows, which names them.
void MakeOutputSubfolder(const std::string& outputFolder, const std::string& relativeSubfolder);
