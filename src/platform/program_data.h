#pragma once
// Files the program reads beside itself (theme archives, the manual, its modules): in the executable's
// folder when it runs from a build folder, else where an install puts them, relative to it:
// ../share/vantorel/ for data, ../lib/vantorel/ for modules.
#include <string>

// The path of `name` (a file or folder below the data folder): the first of the two places where it
// exists, else the one beside the executable; empty when the program's folder is unknown.
std::string ProgramDataPath(const std::string& name);

// The path of the module `name` ("vantorel-window.so"), found the same way.
std::string ProgramModulePath(const std::string& name);
