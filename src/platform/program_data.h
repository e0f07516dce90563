#pragma once
// Files the program reads beside itself (theme archives, the manual): in the executable's folder when
// it runs from a build folder, else in ../share/vantorel/ relative to it, where an install puts them.
#include <string>

// The path of `name` (a file or folder below the data folder): the first of the two places where it
// exists, else the one beside the executable.
std::string ProgramDataPath(const std::string& name);
